/*
 * Turns a Summary and its WashIndex into tables, summary lines and chart bars, with no state kept
 * between calls. Counts and days go into the tables as values, while shares and the fields of
 * unreadable washes are strings from the start. The chart chooses between days and months by the
 * number of entries in summary.perDay and merges neighbouring entries of one month, so perDay has
 * to come in order of days.
 */
#include "report/core/reportview.h"

#include <QFileInfo>

#include <algorithm>
#include <span>

namespace {

// Fixes the cell's type whatever std::uint64_t is on the platform: it may be unsigned long, for
// which QVariant has no constructor of its own.
QVariant count(std::uint64_t value)
{
    return QVariant::fromValue<qulonglong>(value);
}

// A whole of 0 gives "-" instead of a division by zero. 1 of 3 gives "33.3 %", with a point, as
// arg() ignores the locale unless the marker has an L.
QString share(std::uint64_t part, std::uint64_t whole)
{
    return whole == 0 ? QStringLiteral("-") : QStringLiteral("%1 %").arg(100.0 * double(part) / double(whole), 0, 'f', 1);
}

} // namespace

QString dayText(QDate day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy."));
}

QString periodText(QDate from, QDate to)
{
    return from == to ? dayText(from) : dayText(from) + QStringLiteral(" - ") + dayText(to);
}

std::vector<ReportTable> reportTables(const Summary &summary, const WashIndex &index)
{
    const QString washes = QStringLiteral("Pranja");
    std::vector<ReportTable> tables;

    // A reference from emplace_back() holds until the next table is added, as the vector may move
    // its tables then; so each table is filled before the next.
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

    ReportTable &cars = tables.emplace_back(ReportTable{
        QStringLiteral("Najcesci automobili"),
        {QStringLiteral("Tablica"), QStringLiteral("Model"), QStringLiteral("Grupa"), washes, QStringLiteral("Poslednje pranje")},
        {}});
    for (const Summary::Car &row : summary.topCars)
        cars.rows.append({row.plate, row.model, row.group, count(row.washes), row.lastWash});

    ReportTable &files = tables.emplace_back(
        ReportTable{QStringLiteral("Po fajlu"), {QStringLiteral("Fajl"), washes, QStringLiteral("Udeo")}, {}});
    for (const Summary::FileShare &row : summary.perFile)
        files.rows.append({row.path, count(row.washes), share(row.washes, summary.washes)});

    ReportTable &unread = tables.emplace_back(ReportTable{
        QStringLiteral("Nepoznat datum"), {QStringLiteral("Fajl"), QStringLiteral("Tablica"), QStringLiteral("Datum")}, {}});
    // first() may not go past the span's end, so the smaller of count and limit is taken: 1000 of
    // 2500 washes, but 40 of 40.
    const std::size_t listed = std::min(index.unreadable().size(), MaxUnreadableRows);
    // A Wash leads to its texts by position: its file number to the path, its slot to the fields
    // in that file's store.
    for (const WashIndex::Wash &wash : std::span(index.unreadable()).first(listed))
        unread.rows.append({QFileInfo(index.files()[wash.file]->path).fileName(),
                            index.store(wash).view(wash.slot, Field::Tablica).toString(),
                            index.store(wash).view(wash.slot, Field::Datum).toString()});
    return tables;
}

QStringList summaryLines(const Summary &summary, const WashIndex &index)
{
    // Each arg() fills the lowest marker left, so the calls go washes, new cards, cards, cars for
    // %1 to %4, though cars are second in the line. Swapping two calls would swap their numbers.
    return {
        QStringLiteral("Period: %1").arg(periodText(summary.from, summary.to)),
        QStringLiteral("Pranja: %1    Automobila: %4    Nove kartice: %2    Kartica u fajlovima: %3")
            .arg(summary.washes)
            .arg(summary.newCards)
            .arg(index.cardRecords())
            .arg(summary.cars),
        QStringLiteral("Nova kartica je automobil cije je prvo pranje u periodu; kartica nema svoj datum."),
        index.unreadable().size() <= MaxUnreadableRows
            ? QStringLiteral("Nepoznat datum: %1 pranja (nisu u periodu, vidi tabelu \"Nepoznat datum\")").arg(index.unreadable().size())
            : QStringLiteral("Nepoznat datum: %1 pranja (nisu u periodu; prvih %2 u tabeli \"Nepoznat datum\")")
                  .arg(index.unreadable().size())
                  .arg(MaxUnreadableRows),
    };
}

ChartBars chartBars(const Summary &summary)
{
    ChartBars bars;
    // Entries count here, not the calendar: 62 entries spread over a year still give 62 day bars,
    // and 63 go to months. Without entries the chart has the day title and no bars.
    if (summary.perDay.size() <= std::size_t(MaxDayBars)) {
        bars.title = QStringLiteral("Pranja po danu");
        for (const Summary::Day &day : summary.perDay) {
            bars.labels.append(day.day.toString(QStringLiteral("d.M.")));
            bars.washes.append(qreal(day.washes));
        }
        return bars;
    }
    bars.title = QStringLiteral("Pranja po mesecu");
    for (const Summary::Day &day : summary.perDay) {
        const QString month = day.day.toString(QStringLiteral("M/yyyy"));
        // A bar starts when the month differs from the last label: 30.1., 31.1. and 2.2.2026 make
        // "1/2026" with two days' washes and "2/2026" with one. The year in the label keeps the
        // same month of two years apart. A month without entries gets no bar.
        if (bars.labels.isEmpty() || bars.labels.constLast() != month) {
            bars.labels.append(month);
            bars.washes.append(0);
        }
        bars.washes.last() += qreal(day.washes);
    }
    return bars;
}
