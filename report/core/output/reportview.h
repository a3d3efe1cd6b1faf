#pragma once

#include "report/core/counts/summary.h"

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

// A day of the week, Monday 1 to Sunday 7: shown as "Pon" ... "Ned", sorted
// in the week's order.
struct WeekdayCell
{
    int day;
    auto operator<=>(const WeekdayCell &) const = default;
};
Q_DECLARE_METATYPE(WeekdayCell)
QVariant weekdayCell(int day);

// Days and dates in the report.
QString dayText(QDate day); // 15.12.2026.
QString periodText(QDate from, QDate to);
// A table's cell as shown: days as above, counts with Serbian thousands.
QString cellText(const QVariant &value);

// Per worker, per service, per worker and service, per day, per day of the
// week (for planning shifts: every day, Monday first), the busiest
// cars, per file, of several files per counter and worker, and the first
// MaxUnreadableRows washes whose date no format reads (a file from a machine
// of other settings may have nothing else).
std::vector<ReportTable> reportTables(const Summary &summary, const WashIndex &index);
inline const QString CounterWorkerTitle = QStringLiteral("Po kasi i radniku");
inline const QString WeekdayTitle = QStringLiteral("Po danu u nedelji");
inline constexpr std::size_t MaxUnreadableRows = 1000;

// The lines above the tables: period, washes, new cards and how they are
// counted, unreadable dates.
QStringList summaryLines(const Summary &summary, const WashIndex &index);

struct ChartBars
{
    enum class Unit { Day, Month, Year };
    QString title;
    Unit unit = Unit::Day;
    QStringList labels;
    QList<qreal> washes;
};
// A bar a day for up to MaxDayBars days, a bar a month for up to
// MaxMonthBars months, and beyond a bar a year from the first wash's to the
// last's. Labels 1.12., 1.2026. and 2026.
ChartBars chartBars(const Summary &summary);
// The same bars over other values of the period's days (in order, each a
// day of summary.perDay), such as each day's revenue.
struct DayValue
{
    QDate day;
    qreal value;
};
ChartBars chartBars(const Summary &summary, const std::vector<DayValue> &values);
inline constexpr int MaxDayBars = 62;
inline constexpr int MaxMonthBars = 72;
