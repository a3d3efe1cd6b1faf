#pragma once

#include "report/core/counts/paysheet.h"
#include "report/core/output/reportview.h"

// A worker's page of the pay sheet, as data: its heading and lines above
// the table, and the table of the worker's days, the totals last. A day with
// washes without a price shows how many in "Bez cene"; it is empty on the
// others, so that those days stand out.
QString paySheetHeading(const PaySheet::Worker &worker); // "Obracun: Marko"
QStringList paySheetLines(const PaySheet &sheet, const PaySheet::Worker &worker);
ReportTable paySheetTable(const PaySheet::Worker &worker);
