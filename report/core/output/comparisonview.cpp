/*
 * Words how a period compares with two earlier ones. comparisonLines() hands each earlier period
 * to earlierLine(), which sets its figures beside their change since then, and changeText() turns
 * each pair into a percentage. Washes are told in any case, money only when priced.
 */
#include "report/core/output/comparisonview.h"

#include "report/core/output/reportview.h"
#include "report/core/serbian/serbian.h"

#include <cmath>

namespace {

QString earlierLine(const QString &which, const PeriodFigures &then, const PeriodFigures &now, bool priced)
{
    QString line = QStringLiteral("%1 (%2): %3 (%4)")
                       .arg(which, periodText(then.from, then.to), washesText(then.washes),
                            changeText(double(then.washes), double(now.washes)));
    if (!priced)
        return line;
    line += QStringLiteral("; prihod %1 (%2)").arg(moneyText(then.revenue), changeText(double(then.revenue), double(now.revenue)));
    const std::optional<Para> thenAverage = then.averagePrice();
    const std::optional<Para> nowAverage = now.averagePrice();
    // Either period may have no average price: an earlier one without it shows "-", and the change
    // needs both.
    line += QStringLiteral("; prosecna cena %1 (%2)")
                .arg(thenAverage ? moneyText(*thenAverage) : QStringLiteral("-"),
                     thenAverage && nowAverage ? changeText(double(*thenAverage), double(*nowAverage)) : QStringLiteral("-"));
    return line;
}

} // namespace

QString changeText(double before, double now)
{
    // A change from zero has no percentage, and dividing by it would give no usable number.
    if (before == 0)
        return QStringLiteral("-");
    // To the tenth first, so that a change too small to show is 0,0 %, never -0,0 %.
    const double tenths = std::round(1000.0 * (now - before) / before);
    // From 80 to 90, tenths is 125 and the text "+12,5 %". Only the plus is added here, as the
    // number brings its own minus.
    return (tenths > 0 ? QStringLiteral("+") : QString()) + serbianLocale().toString(tenths == 0 ? 0.0 : tenths / 10, 'f', 1)
           + QStringLiteral(" %");
}

QStringList comparisonLines(const Comparison &comparison, bool priced)
{
    QStringList lines;
    if (priced) {
        const std::optional<Para> average = comparison.period.averagePrice();
        lines.append(QStringLiteral("Prosecna cena pranja: %1").arg(average ? moneyText(*average) : QStringLiteral("-")));
    }
    lines.append(earlierLine(QStringLiteral("Prethodni period"), comparison.previous, comparison.period, priced));
    lines.append(earlierLine(QStringLiteral("Isti period pre godinu dana"), comparison.yearBefore, comparison.period, priced));
    return lines;
}
