/*
 * Adds money to the report that reportview.cpp has laid out. addRevenueColumns() needs the tables
 * of reportTables() and widens them in place: rows by name are matched through folded keys, days
 * and weekdays by their first cell, files by position. The rest stands apart: the table of washes
 * without a price, the price list's names that the summary lacks, the revenue line, and the chart,
 * which reuses chartBars() with dinars in place of washes.
 */
#include "report/core/output/revenueview.h"

#include "report/core/serbian/serbian.h"
#include "report/core/serbian/textfold.h"

#include <QHash>
#include <QSet>

#include <array>

namespace {

QVariant washCount(std::uint64_t washes)
{
    return QVariant::fromValue<qulonglong>(washes);
}


// Null when there is no such table. The pointer is good only while tables does not grow.
ReportTable *titled(std::vector<ReportTable> &tables, const QString &title)
{
    for (ReportTable &table : tables)
        if (table.title == title)
            return &table;
    return nullptr;
}

// Appends columns to the rows of `table` whose key cells are in `values`;
// the others get empty cells.
void addColumns(ReportTable *table, const QStringList &headers, int keyColumns, const QHash<QString, QVariantList> &values)
{
    // The counters' table is made only for several files, so a missing one is no error.
    if (!table)
        return;
    table->headers += headers;
    for (QVariantList &row : table->rows) {
        // The key is built from the first cells as the callers build theirs: folded names in the
        // order of the columns, a line break between them.
        QStringList key;
        for (int column = 0; column < keyColumns; ++column)
            key.append(foldedName(row[column].toString()));
        // A row without a match still gets one empty cell per header, so that it stays as wide as
        // the headers.
        row += values.value(key.join(u'\n'), QVariantList(headers.size(), QString()));
    }
}

} // namespace

QVariant moneyCell(Para para)
{
    // Registered once; cellText() has no case for money and relies on this to show it.
    static const bool shown = QMetaType::registerConverter<MoneyCell, QString>([](const MoneyCell &cell) { return moneyText(cell.para); });
    Q_UNUSED(shown);
    return QVariant::fromValue(MoneyCell{para});
}

void addRevenueColumns(std::vector<ReportTable> &tables, const Revenue &revenue)
{
    const QString income = QStringLiteral("Prihod");
    // Beside each revenue its washes without a price, which it lacks.
    const QString unpriced = QStringLiteral("Bez cene");
    QHash<QString, QVariantList> workers;
    for (const Revenue::Worker &row : revenue.perWorker)
        workers.insert(foldedName(row.name),
                       {moneyCell(row.revenue), percentText(row.percent), moneyCell(row.share), washCount(row.unpricedWashes)});
    addColumns(titled(tables, QStringLiteral("Po radniku")),
               {income, QStringLiteral("Procenat"), QStringLiteral("Zarada radnika"), unpriced}, 1, workers);

    QHash<QString, QVariantList> services;
    for (const Revenue::Service &row : revenue.perService)
        services.insert(foldedName(row.name), {moneyCell(row.revenue), washCount(row.unpricedWashes)});
    addColumns(titled(tables, QStringLiteral("Po usluzi")), {income, unpriced}, 1, services);

    QHash<QString, QVariantList> both;
    for (const Revenue::WorkerService &row : revenue.perWorkerService)
        both.insert(foldedName(row.worker) + u'\n' + foldedName(row.service), {moneyCell(row.revenue), washCount(row.unpricedWashes)});
    addColumns(titled(tables, QStringLiteral("Radnik i usluga")), {income, unpriced}, 2, both);

    QHash<QString, QVariantList> counters;
    for (const Revenue::FileWorker &row : revenue.perFileWorker)
        counters.insert(foldedName(row.counter) + u'\n' + foldedName(row.worker), {moneyCell(row.revenue), washCount(row.unpricedWashes)});
    addColumns(titled(tables, CounterWorkerTitle), {income, unpriced}, 2, counters);

    if (ReportTable *days = titled(tables, QStringLiteral("Po danu"))) {
        days->headers.append(income);
        // A day row's first cell is its date, so the revenue is asked by day, with no folded key.
        for (QVariantList &row : days->rows)
            row.append(moneyCell(revenue.ofDay(row[0].toDate())));
    }

    if (ReportTable *weekdays = titled(tables, WeekdayTitle)) {
        std::array<Para, 7> byWeekday{};
        // The same slots as in reportTables(), Monday 0; the row's WeekdayCell finds its slot
        // again below.
        for (const Revenue::Day &day : revenue.perDay)
            addMoney(byWeekday[std::size_t(day.day.dayOfWeek() - 1)], day.revenue);
        weekdays->headers.append(income);
        for (QVariantList &row : weekdays->rows)
            row.append(moneyCell(byWeekday[std::size_t(row[0].value<WeekdayCell>().day - 1)]));
    }

    if (ReportTable *files = titled(tables, QStringLiteral("Po fajlu"))) {
        files->headers += {income, QStringLiteral("Udeo u prihodu")};
        const QStringList shares = sharesText(std::vector<std::uint64_t>(revenue.perFile.begin(), revenue.perFile.end()));
        // Files have no key here: row and perFile entry are paired by order, and the shorter of
        // the two ends the loop.
        for (qsizetype at = 0; at < files->rows.size() && std::size_t(at) < revenue.perFile.size(); ++at)
            files->rows[at] += {moneyCell(revenue.perFile[std::size_t(at)]), shares[at]};
    }
}

ReportTable unpricedTable(const Revenue &revenue)
{
    ReportTable unpriced{QStringLiteral("Bez cene"), {QStringLiteral("Usluga"), QStringLiteral("Pranja")}, {}};
    for (const Revenue::Unpriced &row : revenue.unpriced)
        unpriced.rows.append({row.service, washCount(row.washes)});
    return unpriced;
}

// Names are compared folded, as in the tables above, but told as the list has them, less blanks at
// the ends. Services come first, then workers.
QStringList unmatchedPriceNames(const PriceList &list, const Summary &summary)
{
    QSet<QString> services;
    for (const Summary::Named &row : summary.perService)
        services.insert(foldedName(row.name));
    QSet<QString> workers;
    for (const Summary::Named &row : summary.perWorker)
        workers.insert(foldedName(row.name));
    QStringList names;
    // A service may stand in several price rows; told lets it be named once.
    QSet<QString> told;
    for (const PriceList::Price &row : list.prices)
        if (const QString key = foldedName(row.service); !services.contains(key) && !told.contains(key)) {
            told.insert(key);
            names.append(row.service.trimmed());
        }
    for (const PriceList::Share &row : list.workerShares)
        if (!workers.contains(foldedName(row.worker)))
            names.append(QStringLiteral("radnik ") + row.worker.trimmed());
    return names;
}

QString revenueLine(const Revenue &revenue)
{
    return revenue.unpricedWashes == 0
               ? QStringLiteral("Prihod: %1").arg(moneyText(revenue.total))
               : QStringLiteral("Prihod: %1    Bez cene: %2 (nisu u prihodu, vidi tabelu \"Bez cene\")")
                     .arg(moneyText(revenue.total), washesText(revenue.unpricedWashes));
}

ChartBars revenueBars(const Summary &summary, const Revenue &revenue)
{
    std::vector<DayValue> dinars;
    dinars.reserve(revenue.perDay.size());
    // Money is in para, 100 to a dinar: 123450 para are drawn as 1234,5.
    for (const Revenue::Day &day : revenue.perDay)
        dinars.push_back({day.day, qreal(day.revenue) / 100});
    ChartBars bars = chartBars(summary, dinars);
    // Relies on the titles of chartBars() holding "Pranja": "Pranja po danu" becomes "Prihod po
    // danu (din)".
    bars.title = bars.title.replace(QStringLiteral("Pranja"), QStringLiteral("Prihod")) + QStringLiteral(" (din)");
    return bars;
}
