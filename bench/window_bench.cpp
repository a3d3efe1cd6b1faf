// The main window: start-up, and the clicks whose answer must come at once in
// a store of any size. A click is timed from the button's click to the end of
// the events it leaves (layout and painting of the offscreen window).
#include "bench/benchmarks.h"
#include "bench/benchdata.h"

#include "store/safekeeping/companionfiles.h"
#include "ui/main/frmblistana.h"
#include "ui/toolkit/messages.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Nothing is saved in a benchmark, and its files are all readable, so nothing is ever asked.
class NoMessages : public toolkit::Messages
{
public:
    SaveFailedChoice saveFailed(const QString &) override { return SaveFailedChoice::QuitWithoutSaving; }
    LoadFailedChoice loadFailed(const QString &) override { return LoadFailedChoice::GoOn; }
    void tell(const QString &text) override { qFatal("%s", qPrintable(text)); }
};

QString today()
{
    return QStringLiteral("15.12.2026.");
}

// A shown main window on the data file.
std::unique_ptr<frmBlistana> shownWindow(const QString &file, toolkit::Messages *messages)
{
    auto window = std::make_unique<frmBlistana>(frmBlistana::Services{
        .dataFile = file, .messages = messages, .endProgram = [] {}, .today = today});
    if (!window->load())
        qFatal("the window did not load");
    window->showCentred();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not shown");
    return window;
}

void click(frmBlistana &window, const char *button)
{
    window.control<QPushButton>(button)->click();
    QCoreApplication::processEvents();
}

void lookUp(frmBlistana &window, const QString &plate)
{
    click(window, "cmdEnter");
    window.control<QLineEdit>("txtTablica")->setText(plate);
    click(window, "cmdOK");
}

// "Potvrdi" for a plate of the store: its card and wash count.
void lookupClick(benchmark::State &state)
{
    NoMessages messages;
    const auto window = shownWindow(sampleFile(std::uint32_t(state.range(0))), &messages);
    const QStringList &plates = sample(std::uint32_t(state.range(0))).spreadCars;
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        click(*window, "cmdEnter");
        window->control<QLineEdit>("txtTablica")->setText(plates.at(next++ % plates.size()));
        state.ResumeTiming();
        click(*window, "cmdOK");
    }
}

// "Prikaz pranja" for the car with the most washes: the list filled.
void washListClick(benchmark::State &state)
{
    NoMessages messages;
    const auto window = shownWindow(sampleFile(std::uint32_t(state.range(0))), &messages);
    lookUp(*window, sample(std::uint32_t(state.range(0))).busiestCar);
    for (auto _ : state)
        click(*window, "Command4");
    state.counters["washes"] = double(window->store().find(sample(std::uint32_t(state.range(0))).busiestCar)->washes);
}

// "Snimi": a wash appended, flushed to the journal on disk, and the plate
// list brought up to date. On a copy of the sample, as the journal grows.
void saveWashClick(benchmark::State &state)
{
    const QString file = scratchPath(QStringLiteral("snimi.txt"));
    const QString journal = journalPlaces(file, {}).beside.journal;
    QFile::remove(file);
    QFile::remove(journal);
    if (!QFile::copy(sampleFile(std::uint32_t(state.range(0))), file))
        qFatal("the sample could not be copied");
    NoMessages messages;
    auto window = shownWindow(file, &messages);
    const QString car = sample(std::uint32_t(state.range(0))).averageCar;
    for (auto _ : state) {
        state.PauseTiming();
        lookUp(*window, car);
        click(*window, "Command3");
        state.ResumeTiming();
        click(*window, "cmdNewWash");
    }
    window.reset();
    QFile::remove(journal);
}

// From nothing to the shown window with the store loaded, as the program
// starts.
void startUp(benchmark::State &state)
{
    const QString file = sampleFile(std::uint32_t(state.range(0)));
    NoMessages messages;
    for (auto _ : state) {
        auto window = std::make_unique<frmBlistana>(frmBlistana::Services{
            .dataFile = file, .messages = &messages, .endProgram = [] {}, .today = today});
        if (!window->load())
            state.SkipWithError("the window did not load");
        window->showCentred();
        if (!QTest::qWaitForWindowExposed(window.get()))
            state.SkipWithError("the window was not shown");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

} // namespace

void registerWindowBenchmarks(const std::vector<std::uint32_t> &sizes)
{
    for (const std::uint32_t records : sizes) {
        benchmark::RegisterBenchmark("StartUp", startUp)->Arg(records)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Click/Lookup", lookupClick)->Arg(records)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Click/WashListBusiestCar", washListClick)->Arg(records)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Click/SaveWash", saveWashClick)->Arg(records)->Unit(benchmark::kMicrosecond);
    }
}
