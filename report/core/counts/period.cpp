/*
 * Works out the first and last day of a named period from the day given, stepping over calendar
 * days so that month lengths and year ends come out right.
 */
#include "report/core/counts/period.h"

Period Period::of(Kind kind, QDate today)
{
    const QDate monthStart(today.year(), today.month(), 1);
    switch (kind) {
    case Kind::ThisWeek: // weeks begin on Monday
        // On a Wednesday, day 3, this steps 2 days back and 4 ahead.
        return {today.addDays(1 - today.dayOfWeek()), today.addDays(7 - today.dayOfWeek())};
    case Kind::ThisMonth:
        return {monthStart, monthStart.addMonths(1).addDays(-1)};
    case Kind::LastMonth:
        return {monthStart.addMonths(-1), monthStart.addDays(-1)};
    case Kind::ThisYear:
        return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    case Kind::Today:
    case Kind::Range:
        break;
    }
    return {today, today};
}
