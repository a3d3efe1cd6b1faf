#pragma once

#include "report/core/reportview.h"

class QWidget;

// Writes the report to a PDF on A4 pages: its summary lines, the chart as
// `chart` draws itself, then every table, continued on as many pages as its
// rows need, the header repeated. Returns false when the file cannot be written.
bool writeReportPdf(const QString &path, const QStringList &summary, QWidget &chart,
                    const std::vector<ReportTable> &tables);
