#pragma once

#include "report/core/output/reportview.h"

// Which bars of a chart carry a label, so that labels never crowd: the
// labels of a month of days do not fit across a narrow chart or an A4 page
// side by side, so only every second, fifth or seventh day is named (every
// third or sixth month, every fifth or tenth year), starting with the first
// bar. `fit` is how many labels fit across the chart. Returns 1 for a label
// on every bar, 2 for every second, and so on.
int labelStep(ChartBars::Unit unit, qsizetype bars, int fit);
