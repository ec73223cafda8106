#include "ui/curve_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

namespace mireva {
namespace {

QValueAxis *yAxis(CurveChart &c)
{
    return qobject_cast<QValueAxis *>(c.chart()->axes(Qt::Vertical).value(0));
}

QList<QLineSeries *> lines(CurveChart &c)
{
    QList<QLineSeries *> result;
    for (QAbstractSeries *s : c.chart()->series())
        result.append(qobject_cast<QLineSeries *>(s));
    return result;
}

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
        EXPECT_TRUE(s->pointLabelsVisible());
        EXPECT_EQ(s->pointLabelsFormat(), "@yPoint");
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
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(c->value(s, p), s == 1 && p == 2 ? 12.5 : 0);

    // New point labels start every point again at 0.
    c->setPointLabels({"1日", "2日"});
    EXPECT_EQ(c->value(1, 2), 0);
    EXPECT_EQ(lines(*c)[1]->count(), 2);
}

// The Y axis runs from 0 to the maximum; a negative value lowers the bottom, never the top.
TEST(CurveChart, YAxisRange)
{
    std::unique_ptr<CurveChart> c(threePointChart());
    EXPECT_EQ(c->yAxisMax(), 100);
    EXPECT_EQ(yAxis(*c)->min(), 0);
    EXPECT_EQ(yAxis(*c)->max(), 100);
    c->setYAxisMax(1579);
    EXPECT_EQ(yAxis(*c)->max(), 1579);
    c->setCurrentSeries(1);
    c->setPointValue(-12.5);
    EXPECT_EQ(yAxis(*c)->min(), -13);
    EXPECT_EQ(yAxis(*c)->max(), 1579);
    EXPECT_EQ(c->yAxisMax(), 1579);
    c->setPointValue(0);
    c->setYAxisMax(100);
    EXPECT_EQ(yAxis(*c)->min(), 0);
}

} // namespace
} // namespace mireva
