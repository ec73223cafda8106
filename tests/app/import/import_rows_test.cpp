// The import's mapping of one grid row to a lot, and the dropping of rows without a code.
#include "accounts/account_set_files.h"
#include "grid/grid.h"
#include "peak_resident.h"
#include "qt_print.h"
#include "stock/import_rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include <variant>
#include <vector>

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

TEST(ImportRows, TheFirstRowWithANegativeQuantityIsFound)
{
    struct Case {
        const char *name;
        std::vector<CellValue> quantities; // of rows 2, 3, ...
        int expected;
    };
    const Case cases[] = {
        {"none", {2.0, 0.0, {}, "3个"}, -1},
        {"above minus one is cut to zero, then made one", {-0.9, 1.0}, -1},
        {"minus one", {1.0, -1.0}, 3},
        {"first of several", {5.0, -2.7, -4.0}, 3},
        {"as text", {"-3"}, 2},
        {"far below", {1.0, 1.0, 1.0, -1e300}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        grid.ColumnSetCount(16);
        grid.RowSetCount(kFirstImportRow + int(c.quantities.size()));
        for (std::size_t i = 0; i < c.quantities.size(); ++i)
            put(grid, kFirstImportRow + int(i), 6, c.quantities[i]);
        EXPECT_EQ(firstNegativeQuantityRow(grid), c.expected);
    }
}

TEST(ImportRows, TheNegativeQuantityMessageNamesTheRowAsTheGridShowsIt)
{
    Grid grid;
    grid.ColumnSetCount(16);
    grid.RowSetCount(4);
    grid.CellSetValue(3, 0, QStringLiteral("7"));
    EXPECT_EQ(negativeQuantityMessage(grid, 3),
              "第7行的进货量小于0，请改正后再导入！没有导入任何库存记录。");
    EXPECT_EQ(negativeQuantityMessage(grid, 2),
              "第2行的进货量小于0，请改正后再导入！没有导入任何库存记录。");
}

TEST(ImportRows, TheFirstRowWithANumberBeyondTheEntryBoundIsFound)
{
    struct Case {
        const char *name;
        int col;
        std::vector<CellValue> values; // of rows 2, 3, ... with a quantity of 1 unless col is 6
        int expected;
    };
    const Case cases[] = {
        {"largest price taken", 5, {9999999999999.99, 1.0}, -1},
        {"price at the bound", 5, {1.0, 1e13}, 3},
        {"price far beyond", 5, {1e20}, 2},
        {"negative price beyond", 5, {-1e13}, 2},
        {"price as text", 5, {"1e20"}, -1}, // a text reads as its leading number: 1
        {"sale price", 8, {2.0, 3.0, 1e15}, 4},
        {"quantity", 6, {5.0, 1e13}, 3},
        {"two rows within, whose sum is not", 5, {6e12, 6e12}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        grid.ColumnSetCount(16);
        grid.RowSetCount(kFirstImportRow + int(c.values.size()));
        for (std::size_t i = 0; i < c.values.size(); ++i)
            put(grid, kFirstImportRow + int(i), c.col, c.values[i]);
        EXPECT_EQ(firstTooLargeNumberRow(grid), c.expected);
    }

    // Within the bound each, beyond it together: the purchase amount is price times quantity.
    Grid grid;
    grid.ColumnSetCount(16);
    grid.RowSetCount(kFirstImportRow + 1);
    put(grid, kFirstImportRow, 5, 5e12);
    put(grid, kFirstImportRow, 6, 3.0);
    EXPECT_EQ(firstTooLargeNumberRow(grid), kFirstImportRow);
    grid.CellSetValue(kFirstImportRow, 0, QStringLiteral("9"));
    EXPECT_EQ(tooLargeNumberRowMessage(grid, kFirstImportRow),
              "第9行的数值太大：金额、单价和数量都不能超过13位整数！没有导入任何库存记录。");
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

TEST(ImportRows, RowsMovedUpKeepSharingTheirTexts)
{
    // Rows 3 to 1502 show one long remark, held once; row 2 has no code, so they all move.
    Grid grid;
    grid.ColumnSetCount(16);
    grid.RowSetCount(1503);
    const QString remark(32767, u'备');
    grid.CellSetValue(3, 15, remark);
    for (int r = 3; r < 1503; ++r) {
        grid.CellSetValue(r, 1, QStringLiteral("C%1").arg(r));
        ASSERT_TRUE(grid.model().shareText(r, 15, 3, 15));
    }
    const PeakResident peak;
    dropRowsWithoutCode(grid);
    EXPECT_LT(peak.rise(), qint64(24) << 20) << "copies of the remark would take 98 MB";
    ASSERT_EQ(grid.RowGetCount(), 1502);
    EXPECT_EQ(grid.CellGetValue(2, 1), "C3");
    EXPECT_EQ(grid.CellGetValue(1501, 1), "C1502");
    for (int r : {2, 800, 1501})
        EXPECT_EQ(grid.CellGetValue(r, 15), remark) << r;
}

// The write of the rows stores, column for column and byte for byte, what the entry of each
// row's lot as importedLot() gives it stores: numbers go in as the texts they show would.
TEST(ImportRows, TheWriteStoresWhatTheRowsLotsStore)
{
    const CellValue rows[][16] = {
        {{},
         "A-1",
         "饮料",
         "矿泉水 550ml",
         "瓶",
         1.25,
         24.0,
         {},
         1.5,
         {},
         {},
         {},
         {},
         "2012-10-01",
         "城南批发部",
         "备注"},
        {{},
         6901234567890.0,
         12.0,
         "名称",
         {},
         0.1 + 0.2,
         2.7,
         {},
         1.0 / 3,
         {},
         {},
         {},
         {},
         "2012-10-01 08:30:00",
         {},
         {}},
        {{},
         "B",
         {},
         {},
         {},
         "3.5元",
         "3个",
         {},
         123456789.123456789,
         {},
         {},
         {},
         {},
         41183.0,
         "😀",
         "x"},
        {{},
         "C",
         "c",
         "n",
         "u",
         9999999999999.99,
         -0.4,
         {},
         1e-5,
         {},
         {},
         {},
         {},
         "不是日期",
         "s",
         "r"},
        {{},
         "D",
         "c",
         "n",
         "u",
         0.000123456789012345,
         1e300,
         {},
         12345678901234.56,
         {},
         {},
         {},
         {},
         "2011-02-29",
         "s",
         "r"},
    };
    Grid grid;
    grid.ColumnSetCount(16);
    grid.RowSetCount(kFirstImportRow + int(std::size(rows)));
    for (int r = 0; r < int(std::size(rows)); ++r)
        for (int c = 1; c < 16; ++c)
            put(grid, kFirstImportRow + r, c, rows[r][c]);

    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("导入.mdb"));
    const QString entered = dir.filePath(QStringLiteral("录入.mdb"));
    ASSERT_TRUE(writeAccountSetFromTemplate(written) && writeAccountSetFromTemplate(entered));
    db::Connection byImport(written), byEntry(entered);
    ASSERT_EQ(importLots(byImport, grid), int(std::size(rows)));
    for (int r = kFirstImportRow; r < grid.RowGetCount(); ++r)
        ASSERT_TRUE(insertLot(byEntry, importedLot(grid, r)));

    const QString columns[] = {"ID",     "名称",     "类别",   "编码",    "单位",     "进货量",
                               "进货价", "进货金额", "销售价", "库存量",  "库存金额", "供货商",
                               "备注",   "进货日期", "销售量", "销售金额"};
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("typeof(%1), %1").arg(c);
    const QString sql = QStringLiteral("SELECT %1 FROM 库存 ORDER BY ID").arg(parts.join(u", "));
    db::RecordSet a = byImport.query(sql), b = byEntry.query(sql);
    ASSERT_EQ(a.recordCount(), int(std::size(rows)));
    ASSERT_EQ(b.recordCount(), a.recordCount());
    for (int r = 0; r < a.recordCount(); ++r, a.next(), b.next()) {
        for (int c = 0; c < int(std::size(columns)); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(r).arg(columns[c]).toStdString());
            ASSERT_EQ(a.text(2 * c), b.text(2 * c));
            const double x = a.number(2 * c + 1), y = b.number(2 * c + 1);
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << x << " and " << y;
            EXPECT_EQ(a.text(2 * c + 1), b.text(2 * c + 1));
        }
    }
}

} // namespace
