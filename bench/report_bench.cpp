// The owner's report on a store of each size: indexing the washes by day
// once after the load, a change of period (the counts alone, and in the shown
// window with its tables and chart), the pricing of every wash, a month's pay
// sheet, every wash's CSV, and the window from nothing to its first period on
// screen.
#include "bench/benchmarks.h"
#include "bench/benchdata.h"

#include "report/core/counts/paysheet.h"
#include "report/core/counts/revenue.h"
#include "report/core/counts/summary.h"
#include "report/core/output/washcsv.h"
#include "report/window/frmizvestaj.h"
#include "report/window/paysheetpdf.h"
#include "report/window/reportdialogs.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Nothing fails in a benchmark, so nothing is ever asked.
class NoDialogs : public ReportDialogs
{
public:
    void problem(const QString &text) override { qFatal("%s", qPrintable(text)); }
    QString savePath(const QString &, const QString &, const QString &) override { return {}; }
    bool replace(const QString &) override { return false; }
    QStringList dataFiles() override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    bool confirm(const QString &) override { return false; }
    void done(const QString &) override {}
    Unsaved unsavedPrices() override { return Unsaved::Discard; }
};

// The sample's records in one file, or spread over the files of several
// counters, each as big as the others, as the owner of a chain reads them.
std::vector<std::unique_ptr<CounterFile>> loadedSample(std::uint32_t records, std::uint32_t counters = 1)
{
    std::vector<std::unique_ptr<CounterFile>> files;
    for (std::uint32_t counter = 0; counter < counters; ++counter)
        files.push_back(loadCounterFile(counters == 1 ? sampleFile(records) : sampleFile(records / counters, 11 + counter)));
    return files;
}

// The periods measured, ending on the sample's last day of washes; and the
// longest the window takes, from the year 1 to 9999, whose days are mostly
// without washes.
enum class Span { Day, Month, Year, Everything, AllTime };

std::pair<QDate, QDate> period(const WashIndex &index, Span span)
{
    const QDate last = index.lastDay();
    switch (span) {
    case Span::Day:
        return {last, last};
    case Span::Month:
        return {QDate(last.year(), last.month(), 1), last};
    case Span::Year:
        return {QDate(last.year(), 1, 1), last};
    case Span::AllTime:
        return {QDate(1, 1, 1), QDate(9999, 12, 31)};
    case Span::Everything:
        break;
    }
    return {index.firstDay(), last};
}

void indexByDay(benchmark::State &state, std::uint32_t counters)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<CounterFile>> files = loadedSample(std::uint32_t(state.range(0)), counters);
        state.ResumeTiming();
        auto index = std::make_unique<WashIndex>(std::move(files), DatumReader());
        benchmark::DoNotOptimize(index->unreadable().size());
        state.PauseTiming(); // the stores' release is not the index's
        index.reset();
        state.ResumeTiming();
    }
}

void summarizePeriod(benchmark::State &state, Span span)
{
    const WashIndex index(loadedSample(std::uint32_t(state.range(0))), DatumReader());
    const auto [from, to] = period(index, span);
    Summary summary;
    for (auto _ : state)
        summary = summarize(index, from, to);
    state.counters["washes"] = double(summary.washes);
    state.counters["days"] = double(summary.perDay.size()); // rows made: days with washes alone
}

// Every wash of the file priced and summed: the sample's services, each with
// a price from always and another from the middle of its days, and a share.
void priceEveryWash(benchmark::State &state)
{
    const WashIndex index(loadedSample(std::uint32_t(state.range(0))), DatumReader());
    const auto [from, to] = period(index, Span::Everything);
    const QDate middle = from.addDays(from.daysTo(to) / 2);
    PriceList list;
    for (const char16_t *service : {u"Komplet", u"Spoljno", u"Unutrašnje", u"Dubinsko", u"Točkovi", u"Voskiranje"}) {
        list.prices.push_back({QString::fromUtf16(service), 100000, {}});
        list.prices.push_back({QString::fromUtf16(service), 120050, middle});
    }
    list.everyonesShare = 4000;
    const PriceBook book(list);
    Revenue revenue;
    for (auto _ : state)
        revenue = revenueOf(index, from, to, book);
    state.counters["washes"] = double(index.between(from, to).size());
    if (revenue.unpricedWashes != 0)
        state.SkipWithError("the sample has a service the benchmark's price list lacks");
}

// The pay sheet, priced as above: a month's from the index to the PDF on
// disk; and the counting alone of every wash, which is what a month of a
// million washes adds to it (its pages are still a month's days).
PriceBook paySheetPrices()
{
    PriceList list;
    for (const char16_t *service : {u"Komplet", u"Spoljno", u"Unutrašnje", u"Dubinsko", u"Točkovi", u"Voskiranje"})
        list.prices.push_back({QString::fromUtf16(service), 100000, {}});
    list.everyonesShare = 4000;
    return PriceBook(list);
}

void paySheetOfAMonth(benchmark::State &state)
{
    const WashIndex index(loadedSample(std::uint32_t(state.range(0))), DatumReader());
    const auto [from, to] = period(index, Span::Month);
    const PriceBook book = paySheetPrices();
    const QTemporaryDir folder;
    std::size_t workers = 0;
    for (auto _ : state) {
        const PaySheet sheet = paySheetOf(index, from, to, book);
        if (!writePaySheetPdf(folder.filePath(QStringLiteral("obracun.pdf")), sheet))
            state.SkipWithError("the pay sheet was not written");
        workers = sheet.workers.size();
    }
    state.counters["washes"] = double(index.between(from, to).size());
    state.counters["workers"] = double(workers);
}

void paySheetCountOfEveryWash(benchmark::State &state)
{
    const WashIndex index(loadedSample(std::uint32_t(state.range(0))), DatumReader());
    const auto [from, to] = period(index, Span::Everything);
    const PriceBook book = paySheetPrices();
    std::uint64_t unpriced = 0;
    for (auto _ : state) {
        const PaySheet sheet = paySheetOf(index, from, to, book);
        for (const PaySheet::Worker &worker : sheet.workers)
            unpriced += worker.unpricedWashes;
    }
    state.counters["washes"] = double(index.between(from, to).size());
    if (unpriced != 0)
        state.SkipWithError("the sample has a service the benchmark's price list lacks");
}

// Takes whatever is written and keeps only its count: the CSV's making,
// without a disk's pace.
class Discard : public QIODevice
{
public:
    Discard() { open(QIODevice::WriteOnly); }
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        m_written += size;
        return size;
    }

private:
    qint64 m_written = 0;
};

// Every wash's CSV, of one file or of several counters' files.
void washesCsv(benchmark::State &state, std::uint32_t counters)
{
    const WashIndex index(loadedSample(std::uint32_t(state.range(0)), counters), DatumReader());
    const auto [from, to] = period(index, Span::Everything);
    qint64 bytes = 0;
    for (auto _ : state) {
        Discard out;
        if (!writeWashesCsv(out, index, from, to))
            state.SkipWithError("the CSV was not written");
        bytes = out.written();
    }
    state.counters["washes"] = double(index.between(from, to).size());
    state.counters["bytes"] = double(bytes);
}

std::unique_ptr<frmIzvestaj> shownReport(std::uint32_t records, NoDialogs &dialogs)
{
    auto window = std::make_unique<frmIzvestaj>(frmIzvestaj::Options{{sampleFile(records)}, &dialogs});
    window->show();
    window->load();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not shown");
    QCoreApplication::processEvents();
    return window;
}

// A period chosen in the shown window, to the end of the events it leaves
// (tables, chart, layout and painting); the day before it is chosen between.
void windowPeriod(benchmark::State &state, Span span)
{
    NoDialogs dialogs;
    const auto window = shownReport(std::uint32_t(state.range(0)), dialogs);
    window->chooseRange(QDate(2001, 1, 1), QDate(2001, 12, 31));
    const WashIndex index(loadedSample(std::uint32_t(state.range(0))), DatumReader());
    const auto [from, to] = period(index, span);
    std::uint64_t washes = 0;
    for (auto _ : state) {
        window->chooseRange(from, to);
        QCoreApplication::processEvents();
        state.PauseTiming();
        washes = window->summary().washes;
        window->chooseRange(from.addDays(-1), from.addDays(-1));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["washes"] = double(washes);
}

// From nothing to the shown window with today's report: the file's read
// (the Load benchmark alone), the index and the first period.
void openReport(benchmark::State &state)
{
    NoDialogs dialogs;
    for (auto _ : state) {
        auto window = shownReport(std::uint32_t(state.range(0)), dialogs);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

} // namespace

void registerReportBenchmarks(const std::vector<std::uint32_t> &sizes)
{
    for (const std::uint32_t records : sizes) {
        benchmark::RegisterBenchmark("Report/IndexByDay", indexByDay, 1u)->Arg(records)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report/IndexByDay/FourFiles", indexByDay, 4u)
            ->Arg(records)
            ->Unit(benchmark::kMillisecond);
        for (const auto &[name, span] :
             {std::pair{"Day", Span::Day}, std::pair{"Month", Span::Month}, std::pair{"Year", Span::Year},
              std::pair{"Everything", Span::Everything}, std::pair{"AllTime", Span::AllTime}}) {
            benchmark::RegisterBenchmark((std::string("Report/Summary/") + name).c_str(), summarizePeriod, span)
                ->Arg(records)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string("Report/WindowPeriod/") + name).c_str(), windowPeriod, span)
                ->Arg(records)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("Report/PriceEveryWash", priceEveryWash)->Arg(records)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report/PaySheet/Month", paySheetOfAMonth)->Arg(records)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report/PaySheet/CountEveryWash", paySheetCountOfEveryWash)
            ->Arg(records)
            ->Unit(benchmark::kMillisecond);
        for (const auto &[name, counters] : {std::pair{"OneFile", 1u}, std::pair{"FourFiles", 4u}})
            benchmark::RegisterBenchmark((std::string("Report/WashesCsv/") + name).c_str(), washesCsv, counters)
                ->Arg(records)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report/Open", openReport)->Arg(records)->Unit(benchmark::kMillisecond);
    }
}
