/*
 * Turns a summary of washes into what the report shows: tables of typed cells, lines of text and
 * chart bars. reportTables() keeps dates, counts and weekdays as values, and cellText() later
 * makes their text by the type each one holds. Table titles and leading columns are also what
 * addRevenueColumns() finds its rows by, so they must change together. chartBars() picks days,
 * months or years by the period's length and adds the values into those bars.
 */
#include "report/core/output/reportview.h"

#include "report/core/serbian/serbian.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <span>

namespace {

QVariant count(std::uint64_t value)
{
    // The type is fixed because std::uint64_t is unsigned long on some platforms: cellText() would
    // then miss its ULongLong case and show the count without thousands.
    return QVariant::fromValue<qulonglong>(value);
}

} // namespace

QVariant weekdayCell(int day)
{
    // Being static, the converter is registered once, at the first cell made. Through it
    // toString() on such a cell, as in cellText(), gives the day's name.
    static const bool shown = QMetaType::registerConverter<WeekdayCell, QString>([](const WeekdayCell &cell) {
        static const QStringList names{QStringLiteral("Pon"), QStringLiteral("Uto"), QStringLiteral("Sre"), QStringLiteral("Cet"),
                                       QStringLiteral("Pet"), QStringLiteral("Sub"), QStringLiteral("Ned")};
        return names.value(cell.day - 1);
    });
    Q_UNUSED(shown);
    return QVariant::fromValue(WeekdayCell{day});
}

QString dayText(QDate day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy."));
}

QString periodText(QDate from, QDate to)
{
    return from == to ? dayText(from) : dayText(from) + QStringLiteral(" - ") + dayText(to);
}

QString cellText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dayText(value.toDate());
    case QMetaType::ULongLong:
        return numberText(value.toULongLong());
    // Texts come out as they are; weekday and money cells through the converters registered with
    // them.
    default:
        return value.toString();
    }
}

std::vector<ReportTable> reportTables(const Summary &summary, const WashIndex &index)
{
    const QString washes = QStringLiteral("Pranja");
    std::vector<ReportTable> tables;

    // Each reference into tables holds only until the next emplace_back(), which may move them
    // all, so a table is filled before the next is added.
    ReportTable &workers = tables.emplace_back(ReportTable{QStringLiteral("Po radniku"), {QStringLiteral("Radnik"), washes}, {}});
    for (const Summary::Named &row : summary.perWorker)
        workers.rows.append({row.name, count(row.washes)});

    ReportTable &services = tables.emplace_back(ReportTable{QStringLiteral("Po usluzi"), {QStringLiteral("Usluga"), washes}, {}});
    for (const Summary::Named &row : summary.perService)
        services.rows.append({row.name, count(row.washes)});

    ReportTable &both = tables.emplace_back(
        ReportTable{QStringLiteral("Radnik i usluga"), {QStringLiteral("Radnik"), QStringLiteral("Usluga"), washes}, {}});
    for (const Summary::WorkerService &row : summary.perWorkerService)
        both.rows.append({row.worker, row.service, count(row.washes)});

    ReportTable &days = tables.emplace_back(ReportTable{QStringLiteral("Po danu"), {QStringLiteral("Dan"), washes}, {}});
    for (const Summary::Day &row : summary.perDay)
        days.rows.append({row.day, count(row.washes)});

    ReportTable &weekdays = tables.emplace_back(
        ReportTable{WeekdayTitle, {QStringLiteral("Dan u nedelji"), washes}, {}});
    std::array<std::uint64_t, 7> byWeekday{};
    // Monday goes to slot 0 and Sunday to slot 6. The day must be valid, as dayOfWeek() is 0 for
    // an invalid one.
    for (const Summary::Day &row : summary.perDay)
        byWeekday[std::size_t(row.day.dayOfWeek() - 1)] += row.washes;
    for (int day = 1; day <= 7; ++day)
        weekdays.rows.append({weekdayCell(day), count(byWeekday[std::size_t(day - 1)])});

    ReportTable &cars = tables.emplace_back(ReportTable{
        QStringLiteral("Najcesci automobili"),
        {QStringLiteral("Tablica"), QStringLiteral("Model"), QStringLiteral("Grupa"), washes, QStringLiteral("Poslednje pranje")},
        {}});
    for (const Summary::Car &row : summary.topCars)
        cars.rows.append({row.plate, row.model, row.group, count(row.washes), row.lastWash});

    ReportTable &files = tables.emplace_back(
        ReportTable{QStringLiteral("Po fajlu"), {QStringLiteral("Fajl"), washes, QStringLiteral("Udeo")}, {}});
    std::vector<std::uint64_t> washesOfFiles;
    for (const Summary::FileShare &row : summary.perFile)
        washesOfFiles.push_back(row.washes);
    // The shares are made from all files at once and read back by the same index. The rows keep
    // the order of summary.perFile too, since the revenue is later added to them by position.
    const QStringList shares = sharesText(washesOfFiles);
    for (std::size_t at = 0; at < summary.perFile.size(); ++at)
        files.rows.append({QDir::toNativeSeparators(summary.perFile[at].path), count(summary.perFile[at].washes), shares[qsizetype(at)]});

    if (index.files().size() > 1) {
        ReportTable &counters = tables.emplace_back(
            ReportTable{CounterWorkerTitle, {QStringLiteral("Kasa"), QStringLiteral("Radnik"), washes}, {}});
        for (const Summary::FileWorker &row : summary.perFileWorker)
            counters.rows.append({row.counter, row.worker, count(row.washes)});
    }

    ReportTable &unread = tables.emplace_back(ReportTable{
        QStringLiteral("Nepoznat datum"), {QStringLiteral("Fajl"), QStringLiteral("Tablica"), QStringLiteral("Datum")}, {}});
    // first() must not be asked for more than there is: 3 unreadable dates list 3 rows, 1500 list
    // 1000.
    const std::size_t listed = std::min(index.unreadable().size(), MaxUnreadableRows);
    for (const WashIndex::Wash &wash : std::span(index.unreadable()).first(listed))
        unread.rows.append({QDir::toNativeSeparators(index.files()[wash.file]->path), // counters' files share a name
                            index.store(wash).view(wash.slot, Field::Tablica).toString(),
                            index.store(wash).view(wash.slot, Field::Datum).toString()});
    return tables;
}

QStringList summaryLines(const Summary &summary, const WashIndex &index)
{
    // %4 stands second in the text but is the last argument: the numbers, not the order, tie the
    // cars to it.
    QStringList lines{
        QStringLiteral("Period: %1").arg(periodText(summary.from, summary.to)),
        QStringLiteral("Pranja: %1    Automobila: %4    Nove kartice: %2    Kartica u fajlovima: %3")
            .arg(numberText(summary.washes), numberText(summary.newCards), numberText(index.cardRecords()), numberText(summary.cars)),
        QStringLiteral("Nova kartica je automobil cije je prvo pranje u periodu; kartica nema svoj datum."),
    };
    const std::size_t unreadable = index.unreadable().size();
    if (unreadable == 0)
        return lines;
    lines.append(unreadable <= MaxUnreadableRows
                     ? QStringLiteral("Nepoznat datum: %1 (nisu u periodu, vidi tabelu \"Nepoznat datum\")").arg(washesText(unreadable))
                     : QStringLiteral("Nepoznat datum: %1 (nisu u periodu; prvih %2 u tabeli \"Nepoznat datum\")")
                           .arg(washesText(unreadable), numberText(MaxUnreadableRows)));
    return lines;
}

ChartBars chartBars(const Summary &summary)
{
    std::vector<DayValue> washes;
    washes.reserve(summary.perDay.size());
    for (const Summary::Day &day : summary.perDay)
        washes.push_back({day.day, qreal(day.washes)});
    return chartBars(summary, washes);
}

ChartBars chartBars(const Summary &summary, const std::vector<DayValue> &values)
{
    ChartBars bars;
    if (summary.from > summary.to)
        return bars;
    // Both ends count. From 15.11.2025. to 3.2.2026. it is 81 days and 12 + 2 - 11 + 1 = 4 months,
    // begun ones included.
    const qint64 days = summary.from.daysTo(summary.to) + 1;
    const int months = (summary.to.year() - summary.from.year()) * 12 + summary.to.month() - summary.from.month() + 1;
    // The bar of each wash's day, month or year; each bar is made once, at
    // its first day, and bars without washes between are filled in.
    auto count = [&](auto barOf, auto labelOf, auto nextBar, QDate first, QDate last) {
        // Labels and washes grow together, so one index serves both. isValid() ends the loop if a
        // step leaves the range of dates, as an invalid date sorts before last.
        for (QDate bar = first; bar.isValid() && bar <= last; bar = nextBar(bar)) {
            bars.labels.append(labelOf(bar));
            bars.washes.append(0);
        }
        // Several days may fall into one bar and are added up. barOf() is not checked against the
        // bars made, so each value's day must lie within them.
        for (const DayValue &value : values)
            bars.washes[qsizetype(barOf(value.day))] += value.value;
    };
    // 62 days still get a bar each; 63, such as 1.1.2026. to 4.3.2026., get 3 months.
    if (days <= MaxDayBars) {
        bars.title = QStringLiteral("Pranja po danu");
        bars.unit = ChartBars::Unit::Day;
        count([&](QDate day) { return summary.from.daysTo(day); }, [](QDate day) { return day.toString(QStringLiteral("d.M.")); },
              [](QDate day) { return day.addDays(1); }, summary.from, summary.to);
    } else if (months <= MaxMonthBars) {
        bars.title = QStringLiteral("Pranja po mesecu");
        bars.unit = ChartBars::Unit::Month;
        // Bars must start on the 1st: for a period from 20.1. to 5.3., stepping from its first day
        // would go 20.2., 20.3. and leave March without its bar.
        const QDate first(summary.from.year(), summary.from.month(), 1);
        count([&](QDate day) { return (day.year() - first.year()) * 12 + day.month() - first.month(); }, monthText,
              [](QDate month) { return month.addMonths(1); }, first, summary.to);
    } else {
        // Only the years from the first wash to the last: a period of
        // thousands of years without washes needs no bar for each.
        bars.title = QStringLiteral("Pranja po godini");
        bars.unit = ChartBars::Unit::Year;
        if (summary.perDay.empty())
            return bars;
        // This takes perDay to be in order of date, its front the earliest and its back the
        // latest.
        const QDate first(summary.perDay.front().day.year(), 1, 1);
        count([&](QDate day) { return day.year() - first.year(); },
              [](QDate year) { return QStringLiteral("%1.").arg(year.year()); },
              [](QDate year) { return year.addYears(1); }, first, summary.perDay.back().day);
    }
    return bars;
}
