// The sums behind the sales charts and the rules that draw them, against a real account set.
#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "reports/sales_chart_data.h"
#include "temp_program_folder.h"
#include "ui/curve_chart.h"

#include <gtest/gtest.h>

namespace mireva {
namespace {

class ChartData : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeAccountSetFromTemplate(path));
        ASSERT_TRUE(db.open(path));
    }

    void sell(const char *storedDate, double amount, double profit)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 销售明细 (销售额, 利润, 销售日期) "
                                              "VALUES (?, ?, ?)"),
                               {amount, profit, storedDate}));
    }

    // Every point but the listed ones (index -> sales, profit) is 0.
    static void expectPoints(const QList<ChartPoint> &points, int count,
                             const std::map<int, std::pair<double, double>> &set)
    {
        ASSERT_EQ(points.size(), count);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "point " << i);
            const auto it = set.find(i);
            EXPECT_DOUBLE_EQ(points[i].sales, it == set.end() ? 0 : it->second.first);
            EXPECT_DOUBLE_EQ(points[i].profit, it == set.end() ? 0 : it->second.second);
        }
    }

    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("图表.mdb"));
    db::Connection db;
};

TEST_F(ChartData, NoSalesGiveZerosAndTheEmptyMaximum)
{
    expectPoints(MonthlySales(db, 2012), 12, {});
    expectPoints(DailySales(db, 2012, 2), 31, {});

    CurveChart chart;
    chart.setPointLabels(QStringList(12, QStringLiteral("月")));
    chart.setSeriesNames({"销售金额", "销售利润"});
    chart.setYAxisMax(5000); // left from an earlier draw
    DrawChartPoints(chart, MonthlySales(db, 2012));
    EXPECT_EQ(chart.yAxisMax(), 100);
}

// The bounds are whole days in the stored form: the first and the last day of a month count, with
// or without a time of day, and October does not fall into January.
TEST_F(ChartData, FirstAndLastDayOfTheMonth)
{
    sell("2012-03-01 00:00:00", 100, 20);
    sell("2012-03-31 18:45:00", 250.5, 40);
    sell("2012-03-31 00:00:00", 1, -3); // a return on the same day
    sell("2012-02-29 23:59:59", 7, 1);
    sell("2012-04-01 00:00:00", 9, 2);
    sell("2012-10-05 00:00:00", 30, 6);
    sell("2012-12-31 23:00:00", 11, 4);
    sell("2011-12-31 23:59:59", 500, 50);
    sell("2013-01-01 00:00:00", 600, 60);

    expectPoints(MonthlySales(db, 2012), 12,
                 {{1, {7, 1}}, {2, {351.5, 57}}, {3, {9, 2}}, {9, {30, 6}}, {11, {11, 4}}});
    expectPoints(DailySales(db, 2012, 3), 31, {{0, {100, 20}}, {30, {251.5, 37}}});
    expectPoints(DailySales(db, 2012, 1), 31, {});
    expectPoints(DailySales(db, 2012, 10), 31, {{4, {30, 6}}});
}

// February has 29 points in a leap year and 28 in a common one; the days after are 0.
TEST_F(ChartData, FebruaryOfLeapAndCommonYears)
{
    sell("2012-02-28 00:00:00", 5, 1);
    sell("2012-02-29 12:00:00", 8, 2);
    sell("2012-03-01 00:00:00", 99, 9);
    sell("2011-02-28 09:00:00", 6, 3);
    sell("2011-03-01 00:00:00", 77, 7);

    expectPoints(DailySales(db, 2012, 2), 31, {{27, {5, 1}}, {28, {8, 2}}});
    expectPoints(DailySales(db, 2011, 2), 31, {{27, {6, 3}}});
}

TEST(ChartRules, AxisMaximum)
{
    const struct {
        int maximum;
        double value;
        int expected;
    } cases[] = {
        {100, 0, 100},
        {100, 100, 100},
        {100, 100.00000005, 100}, // within the tolerance: not above
        {100, 100.5, 101},        // rounded up, never cut
        {100, 1578.90, 1579},
        {100, 150.00000001, 150}, // a whole number within the tolerance stays
        {1579, 200, 1579},        // never lowered
        {100, -250, 100},         // negative profit never lowers it
        {0, 0.2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximum << " " << c.value);
        EXPECT_EQ(RaiseAxisMaximum(c.maximum, c.value), c.expected);
    }
}

TEST(ChartRules, DrawRaisesTheMaximumToTheHighestValueOfEitherSeries)
{
    CurveChart chart;
    chart.setPointLabels({"1", "2", "3"});
    chart.setSeriesNames({"销售金额", "销售利润"});
    DrawChartPoints(chart, {{10, -4}, {1578.9, 300}, {20, 1600.2}});
    EXPECT_EQ(chart.yAxisMax(), 1601);
    EXPECT_EQ(chart.value(0, 1), 1578.9);
    EXPECT_EQ(chart.value(1, 0), -4);
    EXPECT_EQ(chart.value(1, 2), 1600.2);
}

TEST(ChartRules, YearsRunFrom2010ToTheYearAfterThisOne)
{
    EXPECT_EQ(ChartYears(2010), QList<int>({2010, 2011}));
    EXPECT_EQ(ChartYears(2020).size(), 12);
    EXPECT_EQ(ChartYears(2020).back(), 2021);
    const QList<int> years = ChartYears(2026);
    EXPECT_EQ(years.front(), 2010);
    EXPECT_EQ(years.back(), 2027);
    EXPECT_EQ(years.size(), 18);
}

} // namespace
} // namespace mireva
