/*
 * Checks the helpers that fill a list grid, which share one row order: caption, records, totals.
 */
#include "lists/list_cells.h"

#include "grid/grid.h"

#include <gtest/gtest.h>

using namespace mireva;

TEST(ListCells, MoneyTextHasTheYuanSignAndTwoDecimals)
{
    EXPECT_EQ(moneyText(12.5), QStringLiteral("￥12.50"));
    EXPECT_EQ(moneyText(-3), QStringLiteral("￥-3.00"));
    // 0.125 is exact in binary, so this is a true tie and pins rounding away from zero; rounding
    // to even would give 0.12.
    EXPECT_EQ(moneyText(0.125), QStringLiteral("￥0.13"));
}

TEST(ListCells, RecordRowsExcludeCaptionTotalsAndNoFocus)
{
    Grid grid;
    grid.ColumnSetCount(3);
    resetListRows(grid, 0);
    EXPECT_FALSE(listHasRecords(grid));
    EXPECT_FALSE(isRecordRow(grid, 1)) << "the totals row of an empty list";

    resetListRows(grid, 3); // caption, 3 records, totals
    ASSERT_EQ(grid.RowGetCount(), 5);
    // Row 5 lies one past the end and -1 before the start; both must give false.
    const struct {
        int row;
        bool record;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {3, true}, {4, false}, {5, false}};
    for (const auto &c : cases)
        EXPECT_EQ(isRecordRow(grid, c.row), c.record) << c.row;
}

TEST(ListCells, FillStartsFromCleanRowsAndTotalsGoToTheLastRow)
{
    Grid grid;
    grid.ColumnSetCount(3);
    resetListRows(grid, 2);
    setAmountCell(grid, 1, 1, 1234.5);
    EXPECT_EQ(grid.CellGetValue(1, 1), "1234.50");
    EXPECT_DOUBLE_EQ(grid.CellGetValueEx(1, 1), 1234.5);

    resetListRows(grid, 1);
    writeTotalsCaption(grid);
    // One record puts the totals in row 2, below the caption and row 1.
    writeMoneyTotal(grid, 2, 7.1);
    EXPECT_EQ(grid.CellGetValue(1, 1), "") << "a refill leaves no old values behind";
    EXPECT_EQ(grid.CellGetValue(2, 0), "合计：");
    EXPECT_EQ(grid.CellGetValue(2, 2), "￥7.10");
}
