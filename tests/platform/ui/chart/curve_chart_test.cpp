/*
 * Drives CurveChart through its setters and reads the result back from the Qt chart inside it.
 * Values are written through a cursor: setCurrentSeries and setCurrentPoint choose the cell that
 * setPointValue fills, so a test must set both before it writes. The last test draws whole charts,
 * saves a picture of each and compares the placed value labels with the texts, the plot area and
 * each other.
 */
#include "ui/curve_chart.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace mireva {
namespace {

// The first vertical axis of the chart. With no such axis, value(0) and the cast both give null,
// so the callers, which dereference it directly, depend on the chart having one.
QValueAxis *yAxis(CurveChart &c)
{
    return qobject_cast<QValueAxis *>(c.chart()->axes(Qt::Vertical).value(0));
}

// Keeps the order of the chart's own series list, which lets the tests use a series number as an
// index here. A series of another type would appear as a null entry.
QList<QLineSeries *> lines(CurveChart &c)
{
    QList<QLineSeries *> result;
    for (QAbstractSeries *s : c.chart()->series())
        result.append(qobject_cast<QLineSeries *>(s));
    return result;
}

// The caller owns the chart; the tests put it in a unique_ptr at once. Its two series and three
// points set the valid indexes: series 0 to 1, points 0 to 2.
CurveChart *threePointChart()
{
    auto *c = new CurveChart;
    c->setPointLabels({"1月", "2月", "3月"});
    c->setSeriesNames({"销售金额", "销售利润"});
    return c;
}

TEST(CurveChart, LayoutReachesTheQtChart)
{
    std::unique_ptr<CurveChart> c(threePointChart());
    c->setXAxisTitle("月份");
    c->setYAxisTitle("元");
    c->setChartTitle("月销售统计");
    c->setValueLabel("${v}");

    auto *x = qobject_cast<QCategoryAxis *>(c->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categoriesLabels(), QStringList({"1月", "2月", "3月"}));
    EXPECT_EQ(x->titleText(), "月份");
    EXPECT_EQ(yAxis(*c)->titleText(), "元");
    EXPECT_EQ(c->chart()->title(), "月销售统计");
    ASSERT_EQ(lines(*c).size(), 2);
    EXPECT_EQ(lines(*c)[0]->name(), "销售金额");
    EXPECT_EQ(lines(*c)[1]->name(), "销售利润");
    for (QLineSeries *s : lines(*c)) {
        EXPECT_EQ(s->count(), 3);
        EXPECT_FALSE(s->pointLabelsVisible()) << "the chart places the value labels itself";
    }
}

// Values go to the current point of the current series; indexes out of range write nothing.
TEST(CurveChart, WritesTheCurrentPointOfTheCurrentSeries)
{
    std::unique_ptr<CurveChart> c(threePointChart());
    c->setCurrentSeries(1);
    c->setCurrentPoint(2);
    c->setPointValue(12.5);
    EXPECT_EQ(c->pointValue(), 12.5);
    EXPECT_EQ(c->value(1, 2), 12.5);
    EXPECT_EQ(lines(*c)[1]->at(2), QPointF(2, 12.5));
    EXPECT_EQ(c->value(0, 2), 0);

    // Each pair has one index just outside its range, below 0 or one past the end, and the other
    // valid. The write of 99 must vanish and the read must give 0.
    const struct {
        int series, point;
    } outside[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 3}};
    for (const auto &o : outside) {
        SCOPED_TRACE(testing::Message() << o.series << "," << o.point);
        c->setCurrentSeries(o.series);
        c->setCurrentPoint(o.point);
        c->setPointValue(99);
        EXPECT_EQ(c->pointValue(), 0);
    }
    // All six cells are read again, so a stray 99 that landed in a neighbouring cell would be
    // noticed, as would a lost 12.5.
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(c->value(s, p), s == 1 && p == 2 ? 12.5 : 0);

    // New point labels start every point again at 0.
    c->setPointLabels({"1日", "2日"});
    EXPECT_EQ(c->value(1, 2), 0);
    EXPECT_EQ(lines(*c)[1]->count(), 2);
}

// The Y axis shows 0 (or the lowest value below it) to the maximum with round ticks; a negative
// value lowers the bottom, never the top.
TEST(CurveChart, YAxisRange)
{
    std::unique_ptr<CurveChart> c(threePointChart());
    // Fetches the axis anew for each comparison, so it holds even if a setter replaces the axis
    // object.
    const auto expectAxis = [&c](double min, double max, int ticks) {
        EXPECT_EQ(yAxis(*c)->min(), min);
        EXPECT_EQ(yAxis(*c)->max(), max);
        EXPECT_EQ(yAxis(*c)->tickCount(), ticks);
    };
    // The maximum starts at 100. A tenth of the span stays free above it, so the top must reach
    // 110; with steps of 20 that is 120, and 0 to 120 has 7 ticks.
    EXPECT_EQ(c->yAxisMax(), 100);
    expectAxis(0, 120, 7);
    // 1579 plus a tenth is 1736.9, which steps of 250 round up to 1750, giving 8 ticks.
    c->setYAxisMax(1579);
    expectAxis(0, 1750, 8);
    c->setCurrentSeries(1);
    // The bottom drops a whole step, to -250, for a value of only -12.5. That adds one tick, and
    // yAxisMax still returns the maximum as it was set, not the top of the axis.
    c->setPointValue(-12.5);
    expectAxis(-250, 1750, 9);
    EXPECT_EQ(c->yAxisMax(), 1579);
    // Clearing the negative value brings the bottom back to 0: the axis follows the values held
    // now, not the lowest one ever written.
    c->setPointValue(0);
    c->setYAxisMax(100);
    expectAxis(0, 120, 7);
    EXPECT_EQ(yAxis(*c)->labelFormat(), "%.0f");
}

// The label text of the values of the cases below.
QString shownText(double v)
{
    if (v == 0.1 + 0.2)
        return "0.3";
    // Values with more than two decimals are cut to the cent, so 1234567.891 reads 1234567.89. The
    // tolerance keeps floating-point noise from counting as extra decimals.
    if (std::abs(v - std::round(v * 100) / 100) > 1e-6)
        return QString::number(std::round(v * 100) / 100, 'f', 2);
    // The default format has six significant digits, just enough for the busy month's longest
    // values, such as 1579.75.
    return QString::number(v);
}

// Values drawn as the sales charts draw them: every value label readable, inside the plot (so
// clear of the title), none over another; a value both series have at a point is told once.
TEST(CurveChart, EveryValueLabelCanBeRead)
{
    const struct {
        const char *what;
        const char *grab;
        int points;
        std::function<double(int series, int point)> value;
    } cases[] = {
        {"the demo year: close values and a point at the axis maximum", "labels_demo_year.png", 12,
         [](int s, int p) {
             // Six months of data for a chart of twelve points; the test on p below keeps later
             // points from reading past the arrays and gives them 0.
             static const double sales[] = {0, 0, 40.5, 113, 75, 47.5};
             static const double profit[] = {0, 0, 13.7, 31, 19.8, 14.1};
             return p < 6 ? (s == 0 ? sales : profit)[p] : 0;
         }},
        {"a busy month: four-digit values on every day, the series close", "labels_busy_month.png",
         31, [](int s, int p) { return 1000 + p * 20.5 - s * 35.25; }},
        {"large sums to the cent", "labels_large.png", 12,
         [](int s, int p) { return s == 0 ? 1234567.891 * (p % 4) : 0.1 + 0.2; }},
        {"returns: negative profit", "labels_returns.png", 31,
         [](int s, int p) { return s == 0 ? (p % 3) * 38.0 : -12.0 * (p % 2); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CurveChart chart;
        QStringList labels;
        for (int p = 0; p < c.points; ++p)
            labels << QString::number(p + 1);
        chart.setPointLabels(labels);
        chart.setSeriesNames({"销售金额", "销售利润"});
        chart.setChartTitle("月销售统计");
        chart.setValueLabel("${v}");
        chart.resize(902, 416);
        chart.show();
        QStringList expected;
        // Starts at the chart's own default and only grows, to the next whole number above the
        // largest value so far. It is set before each value is written, so no value lies above the
        // axis maximum.
        int maximum = 100;
        for (int p = 0; p < c.points; ++p) {
            chart.setCurrentPoint(p);
            for (int s = 0; s < 2; ++s) {
                chart.setCurrentSeries(s);
                const double v = c.value(s, p);
                maximum = std::max(maximum, int(std::ceil(v)));
                chart.setYAxisMax(maximum);
                chart.setPointValue(v);
                // The expected texts are collected point by point and, within a point, series by
                // series, because the lists are compared in order. In the returns case the second
                // series starts at -12.0 * 0, a negative zero; it compares equal to the first
                // series' 0, so that point expects one label.
                if (s == 0 || v != c.value(0, p))
                    expected << shownText(v);
            }
        }
        // Lets the pending show and resize events run before the picture is taken and the label
        // places are read.
        QApplication::processEvents();
        // Saving a picture does not create folders, so the target folder is made first; one that
        // already exists is fine.
        QDir().mkpath(MIREVA_TEST_SCREENSHOT_DIR);
        EXPECT_TRUE(chart.grab().save(QStringLiteral(MIREVA_TEST_SCREENSHOT_DIR "/") + c.grab));
        const QList<CurveChart::ShownLabel> shown = chart.shownValueLabels();
        QStringList texts;
        for (const CurveChart::ShownLabel &label : shown)
            texts << label.text;
        EXPECT_EQ(texts, expected);
        const QRectF area = chart.valueLabelArea();
        ASSERT_FALSE(area.isEmpty());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(area.contains(shown[i].place)) << shown[i].text.toStdString();
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(shown[i].place.intersects(shown[j].place))
                    << shown[i].text.toStdString() << " over " << shown[j].text.toStdString();
        }
    }
}

} // namespace
} // namespace mireva
