// The import's mapping of one grid row to a lot, and the dropping of rows without a code.
#include "grid/grid.h"
#include "qt_print.h"
#include "stock/import_rows.h"

#include <gtest/gtest.h>

#include <variant>

using namespace mireva;

namespace {

using CellValue = std::variant<std::monostate, const char *, double>;

void put(Grid &grid, int row, int col, const CellValue &value)
{
    if (const auto *text = std::get_if<const char *>(&value))
        grid.CellSetValue(row, col, QString::fromUtf8(*text));
    else if (const auto *number = std::get_if<double>(&value))
        grid.CellSetValueEx(row, col, *number);
}

TEST(ImportRows, TextRuleNumbersAndTheWholeQuantity)
{
    struct Case {
        const char *name;
        int col;
        CellValue cell;
        const char *expected; // the field the column feeds
    };
    const Case cases[] = {
        {"code as text", 1, "A-7", "A-7"},
        {"code as number", 1, 1001.0, "1001"},
        {"unit as number", 4, 12.0, "12"},
        {"empty remark", 15, {}, "0"},
        {"empty supplier", 14, {}, "0"},
        {"price", 5, 1.25, "1.25"},
        {"price as text", 5, "3.5元", "3.5"},
        {"missing price", 5, {}, "0"},
        {"quantity cut", 6, 2.7, "2"},
        {"negative quantity cut toward zero", 6, -2.7, "-2"},
        {"quantity zero", 6, 0.0, "1"},
        {"quantity below one", 6, 0.4, "1"},
        {"quantity empty", 6, {}, "1"},
        {"quantity as text", 6, "3个", "3"},
        {"quantity beyond a whole number", 6, 1e300, "9223372036854775807"},
        {"negative quantity beyond a whole number", 6, -1e300, "-9223372036854775808"},
        {"sale price", 8, 9.0, "9"},
        {"date", 13, "2012-10-01", "2012-10-01"},
        {"date with time", 13, "2012-10-01 08:30:00", "2012-10-01"},
        {"no date", 13, "不是日期", ""},
        {"date as a number", 13, 41183.0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        grid.ColumnSetCount(16);
        grid.RowSetCount(3);
        put(grid, 2, c.col, c.cell);
        const StockEntryInput lot = importedLot(grid, 2);
        const QString fields[16] = {QString(),
                                    lot.code,
                                    lot.category,
                                    lot.name,
                                    lot.unit,
                                    lot.purchasePrice,
                                    lot.quantity,
                                    QString(),
                                    lot.salePrice,
                                    {},
                                    {},
                                    {},
                                    {},
                                    lot.purchaseDate.toString(Qt::ISODate),
                                    lot.supplier,
                                    lot.remark};
        EXPECT_EQ(fields[c.col], QString::fromUtf8(c.expected));
    }
}

TEST(ImportRows, RowsWithoutCodeLeaveTheOthersInOrder)
{
    Grid grid;
    grid.ColumnSetCount(3);
    grid.RowSetCount(8);
    const CellValue codes[8] = {{}, "标题", {}, "a", {}, 5.0, "b", {}};
    for (int r = 0; r < 8; ++r) {
        grid.CellSetValue(r, 0, QString::number(r));
        put(grid, r, 1, codes[r]);
        grid.CellSetValueEx(r, 2, r * 10.0);
    }
    dropRowsWithoutCode(grid);
    ASSERT_EQ(grid.RowGetCount(), 5);
    const char *kept[5][3] = {
        {"0", "", "0"}, {"1", "标题", "10"}, {"3", "a", "30"}, {"5", "5", "50"}, {"6", "b", "60"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.CellGetValue(r, c), QString::fromUtf8(kept[r][c])) << r << "," << c;
    EXPECT_DOUBLE_EQ(grid.CellGetValueEx(3, 1), 5);
}

} // namespace
