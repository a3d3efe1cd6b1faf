#pragma once

#include "report/core/reportview.h"
#include "report/core/revenue.h"

// Revenue beside the counts: "Prihod" after "Pranja" in the tables of
// workers (with each one's share), services, workers and services, days and
// files.
void addRevenueColumns(std::vector<ReportTable> &tables, const Revenue &revenue, const Summary &summary);
// "Bez cene": the services without a price, with their washes.
ReportTable unpricedTable(const Revenue &revenue);

// The line above the tables: the revenue, and how many washes it lacks.
QString revenueLine(const Revenue &revenue);

// The chart's bars of revenue, in dinars, grouped as chartBars() groups washes.
ChartBars revenueBars(const Summary &summary, const Revenue &revenue);
