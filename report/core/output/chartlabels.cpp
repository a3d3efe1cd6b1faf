#include "report/core/output/chartlabels.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Steps a reader counts in: days by weeks, months by quarters and years.
constexpr std::array DaySteps{1, 2, 5, 7, 14};
constexpr std::array MonthSteps{1, 2, 3, 6, 12};
constexpr std::array YearSteps{1, 2, 5, 10};

} // namespace

int labelStep(ChartBars::Unit unit, qsizetype bars, int fit)
{
    const auto fits = [&](qsizetype step) { return (bars + step - 1) / step <= fit; };
    const std::span<const int> steps = unit == ChartBars::Unit::Day     ? std::span<const int>(DaySteps)
                                       : unit == ChartBars::Unit::Month ? std::span<const int>(MonthSteps)
                                                                        : std::span<const int>(YearSteps);
    for (const int step : steps)
        if (fits(step))
            return step;
    // Beyond them, multiples of the last step, until one label is left.
    qsizetype step = steps.back();
    while (!fits(step) && step < bars)
        step *= unit == ChartBars::Unit::Year ? 10 : 2;
    return int(std::min(step, std::max<qsizetype>(bars, 1)));
}
