#pragma once

#include "report/core/counts/comparison.h"

#include <QStringList>

// The change from `before` to `now`: "+12,5 %", "-3,0 %", "0,0 %"; "-" from nothing.
QString changeText(double before, double now);

// The lines the report says: the period's average price when priced, then a
// line for each earlier period with its figures and their changes.
QStringList comparisonLines(const Comparison &comparison, bool priced);
