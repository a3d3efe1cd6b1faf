/*
 * Checks labelStep over a table of charts: from the unit of the bars, their number and how many
 * labels fit, it must give the number of bars from one label to the next. The rows pin both the
 * rounding and the choice of step, which goes by spans natural to the unit.
 */
#include "report/core/output/chartlabels.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct StepCase
{
    const char *name;
    ChartBars::Unit unit;
    qsizetype bars;
    // Labels that have room side by side; 0 is allowed.
    int fit;
    int step;
};

namespace {

class LabelStep : public testing::TestWithParam<StepCase>
{
};

TEST_P(LabelStep, IsTheSmallestCountingStepWhoseLabelsFit)
{
    EXPECT_EQ(labelStep(GetParam().unit, GetParam().bars, GetParam().fit), GetParam().step);
}

using Unit = ChartBars::Unit;
// Labels needed are bars divided by step, rounded up. For 31 days and room for 12, a step of 2
// needs 16, so 5 is taken, which needs 7. With no room the step is the number of bars, leaving one
// label; with no bars it is still 1.
INSTANTIATE_TEST_SUITE_P(
    Charts, LabelStep,
    testing::Values(StepCase{"a_week_on_a_wide_chart", Unit::Day, 7, 40, 1},
                    StepCase{"a_month_that_fits", Unit::Day, 31, 31, 1},
                    StepCase{"a_month_one_short", Unit::Day, 31, 30, 2},
                    StepCase{"a_month_at_half", Unit::Day, 31, 16, 2},
                    StepCase{"a_month_on_a_page", Unit::Day, 31, 12, 5},
                    StepCase{"a_month_at_800", Unit::Day, 31, 6, 7},
                    StepCase{"two_months_narrow", Unit::Day, 62, 5, 14},
                    StepCase{"hardly_any_room", Unit::Day, 62, 2, 56},
                    StepCase{"a_year_of_months", Unit::Month, 12, 12, 1},
                    StepCase{"a_year_narrow", Unit::Month, 12, 5, 3},
                    StepCase{"six_years_of_months", Unit::Month, 72, 8, 12},
                    StepCase{"decades_of_years", Unit::Year, 30, 8, 5},
                    StepCase{"centuries_of_years", Unit::Year, 800, 10, 100},
                    StepCase{"no_room_at_all", Unit::Day, 10, 0, 10},
                    StepCase{"no_bars", Unit::Day, 0, 5, 1}),
    [](const testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

} // namespace
