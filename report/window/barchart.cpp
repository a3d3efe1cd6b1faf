/*
 * Works out where a bar chart's title, value axis, bars and labels go, then paints them.
 * layOutBarChart does the measuring and needs no painter; paint lays the bars out for the area it
 * is given and draws the places that come back, so the widget on screen and any other painter go
 * through the same steps. setBars replaces the data and asks for a repaint. No layout is kept
 * between paints, so a new size or font needs nothing thrown away.
 */
#include "report/window/barchart.h"

#include "report/core/output/chartlabels.h"
#include "report/core/serbian/serbian.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor BarColor(0x20, 0x9f, 0xdf);
const QColor GridColor(0xdd, 0xdd, 0xdd);
const QColor AxisColor(0x88, 0x88, 0x88);
const QColor TextColor(0x30, 0x30, 0x30);
constexpr qreal BarShare = 0.6; // of a bar's slot; the rest is the gap

// Washes are whole: a tick every 1, 2 or 5 times a power of ten, at most
// eight of them up to `most`.
qreal tickStep(qreal most)
{
    // Steps are tried in rising order, so the first that passes is the smallest: for 23, steps 1
    // and 2 give 23 and 11.5, both over 8, and 5 gives 4.6, so the step is 5. Starting from 1
    // keeps each step whole.
    for (qreal power = 1;; power *= 10)
        for (const qreal step : {power, 2 * power, 5 * power})
            if (most / step <= 8)
                return step;
}

QFont titleFont(const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

} // namespace

BarChartLayout layOutBarChart(const ChartBars &bars, const QRectF &area, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height();
    const qreal pad = line / 2;
    BarChartLayout layout;

    // Starting from 1 keeps `top` above zero for an empty chart or one of zeros, as the heights
    // below are divided by it.
    qreal most = 1;
    for (const qreal value : bars.washes)
        most = std::max(most, value);
    const qreal step = tickStep(most);
    // Rounded up to a whole step, so the highest bar stays under the last tick: 23 with step 5
    // gives 25, and ticks 0, 5, 10, 15, 20 and 25.
    const qreal top = std::ceil(most / step) * step;
    qreal tickWidth = 0;
    for (qreal value = 0; value <= top; value += step) {
        // The tick's y is only a placeholder here: the plot's left edge depends on the widest
        // number, so heights wait until the plot is known.
        layout.ticks.append({value, numberText(std::uint64_t(value)), 0});
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(layout.ticks.back().text));
    }
    qreal widest = 0;
    for (const QString &label : bars.labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));

    // The title on top, the ticks' numbers left of the bars and their labels
    // below, a first or last label reaching out past its bar's slot.
    layout.title = QRectF(area.left(), area.top() + pad, area.width(), QFontMetricsF(titleFont(font)).height());
    const qreal left = area.left() + std::max(pad + tickWidth + pad / 2, pad + widest / 2);
    const qreal right = area.right() - std::max(pad, widest / 2);
    const qreal plotTop = layout.title.bottom() + pad;
    const qreal plotBottom = area.bottom() - pad - line - pad;
    // In an area too small for the margins the plot shrinks to no width or height, rather than
    // turning inside out with its right edge before its left.
    layout.plot = QRectF(QPointF(left, plotTop), QPointF(std::max(left, right), std::max(plotTop, plotBottom)));
    const QRectF &plot = layout.plot;

    for (BarChartLayout::Tick &tick : layout.ticks)
        tick.y = plot.bottom() - tick.value / top * plot.height();
    const qsizetype count = bars.washes.size();
    // At least one slot, so a chart with no bars does not divide by zero.
    const qreal slot = plot.width() / std::max<qsizetype>(1, count);
    for (qsizetype bar = 0; bar < count; ++bar) {
        // A value below zero gets a bar of no height instead of one hanging under the axis.
        const qreal height = std::max<qreal>(0, bars.washes[bar]) / top * plot.height();
        // The gap is split evenly on both sides: in a slot of 50 the bar starts 10 in and is 30
        // wide.
        layout.bars.append(QRectF(plot.left() + slot * (bar + (1 - BarShare) / 2), plot.bottom() - height,
                                  slot * BarShare, height));
    }

    // A label wants its width and a gap of two digits.
    const int fit = int(plot.width() / (widest + 2 * metrics.horizontalAdvance(u'0')));
    // With a plot 500 wide, a widest label of 60 and two digits taking 16, fit is 6. The step must
    // be at least 1, or the loop below would not move on.
    const int every = labelStep(bars.unit, bars.labels.size(), fit);
    for (qsizetype bar = 0; bar < bars.labels.size(); bar += every) {
        const qreal width = metrics.horizontalAdvance(bars.labels[bar]);
        const qreal centre = plot.left() + slot * (bar + 0.5);
        layout.labels.append({bar, bars.labels[bar], QRectF(centre - width / 2, plot.bottom() + pad, width, line)});
    }
    return layout;
}

BarChart::BarChart(QWidget *parent)
    : QWidget(parent)
{
}

void BarChart::setBars(ChartBars bars)
{
    m_bars = std::move(bars);
    update();
}

QFont BarChart::pixelFont() const
{
    // A size in points would come out differently on a painter of another resolution, while the
    // layout's metrics are the screen's. Fixing the size in pixels keeps the texts as large as
    // they were measured.
    QFont font = this->font();
    if (const int pixels = QFontInfo(font).pixelSize(); pixels > 0)
        font.setPixelSize(pixels);
    return font;
}

BarChartLayout BarChart::chartLayout() const
{
    return layOutBarChart(m_bars, rect(), pixelFont());
}

void BarChart::paint(QPainter &painter, const QRect &area) const
{
    const QFont font = pixelFont();
    const BarChartLayout layout = layOutBarChart(m_bars, area, font);
    const QRectF &plot = layout.plot;
    // The painter may be the caller's, so its pen, font and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(panel, Qt::white);

    painter.setPen(TextColor);
    painter.setFont(titleFont(font));
    painter.drawText(layout.title, Qt::AlignCenter, m_bars.title);
    painter.setFont(font);
    const qreal line = QFontMetricsF(font).height();
    for (const BarChartLayout::Tick &tick : layout.ticks) {
        // No grid line at 0, where the axis is drawn later.
        if (tick.value > 0) {
            painter.setPen(GridColor);
            painter.drawLine(QPointF(plot.left(), tick.y), QPointF(plot.right(), tick.y));
        }
        painter.setPen(TextColor);
        // The number's box is centred on its tick and ends a quarter of a line short of the plot.
        painter.drawText(QRectF(area.left(), tick.y - line / 2, plot.left() - area.left() - line / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, tick.text);
    }
    for (const QRectF &bar : layout.bars)
        painter.fillRect(bar, BarColor);
    // The axis comes after the bars, so their lower edges do not cover it.
    painter.setPen(AxisColor);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.setPen(TextColor);
    for (const BarChartLayout::Label &label : layout.labels)
        painter.drawText(label.place, Qt::AlignCenter, label.text);
    painter.restore();
}

void BarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}
