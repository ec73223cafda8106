// Plain rules of the sales: numbers of the day, the amount-owed convention, lot allocation and
// the periods of the sales list.
#include "sales/sale_allocation.h"
#include "sales/sale_debt.h"
#include "sales/sales_number.h"
#include "sales/sales_ranges.h"

#include "qt_print.h"

#include <gtest/gtest.h>

namespace mireva {
inline void PrintTo(const DateRange &range, std::ostream *os)
{
    *os << range.start.toString(Qt::ISODate).toStdString() << ".."
        << range.end.toString(Qt::ISODate).toStdString();
}
} // namespace mireva

using namespace mireva;

namespace {

TEST(SalesNumber, RunningNumberFollowsTheDaysLargest)
{
    const struct {
        const char *largest;
        std::optional<QString> next;
    } cases[] = {
        {"", QStringLiteral("0001")},     {"0001", QStringLiteral("0002")},
        {"0009", QStringLiteral("0010")}, {"0099", QStringLiteral("0100")},
        {"0999", QStringLiteral("1000")}, {"9998", QStringLiteral("9999")},
        {"9999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextRunningNumber(QString::fromLatin1(c.largest)), c.next) << c.largest;
}

TEST(SalesNumber, DatePrefixHasEightDigits)
{
    EXPECT_EQ(SalesDatePrefix(QDate(2012, 1, 5)), QStringLiteral("20120105"));
    EXPECT_EQ(SalesDatePrefix(QDate(2012, 12, 31)), QStringLiteral("20121231"));
    EXPECT_EQ(SalesDatePrefix(QDate(2013, 10, 9)), QStringLiteral("20131009"));
}

TEST(SaleDebt, LastRowCarriesTheAmountOthersTheMark)
{
    EXPECT_EQ(saleRowDebt(true, 20), 20);
    EXPECT_EQ(saleRowDebt(false, 20), -1);
    EXPECT_EQ(saleRowDebt(true, 0), 0);
    EXPECT_EQ(saleRowDebt(false, 0), 0);
    EXPECT_EQ(saleRowDebt(false, 5e-8), 0) << "within the tolerance there is no debt";
    EXPECT_EQ(saleAmountOwed({-1, -1, 35.5}), 35.5);
    EXPECT_EQ(saleAmountOwed({0, 0}), 0);
    EXPECT_EQ(saleAmountOwed({-1}), 0);
    EXPECT_EQ(clampDebtToAmount(120, 100), 100);
    EXPECT_EQ(clampDebtToAmount(-5, 100), 0);
    EXPECT_EQ(clampDebtToAmount(30, 100), 30);
}

struct ExpectedRow {
    int lot;
    double quantity, amount, profit, debt;
};
struct ExpectedUpdate {
    qint64 id;
    double sold, saleAmount, stock, stockAmount;
};

TEST(SaleAllocation, LotsQuantityAndDebtGiveRowsAndLotUpdates)
{
    // id, 进货价, 销售量, 销售金额, 库存量
    const StoredLot older{1, 10, 7, 140, 3};
    const StoredLot newer{2, 12, 0, 0, 10};
    const StoredLot empty{3, 9, 5, 100, 0};
    const StoredLot negative{4, 9, 6, 120, -2};
    const StoredLot half{5, 4, 0, 0, 2.5};
    const struct {
        const char *what;
        QList<StoredLot> lots;
        double quantity, price, debt;
        QList<ExpectedRow> rows;
        QList<ExpectedUpdate> updates;
    } cases[] = {
        {"over two lots with a debt",
         {older, newer},
         5,
         20,
         20,
         {{0, 3, 60, 30, -1}, {1, 2, 40, 16, 20}},
         {{1, 10, 200, 0, 0}, {2, 2, 40, 8, 96}}},
        {"over two lots without a debt",
         {older, newer},
         5,
         20,
         0,
         {{0, 3, 60, 30, 0}, {1, 2, 40, 16, 0}},
         {{1, 10, 200, 0, 0}, {2, 2, 40, 8, 96}}},
        {"the first lot exactly",
         {older, newer},
         3,
         20,
         15,
         {{0, 3, 60, 30, 15}},
         {{1, 10, 200, 0, 0}}},
        {"lots without stock passed over",
         {empty, negative, newer},
         4,
         11,
         0,
         {{2, 4, 44, -4, 0}},
         {{2, 4, 44, 6, 72}}},
        {"a fractional lot gives what it has",
         {half, newer},
         3,
         10,
         6,
         {{0, 2.5, 25, 15, -1}, {1, 0.5, 5, -1, 6}},
         {{5, 2.5, 25, 0, 0}, {2, 0.5, 5, 9.5, 114}}},
        {"not covered", {older, empty}, 5, 20, 0, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SaleAllocation plan = allocateSale(c.lots, c.quantity, c.price, c.debt);
        EXPECT_EQ(plan.covered, !c.rows.isEmpty());
        ASSERT_EQ(plan.rows.size(), c.rows.size());
        ASSERT_EQ(plan.updates.size(), c.updates.size());
        for (int i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(plan.rows[i].lot, c.rows[i].lot) << i;
            EXPECT_DOUBLE_EQ(plan.rows[i].quantity, c.rows[i].quantity) << i;
            EXPECT_DOUBLE_EQ(plan.rows[i].amount, c.rows[i].amount) << i;
            EXPECT_DOUBLE_EQ(plan.rows[i].profit, c.rows[i].profit) << i;
            EXPECT_DOUBLE_EQ(plan.rows[i].debt, c.rows[i].debt) << i;
            EXPECT_EQ(plan.updates[i].id, c.updates[i].id) << i;
            EXPECT_DOUBLE_EQ(plan.updates[i].soldQuantity, c.updates[i].sold) << i;
            EXPECT_DOUBLE_EQ(plan.updates[i].saleAmount, c.updates[i].saleAmount) << i;
            EXPECT_DOUBLE_EQ(plan.updates[i].stockQuantity, c.updates[i].stock) << i;
            EXPECT_DOUBLE_EQ(plan.updates[i].stockAmount, c.updates[i].stockAmount) << i;
        }
    }
}

TEST(SalesRanges, EachTabAcrossMonthsAndYears)
{
    const auto d = [](int y, int m, int day) { return QDate(y, m, day); };
    const DateRange search{d(2011, 5, 1), d(2011, 6, 30)};
    const struct {
        QDate operationDate;
        int tab;
        std::optional<DateRange> range;
    } cases[] = {
        // Mid-month.
        {d(2012, 10, 15), kSalesToday, DateRange{d(2012, 10, 15), d(2012, 10, 15)}},
        {d(2012, 10, 15), kSalesYesterday, DateRange{d(2012, 10, 14), d(2012, 10, 14)}},
        {d(2012, 10, 15), kSalesThisMonth, DateRange{d(2012, 10, 1), d(2012, 10, 31)}},
        {d(2012, 10, 15), kSalesLastMonth, DateRange{d(2012, 9, 1), d(2012, 9, 30)}},
        {d(2012, 10, 15), kSalesOneMonth, DateRange{d(2012, 9, 15), d(2012, 10, 16)}},
        {d(2012, 10, 15), kSalesThisYear, DateRange{d(2012, 1, 1), d(2012, 12, 31)}},
        {d(2012, 10, 15), kSalesAll, std::nullopt},
        // January: the previous month and yesterday lie in the previous year.
        {d(2012, 1, 1), kSalesToday, DateRange{d(2012, 1, 1), d(2012, 1, 1)}},
        {d(2012, 1, 1), kSalesYesterday, DateRange{d(2011, 12, 31), d(2011, 12, 31)}},
        {d(2012, 1, 20), kSalesThisMonth, DateRange{d(2012, 1, 1), d(2012, 1, 31)}},
        {d(2012, 1, 20), kSalesLastMonth, DateRange{d(2011, 12, 1), d(2011, 12, 31)}},
        {d(2012, 1, 20), kSalesOneMonth, DateRange{d(2011, 12, 21), d(2012, 1, 21)}},
        {d(2012, 1, 31), kSalesThisYear, DateRange{d(2012, 1, 1), d(2012, 12, 31)}},
        // February of a leap year.
        {d(2012, 2, 10), kSalesThisMonth, DateRange{d(2012, 2, 1), d(2012, 2, 29)}},
        {d(2012, 2, 29), kSalesLastMonth, DateRange{d(2012, 1, 1), d(2012, 1, 31)}},
        {d(2012, 2, 29), kSalesOneMonth, DateRange{d(2012, 1, 30), d(2012, 3, 1)}},
        {d(2012, 3, 31), kSalesLastMonth, DateRange{d(2012, 2, 1), d(2012, 2, 29)}},
        {d(2012, 3, 1), kSalesYesterday, DateRange{d(2012, 2, 29), d(2012, 2, 29)}},
        // February of a common year.
        {d(2013, 2, 10), kSalesThisMonth, DateRange{d(2013, 2, 1), d(2013, 2, 28)}},
        {d(2013, 2, 28), kSalesOneMonth, DateRange{d(2013, 1, 29), d(2013, 3, 1)}},
        {d(2013, 3, 31), kSalesLastMonth, DateRange{d(2013, 2, 1), d(2013, 2, 28)}},
        {d(2013, 3, 1), kSalesYesterday, DateRange{d(2013, 2, 28), d(2013, 2, 28)}},
        // The search tab takes the date boxes' range.
        {d(2012, 10, 15), kSalesSearch, search},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(salesDateRange(c.tab, c.operationDate, search), c.range)
            << c.operationDate.toString(Qt::ISODate).toStdString() << " tab " << c.tab;
    }
    EXPECT_EQ(salesDateRange(kSalesSearch, d(2012, 10, 15), std::nullopt), std::nullopt);
    const DateRange month = *salesDateRange(kSalesOneMonth, d(2012, 10, 15), std::nullopt);
    EXPECT_EQ(month.start.daysTo(month.end) + 1, 32) << "32 calendar dates";
}

} // namespace
