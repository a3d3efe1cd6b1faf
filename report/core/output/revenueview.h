#pragma once

#include "report/core/counts/revenue.h"
#include "report/core/output/reportview.h"

// A money cell: shown as moneyText() has it, sorted by its value.
struct MoneyCell
{
    Para para;
    auto operator<=>(const MoneyCell &) const = default;
};
Q_DECLARE_METATYPE(MoneyCell)
QVariant moneyCell(Para para);

// Revenue beside the counts: "Prihod" after "Pranja" in the tables of
// workers (with each one's share), services, workers and services, days,
// days of the week and files, and of counters and workers; and, in those of
// workers and services, their washes "Bez cene".
void addRevenueColumns(std::vector<ReportTable> &tables, const Revenue &revenue);
// "Bez cene": the services without a price, with their washes.
ReportTable unpricedTable(const Revenue &revenue);

// The price list's services and workers that no wash of the period has, as
// the list spells them ("radnik Ana" for a worker): a name typed otherwise
// than at the counter prices nothing, and says nothing of it.
QStringList unmatchedPriceNames(const PriceList &list, const Summary &summary);

// The line above the tables: the revenue, and how many washes it lacks.
QString revenueLine(const Revenue &revenue);

// The chart's bars of revenue, in dinars, grouped as chartBars() groups washes.
ChartBars revenueBars(const Summary &summary, const Revenue &revenue);
