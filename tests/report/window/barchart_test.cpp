/*
 * Checks the bar chart in two ways: layOutBarChart() is called as a plain function on a given
 * area, and the BarChart widget is resized and painted. Test values pass through barsOf(), which
 * gives them labels, and the ticks, bars and labels that come back are compared with the edges of
 * the plot. Label widths depend on the machine's font, so the label tests measure the area in
 * widest labels instead of pixels. The widget is never shown; its layout is read after a resize.
 */
#include "report/window/barchart.h"

#include "tests/support/printers.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct TickCase
{
    const char *name;
    QList<qreal> values;
    QStringList ticks;
};

// Counting the width in labels lets one row hold for any font. The number of labels is a lower
// bound, as the layout chooses the spacing: 31 bars in 9 rooms must get 5 labels, which one label
// in seven (bars 0, 7, 14, 21 and 28) still gives.
struct LabelFitCase
{
    const char *name;
    ChartBars::Unit unit;
    int bars;
    qreal rooms; // the chart's width, in the widest label and a gap of two digits
    int fewest;
};

namespace {

const QRectF ChartArea(0, 0, 640, 320);

// The third bar is named 3.12. by days and 3.2026. by months. Numbers wrap after 31 days or 12
// months, so 72 months repeat the same twelve names; the layout tests need labels of a true width,
// not different dates.
ChartBars barsOf(QList<qreal> values, ChartBars::Unit unit = ChartBars::Unit::Day)
{
    ChartBars bars{u"Pranja po danu"_qs, unit, {}, std::move(values)};
    for (qsizetype bar = 0; bar < bars.washes.size(); ++bar)
        bars.labels.append(unit == ChartBars::Unit::Month ? u"%1.2026."_qs.arg(bar % 12 + 1)
                                                          : u"%1.12."_qs.arg(bar % 31 + 1));
    return bars;
}

QStringList tickTexts(const BarChartLayout &layout)
{
    QStringList texts;
    for (const BarChartLayout::Tick &tick : layout.ticks)
        texts.append(tick.text);
    return texts;
}

class BarChartTicks : public testing::TestWithParam<TickCase>
{
};

TEST_P(BarChartTicks, RiseFromZeroInRoundStepsPastTheTallestBar)
{
    const BarChartLayout layout = layOutBarChart(barsOf(GetParam().values), ChartArea, QFont());
    EXPECT_EQ(tickTexts(layout), GetParam().ticks);
    // front() and back() below need a tick to look at, so an empty list must end the test here.
    ASSERT_FALSE(layout.ticks.isEmpty());
    EXPECT_EQ(layout.ticks.front().y, layout.plot.bottom());
    EXPECT_EQ(layout.ticks.back().y, layout.plot.top());
}

// Steps in these rows are 1, 2 or 5 times a power of ten, and no axis has more than eight of them.
// So 8 goes by ones, but 9 goes by twos up to 10, and 131 by twenties up to 140. Zeros alone still
// get an axis from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Values, BarChartTicks,
    testing::Values(TickCase{"no_washes", {0, 0}, {u"0"_qs, u"1"_qs}},
                    TickCase{"eight_by_ones", {3, 8}, {u"0"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs}},
                    TickCase{"nine_by_twos", {9}, {u"0"_qs, u"2"_qs, u"4"_qs, u"6"_qs, u"8"_qs, u"10"_qs}},
                    TickCase{"a_month_by_twenties",
                             {94, 131, 50},
                             {u"0"_qs, u"20"_qs, u"40"_qs, u"60"_qs, u"80"_qs, u"100"_qs, u"120"_qs, u"140"_qs}},
                    TickCase{"revenue_in_thousands",
                             {2401, 1200.5},
                             {u"0"_qs, u"500"_qs, u"1.000"_qs, u"1.500"_qs, u"2.000"_qs, u"2.500"_qs}},
                    TickCase{"a_round_top_is_the_last_tick",
                             {40000},
                             {u"0"_qs, u"5.000"_qs, u"10.000"_qs, u"15.000"_qs, u"20.000"_qs, u"25.000"_qs, u"30.000"_qs,
                              u"35.000"_qs, u"40.000"_qs}}),
    [](const testing::TestParamInfo<TickCase> &info) { return std::string(info.param.name); });

// The tallest value, 10, is also the top tick, so heights are plain fractions of the plot: 2 takes
// two tenths and 5 takes half. The zero bar has no height but keeps its width and its place in the
// row.
TEST(BarChartBars, StandOnTheAxisInOrderAsTallAsTheirValues)
{
    const BarChartLayout layout = layOutBarChart(barsOf({2, 0, 10, 5}), ChartArea, QFont());
    ASSERT_EQ(layout.bars.size(), 4);
    const qreal top = layout.ticks.back().value;
    ASSERT_EQ(top, 10);
    for (qsizetype bar = 0; bar < layout.bars.size(); ++bar) {
        const QRectF &place = layout.bars[bar];
        EXPECT_DOUBLE_EQ(place.bottom(), layout.plot.bottom()) << bar;
        EXPECT_GT(place.width(), 0) << bar;
        // QRectF counts points on its edge as inside, so the tallest bar may touch the top of the
        // plot.
        EXPECT_TRUE(layout.plot.contains(place.topLeft()) && layout.plot.contains(place.bottomRight())) << bar;
        if (bar > 0) {
            EXPECT_GT(place.left(), layout.bars[bar - 1].right()) << bar;
        }
    }
    EXPECT_DOUBLE_EQ(layout.bars[2].top(), layout.plot.top());
    EXPECT_DOUBLE_EQ(layout.bars[0].height(), layout.plot.height() * 2 / 10);
    EXPECT_DOUBLE_EQ(layout.bars[1].height(), 0);
    EXPECT_DOUBLE_EQ(layout.bars[3].height(), layout.plot.height() / 2);
}

class BarChartLabels : public testing::TestWithParam<LabelFitCase>
{
};

TEST_P(BarChartLabels, FitSideBySideUnderTheirBarsFromTheFirst)
{
    const QFontMetricsF metrics{QFont()};
    const qreal room = metrics.horizontalAdvance(GetParam().unit == ChartBars::Unit::Month ? u"12.2026."_qs : u"31.12."_qs)
                       + 2 * metrics.horizontalAdvance(u'0');
    const QRectF area(0, 0, GetParam().rooms * room, 320);
    QList<qreal> values(GetParam().bars, 1);
    const BarChartLayout layout = layOutBarChart(barsOf(values, GetParam().unit), area, QFont());
    ASSERT_FALSE(layout.labels.isEmpty());
    EXPECT_EQ(layout.labels.front().bar, 0);
    // The spacing is read off the second label and must then hold for the rest: a second label on
    // bar 7 asks for bars 14, 21 and 28. With a single label the value is multiplied by 0 and does
    // not matter.
    const qsizetype every = layout.labels.size() > 1 ? layout.labels[1].bar : GetParam().bars;
    for (qsizetype i = 0; i < layout.labels.size(); ++i) {
        const BarChartLayout::Label &label = layout.labels[i];
        EXPECT_EQ(label.bar, i * every);
        EXPECT_TRUE(area.contains(label.place)) << label.bar;
        EXPECT_GE(label.place.top(), layout.plot.bottom()) << label.bar;
        EXPECT_NEAR(label.place.center().x(), layout.bars[label.bar].center().x(), 0.01) << label.bar;
        if (i > 0) {
            EXPECT_GT(label.place.left(), layout.labels[i - 1].place.right()) << label.bar;
        }
    }
    EXPECT_GE(layout.labels.size(), GetParam().fewest);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, BarChartLabels,
    testing::Values(LabelFitCase{"a_week_wide", ChartBars::Unit::Day, 7, 12, 7},
                    LabelFitCase{"a_month_in_nine", ChartBars::Unit::Day, 31, 9, 5},
                    LabelFitCase{"a_month_narrow", ChartBars::Unit::Day, 31, 5, 3},
                    LabelFitCase{"a_month_wide", ChartBars::Unit::Day, 31, 36, 31},
                    LabelFitCase{"months_of_six_years", ChartBars::Unit::Month, 72, 10, 4},
                    LabelFitCase{"one_bar_too_narrow_for_its_label", ChartBars::Unit::Day, 1, 1, 1}),
    [](const testing::TestParamInfo<LabelFitCase> &info) { return std::string(info.param.name); });

// Going wide, narrow and wide again shows that labels dropped at a small width come back.
TEST(BarChartWidget, LabelsAsManyBarsAsItsWidthNowHolds)
{
    BarChart chart;
    chart.setBars(barsOf(QList<qreal>(31, 1)));
    // Wide enough for a label a day in any font, and too narrow for one.
    chart.resize(2800, 300);
    EXPECT_EQ(chart.chartLayout().labels.size(), 31);
    chart.resize(400, 300);
    const qsizetype narrow = chart.chartLayout().labels.size();
    EXPECT_LT(narrow, 31);
    EXPECT_GE(narrow, 2);
    chart.resize(2800, 300);
    EXPECT_EQ(chart.chartLayout().labels.size(), 31);
}

TEST(BarChartWidget, PaintsItsBarsWhereItsLayoutPutsThem)
{
    BarChart chart;
    chart.setBars(barsOf({4, 0, 8}));
    chart.resize(640, 320);
    const QImage image = chart.grab().toImage();
    // Layout points are read as pixels of the image, which fits a device pixel ratio of 1.
    const BarChartLayout layout = chart.chartLayout();
    ASSERT_EQ(layout.bars.size(), 3);
    const QColor bar = image.pixelColor(layout.bars[2].center().toPoint());
    EXPECT_EQ(image.pixelColor(layout.bars[0].center().toPoint()), bar);
    // Three places must differ from the bar colour: half way up over the zero bar, just under the
    // plot's top over the bar of 4, which reaches only half of 8, and the gap between two bars
    // just above the axis.
    EXPECT_NE(bar, image.pixelColor(QPointF(layout.bars[1].center().x(), layout.plot.center().y()).toPoint()));
    EXPECT_NE(bar, image.pixelColor(QPointF(layout.bars[0].center().x(), layout.plot.top() + 2).toPoint()));
    EXPECT_NE(bar, image.pixelColor(QPointF((layout.bars[0].right() + layout.bars[1].left()) / 2,
                                            layout.plot.bottom() - 2).toPoint()));
}

} // namespace
