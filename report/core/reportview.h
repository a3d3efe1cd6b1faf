#pragma once

#include "report/core/summary.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

// What the report shows, as data that the window, the PDF and the tests
// share: its tables, with their cells as values (numbers sort as numbers),
// and the bars of its chart.
struct ReportTable
{
    QString title;
    QStringList headers;
    QList<QVariantList> rows;
};

// Days and dates in the report.
QString dayText(QDate day); // 15.12.2026.
QString periodText(QDate from, QDate to);

// Per worker, per service, per worker and service, per day, the busiest
// cars, per file, and the first MaxUnreadableRows washes whose date no
// format reads (a file from a machine of other settings may have nothing else).
std::vector<ReportTable> reportTables(const Summary &summary, const WashIndex &index);
inline constexpr std::size_t MaxUnreadableRows = 1000;

// The lines above the tables: period, washes, new cards and how they are
// counted, unreadable dates.
QStringList summaryLines(const Summary &summary, const WashIndex &index);

struct ChartBars
{
    QString title;
    QStringList labels;
    QList<qreal> washes;
};
// A bar a day for up to MaxDayBars days, a bar a month beyond.
ChartBars chartBars(const Summary &summary);
inline constexpr int MaxDayBars = 62;
