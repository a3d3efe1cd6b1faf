/*
 * Turns one worker's part of a pay sheet into a heading, lines and a table. The three functions do
 * not depend on each other and take the amounts ready from the worker; nothing is summed here.
 * Counts and money stay values in the table, so that cellText() can format them.
 */
#include "report/core/output/paysheetview.h"

#include "report/core/output/revenueview.h"
#include "report/core/serbian/serbian.h"

namespace {

QVariant washes(std::uint64_t count)
{
    // The same type as the counts in reportview.cpp, which cellText() shows with thousands.
    return QVariant::fromValue<qulonglong>(count);
}

QVariant unpriced(std::uint64_t count)
{
    return count == 0 ? QVariant(QString()) : washes(count);
}

} // namespace

QString paySheetHeading(const PaySheet::Worker &worker)
{
    // A name of blanks only counts as none; any other is shown untrimmed.
    return QStringLiteral("Obracun: %1").arg(worker.name.trimmed().isEmpty() ? QStringLiteral("(radnik bez imena)") : worker.name);
}

QStringList paySheetLines(const PaySheet &sheet, const PaySheet::Worker &worker)
{
    QStringList lines{
        QStringLiteral("Period: %1").arg(periodText(sheet.from, sheet.to)),
        QStringLiteral("Pranja: %1    Prihod: %2    Procenat: %3    Zarada: %4")
            .arg(numberText(worker.washes), moneyText(worker.revenue), percentText(worker.percent), moneyText(worker.earnings)),
    };
    if (worker.unpricedWashes > 0)
        lines.append(QStringLiteral("Bez cene: %1, nisu u prihodu ni u zaradi; cene se dodaju u kartici \"Cenovnik\".")
                         .arg(washesText(worker.unpricedWashes)));
    return lines;
}

ReportTable paySheetTable(const PaySheet::Worker &worker)
{
    ReportTable table{QStringLiteral("Po danu"),
                      {QStringLiteral("Dan"), QStringLiteral("Pranja"), QStringLiteral("Bez cene"), QStringLiteral("Prihod"),
                       QStringLiteral("Zarada")},
                      {}};
    for (const PaySheet::Day &day : worker.days)
        table.rows.append({day.day, washes(day.washes), unpriced(day.unpricedWashes), moneyCell(day.revenue), moneyCell(day.earnings)});
    // The totals are the worker's own figures, not a sum of the rows above. The first cell is a
    // text where the days hold dates.
    table.rows.append({QStringLiteral("Ukupno"), washes(worker.washes), unpriced(worker.unpricedWashes), moneyCell(worker.revenue),
                       moneyCell(worker.earnings)});
    return table;
}
