/*
 * Gives report tests a new account set with a logged-in user, a way to insert lots, and grid rows
 * or columns as text. SetUp creates the file by logging in, then opens db on it, and installs the
 * scripted dialogs last. TearDown removes them and fails the test if an unexpected dialog turned
 * up.
 */
#include "report_fixture.h"

#include "accounts/account_set_files.h"
#include "program/program_state.h"
#include "test_login.h"

using namespace mireva;

void ReportTest::SetUp()
{
    accountSet = folder.filePath(QStringLiteral("店.mdb"));
    ASSERT_TRUE(
        test::logInOnNewAccountSet(accountSet, QStringLiteral("超级管理员"), QDate(2012, 3, 15)));
    ASSERT_TRUE(db.open(accountSet));
    scoped = std::make_unique<ScopedDialogs>(dialogs);
}

void ReportTest::TearDown()
{
    scoped.reset();
    EXPECT_FALSE(dialogs.hasUnexpected());
}

namespace {

db::Value orNull(const std::optional<QString> &text)
{
    // An unset text is stored as Null, which differs from an empty string.
    return text ? db::Value(*text) : db::Value();
}

} // namespace

qint64 ReportTest::addLot(const Lot &lot)
{
    // Amounts are worked out here: 10 bought at 2.5 and 4 sold at 3.5 store 25, 14 and a stock of
    // 6 worth 15. A given stockAmount replaces the last.
    const double stock = lot.purchased - lot.sold;
    const bool ok = db.execute(
        "INSERT INTO 库存 (类别, 编码, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, 销售量, "
        "销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {orNull(lot.category), orNull(lot.code), orNull(lot.name), orNull(lot.unit), lot.purchased,
         lot.price, lot.purchased * lot.price, lot.salePrice, lot.sold, lot.sold * lot.salePrice,
         stock, lot.stockAmount.value_or(stock * lot.price), lot.date, lot.supplier, lot.remark});
    EXPECT_TRUE(ok) << db.lastError().toStdString();
    return db.lastInsertId();
}

QStringList ReportTest::rowTexts(const Grid &grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.ColumnGetCount(); ++col)
        texts << grid.CellGetValue(row, col);
    return texts;
}

QStringList ReportTest::columnTexts(const Grid &grid, int col)
{
    QStringList texts;
    // Skips the caption row but includes the totals row.
    for (int row = 1; row < grid.RowGetCount(); ++row)
        texts << grid.CellGetValue(row, col);
    return texts;
}
