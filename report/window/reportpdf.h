#pragma once

#include "report/core/output/reportview.h"

class BarChart;

// Writes the report to a PDF on A4 pages: its summary lines, the chart as
// `chart` paints itself, then every table, continued on as many pages as its
// rows need, the header repeated. The file is written whole or not at all;
// returns false when it is not.
bool writeReportPdf(const QString &path, const QStringList &summary, const BarChart &chart,
                    const std::vector<ReportTable> &tables);
