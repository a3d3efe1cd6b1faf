/*
 * Checks the first and last day that Period::of gives for a kind of period, seen from a given day.
 * One parameterised test runs once for each row of the table at the bottom. The row holds today as
 * well as the expected ends, so the clock of the machine plays no part. Both ends belong to the
 * period: for a single day they are equal.
 */
#include "report/core/counts/period.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct PeriodOfCase
{
    const char *name;
    Period::Kind kind;
    QDate today;
    QDate from;
    QDate to;
};

namespace {

class PeriodOf : public testing::TestWithParam<PeriodOfCase>
{
};

TEST_P(PeriodOf, GivesItsFirstAndLastDay)
{
    const Period period = Period::of(GetParam().kind, GetParam().today);
    EXPECT_EQ(period.from, GetParam().from);
    EXPECT_EQ(period.to, GetParam().to);
}

using K = Period::Kind;
// Weeks run from Monday to Sunday: Friday 1 January 2027 falls in 28 December to 3 January. From
// 31 March, LastMonth is 1 to 28 February, although February has no 31st.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PeriodOf,
    testing::Values(
        PeriodOfCase{"today", K::Today, QDate(2026, 12, 15), QDate(2026, 12, 15), QDate(2026, 12, 15)},
        PeriodOfCase{"week_from_a_tuesday", K::ThisWeek, QDate(2026, 12, 15), QDate(2026, 12, 14), QDate(2026, 12, 20)},
        PeriodOfCase{"week_from_a_monday", K::ThisWeek, QDate(2026, 12, 14), QDate(2026, 12, 14), QDate(2026, 12, 20)},
        PeriodOfCase{"week_from_a_sunday", K::ThisWeek, QDate(2026, 12, 20), QDate(2026, 12, 14), QDate(2026, 12, 20)},
        PeriodOfCase{"week_across_the_year", K::ThisWeek, QDate(2027, 1, 1), QDate(2026, 12, 28), QDate(2027, 1, 3)},
        PeriodOfCase{"month", K::ThisMonth, QDate(2026, 2, 10), QDate(2026, 2, 1), QDate(2026, 2, 28)},
        PeriodOfCase{"leap_february", K::ThisMonth, QDate(2028, 2, 29), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        PeriodOfCase{"last_month", K::LastMonth, QDate(2026, 3, 31), QDate(2026, 2, 1), QDate(2026, 2, 28)},
        PeriodOfCase{"last_month_in_january", K::LastMonth, QDate(2027, 1, 5), QDate(2026, 12, 1), QDate(2026, 12, 31)},
        PeriodOfCase{"year", K::ThisYear, QDate(2026, 12, 15), QDate(2026, 1, 1), QDate(2026, 12, 31)}),
    [](const testing::TestParamInfo<PeriodOfCase> &info) { return std::string(info.param.name); });

} // namespace
