#pragma once

#include "report/core/output/reportview.h"

#include <QRectF>
#include <QWidget>

// Where a bar chart's parts go at a size, worked out before anything is
// painted: the bars, the value axis' ticks and the bars that carry a label.
struct BarChartLayout
{
    struct Tick
    {
        qreal value;
        QString text; // 2.500
        qreal y;
    };
    struct Label
    {
        qsizetype bar;
        QString text;
        QRectF place;
    };
    QRectF title;
    QRectF plot;        // 0 at its bottom, the last tick at its top
    QList<QRectF> bars; // one a value, in order
    QList<Tick> ticks;  // from 0 up, every 1, 2 or 5 times a power of ten
    QList<Label> labels;
};

// Lays `bars` out in `area`, their texts measured in `font`: as many labels
// as fit side by side, from the first bar on.
BarChartLayout layOutBarChart(const ChartBars &bars, const QRectF &area, const QFont &font);

// The report's chart: a bar a day, month or year under its title, over a
// value axis from 0. Its labels are thinned to its width as it is now.
class BarChart : public QWidget
{
    Q_OBJECT

public:
    explicit BarChart(QWidget *parent = nullptr);

    void setBars(ChartBars bars);
    const ChartBars &bars() const { return m_bars; }
    BarChartLayout chartLayout() const; // at the widget's size
    // Paints the chart into `area` of any painter as it shows at that size
    // on screen, its texts in the widget's font at its size in pixels.
    void paint(QPainter &painter, const QRect &area) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont pixelFont() const;

    ChartBars m_bars;
};
