/*
 * Runs the build tools as child processes and checks the database files they write, byte for byte
 * and through SQL. The reproducibility and failure tests build into folders of their own, while
 * the tests of the content share one build, made when the first of them asks for it. Those read it
 * through SqliteReader and hold its figures against each other. As the shared files are made once
 * per run, a test that wrote to them would change what later tests see.
 */
#include "accounts/account_set_files.h"
#include "core/numbers.h"
#include "program/settings.h"
#include "sqlite_reader.h"
#include "users/password_cipher.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace mireva {
namespace {

using test::Row;
using test::SqliteReader;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the tool started, ended normally within 60 seconds and returned 0. A tool that
// cannot start makes waitForFinished() false, and one still running at the limit is killed when
// `process` is destroyed.
bool runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The databases as the build tools write them, made once into a folder of the test's own: the
// copies in the program folder change as soon as someone logs in or sells.
const QString &freshDatabases()
{
    // Static, so the folder lasts until the program exits; it comes before `made`, whose
    // initializer writes into it.
    static QTemporaryDir folder;
    // The order matters: the demo tool takes the template as its input, and && stops at the first
    // tool that fails.
    static const bool made = [] {
        const QString templatePath = folder.filePath(QStringLiteral("template.mdb"));
        return runTool(QStringLiteral(MIREVA_TEST_MAKE_TEMPLATE),
                       {QStringLiteral(MIREVA_TEST_TEMPLATE_SQL), templatePath}) &&
               runTool(QStringLiteral(MIREVA_TEST_MAKE_DEMO),
                       {templatePath, folder.filePath(kDemoAccountSetFileName.toString())}) &&
               runTool(QStringLiteral(MIREVA_TEST_MAKE_USERS),
                       {QStringLiteral(MIREVA_TEST_USERS_SQL),
                        folder.filePath(kUserDatabaseFileName.toString())});
    }();
    // Checked on each call, not just the first, so each test that uses the databases reports a
    // failed build.
    EXPECT_TRUE(made) << "the build tools failed";
    static const QString path = folder.path();
    return path;
}

QString demoPath()
{
    return freshDatabases() + u'/' + kDemoAccountSetFileName.toString();
}

// Rebuilding gives the same bytes: the template equals what the program carries, and two runs of
// the demo-set and user-database tools write identical files. (The program folder's copies are not
// compared: logging in and selling change them.)
TEST(ShippedDatabases, BuildsAreReproducible)
{
    QTemporaryDir folder;
    const QString templatePath = folder.filePath(QStringLiteral("template.mdb"));
    ASSERT_TRUE(runTool(QStringLiteral(MIREVA_TEST_MAKE_TEMPLATE),
                        {QStringLiteral(MIREVA_TEST_TEMPLATE_SQL), templatePath}));
    EXPECT_EQ(fileBytes(templatePath), templateDatabaseBytes());
    for (const char *run : {"1", "2"}) {
        const QString suffix = QString::fromLatin1(run);
        ASSERT_TRUE(runTool(QStringLiteral(MIREVA_TEST_MAKE_DEMO),
                            {templatePath, folder.filePath("demo" + suffix + ".mdb")}));
        ASSERT_TRUE(runTool(
            QStringLiteral(MIREVA_TEST_MAKE_USERS),
            {QStringLiteral(MIREVA_TEST_USERS_SQL), folder.filePath("data" + suffix + ".mdb")}));
    }
    EXPECT_EQ(fileBytes(folder.filePath("demo1.mdb")), fileBytes(folder.filePath("demo2.mdb")));
    EXPECT_EQ(fileBytes(folder.filePath("data1.mdb")), fileBytes(folder.filePath("data2.mdb")));
    EXPECT_FALSE(QFile::exists(folder.filePath("demo1.mdb.tmp")));
}

TEST(ShippedDatabases, ToolFailureLeavesNoFile)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.mdb"));
    EXPECT_FALSE(runTool(QStringLiteral(MIREVA_TEST_MAKE_DEMO),
                         {folder.filePath(QStringLiteral("missing.mdb")), output}));
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(output + QStringLiteral(".tmp")));
}

TEST(ShippedDatabases, UserDatabaseHoldsTheAdministrator)
{
    // The name is written out, so this also holds kUserDatabaseFileName to it: SqliteReader does
    // not create a missing file.
    SqliteReader db(freshDatabases() + QStringLiteral("/data.mdb"));
    const auto rows = db.query(QStringLiteral("SELECT 用户名, 密码, 用户组, 登录时间 FROM 用户"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("超级管理员"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("管理员"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(rows[0][3].toString())
                    .hasMatch());
    const Settings settings = Settings::defaults();
    // The column holds cipher text. It must decrypt with the key of the default settings to their
    // initial password, so the key, that password and the users script have to change together.
    EXPECT_EQ(DecryptText(rows[0][1].toString(), settings.passwordKey), QStringLiteral("846"));
    EXPECT_EQ(settings.initialPassword, QStringLiteral("846"));
}

// The demo account set, read back as the program's lists would see it.
class DemoAccountSet : public ::testing::Test {
protected:
    SqliteReader db_{demoPath()};
};

TEST_F(DemoAccountSet, HasLotsInThreeCategoriesAndAProductWithTwoLots)
{
    const auto lots = db_.query(QStringLiteral("SELECT count(*), count(DISTINCT 类别) FROM 库存"));
    EXPECT_GE(lots[0][0].toLongLong(), 10);
    EXPECT_EQ(lots[0][1].toLongLong(), 3);
    // One result row stands for one product with more than one lot, a product being the same code,
    // category, name and unit; the size is thus the number of such products.
    const auto products = db_.query(QStringLiteral(
        "SELECT count(*) FROM 库存 GROUP BY 编码, 类别, 名称, 单位 HAVING count(*) > 1"));
    EXPECT_EQ(products.size(), 1u);
    EXPECT_GE(db_.value(QStringLiteral("SELECT count(*) FROM 收支管理")).toLongLong(), 3);
}

TEST_F(DemoAccountSet, LotFiguresAgreeWithTheirSales)
{
    // total() gives 0.0 where sum() would give NULL, so a lot without sales compares with 0 in
    // columns 8 and 9.
    const auto lots = db_.query(QStringLiteral(
        "SELECT l.ID, l.进货量, l.进货价, l.进货金额, l.销售量, l.销售金额, l.库存量, l.库存金额, "
        "(SELECT total(销售量) FROM 销售明细 WHERE 库存ID = l.ID), "
        "(SELECT total(销售额) FROM 销售明细 WHERE 库存ID = l.ID) FROM 库存 l"));
    for (const Row &lot : lots) {
        SCOPED_TRACE("lot " + std::to_string(lot[0].toLongLong()));
        const double bought = lot[1].toDouble(), price = lot[2].toDouble();
        const double sold = lot[4].toDouble(), stock = lot[6].toDouble();
        // A lot of 10 bought at 2.5 with 4 sold must show 25 as its purchase amount, 6 in stock
        // and 15 as its stock amount.
        EXPECT_TRUE(numbersEqual(bought, sold + stock));
        EXPECT_TRUE(numbersEqual(lot[3].toDouble(), bought * price));
        EXPECT_TRUE(numbersEqual(lot[7].toDouble(), stock * price));
        EXPECT_TRUE(numbersEqual(sold, lot[8].toDouble()));
        EXPECT_TRUE(numbersEqual(lot[5].toDouble(), lot[9].toDouble()));
        EXPECT_FALSE(numberLess(stock, 0));
    }
}

TEST_F(DemoAccountSet, SalesRowsCopyTheirLotAndComputeTheirAmounts)
{
    // The LEFT JOIN keeps a sales row whose lot is missing. Its comparisons are then NULL, which
    // reads as 0 and fails the check for 1; an inner join would drop the row unseen.
    const auto rows = db_.query(QStringLiteral(
        "SELECT s.ID, s.类别 = l.类别 AND s.编码 = l.编码 AND s.名称 = l.名称 AND s.单位 = l.单位, "
        "s.进货价 - l.进货价, s.进货日期 = l.进货日期, s.销售价, s.销售量, s.销售额, s.利润, "
        "s.用户 FROM 销售明细 s LEFT JOIN 库存 l ON l.ID = s.库存ID"));
    EXPECT_GE(rows.size(), 5u);
    for (const Row &row : rows) {
        SCOPED_TRACE("sales row " + std::to_string(row[0].toLongLong()));
        EXPECT_EQ(row[1].toLongLong(), 1);
        EXPECT_TRUE(numbersEqual(row[2].toDouble(), 0));
        EXPECT_EQ(row[3].toLongLong(), 1);
        const double price = row[4].toDouble(), quantity = row[5].toDouble();
        EXPECT_TRUE(numberGreater(quantity, 0));
        EXPECT_TRUE(numbersEqual(row[6].toDouble(), price * quantity));
        EXPECT_EQ(row[8].toString(), QStringLiteral("超级管理员"));
    }
    // The profit is worked out from the lot's purchase price, not the row's copy: 2 sold at 3 and
    // bought at 2.5 give 1.
    const auto profit = db_.query(QStringLiteral("SELECT s.利润, (s.销售价 - l.进货价) * s.销售量 "
                                                 "FROM 销售明细 s JOIN 库存 l ON l.ID = s.库存ID"));
    for (const Row &row : profit)
        EXPECT_TRUE(numbersEqual(row[0].toDouble(), row[1].toDouble()));
}

// Sales numbers are the sale date's YYYYMMDD and the day's running number from 0001; the last
// row of a sale carries its amount owed, every other row -1 when there is one, else 0.
TEST_F(DemoAccountSet, SalesNumbersAndAmountsOwedFollowTheConventions)
{
    // Ordering by ID within a number puts the row with the highest ID last in its sale, which
    // saleRows.back() relies on.
    const auto rows = db_.query(QStringLiteral(
        "SELECT 销售单号, 销售日期, 欠款, 销售额 FROM 销售明细 ORDER BY 销售单号, ID"));
    std::map<QString, std::vector<Row>> sales;
    std::map<QString, std::set<int>> runningByDay;
    for (const Row &row : rows) {
        const QString number = row[0].toString();
        const QString date = row[1].toString();
        ASSERT_EQ(number.size(), 12) << number.toStdString();
        EXPECT_EQ(number.left(8), QString(date.left(10)).remove(u'-'));
        EXPECT_TRUE(date.startsWith(QStringLiteral("2011-")));
        EXPECT_TRUE(date.endsWith(QStringLiteral(" 00:00:00")));
        sales[number].push_back(row);
        runningByDay[number.left(8)].insert(number.mid(8).toInt());
    }
    for (const auto &[day, running] : runningByDay) {
        EXPECT_EQ(*running.begin(), 1) << day.toStdString();
        // The numbers are distinct and start at 1, so the largest equals the count only without
        // gaps: 1, 2, 3 passes, while 1, 3 has 3 against 2.
        EXPECT_EQ(*running.rbegin(), static_cast<int>(running.size())) << day.toStdString();
    }
    int multiLotSalesWithDebt = 0;
    for (const auto &[number, saleRows] : sales) {
        SCOPED_TRACE(number.toStdString());
        const double owed = saleRows.back()[2].toDouble();
        double amount = 0;
        for (const Row &row : saleRows)
            amount += row[3].toDouble();
        EXPECT_FALSE(numberLess(owed, 0));
        EXPECT_FALSE(numberGreater(owed, amount));
        // Runs over the rows before the last, none for a sale of one row. Two rows with 20 owed
        // carry -1 and 20; with nothing owed, 0 and 0.
        for (std::size_t i = 0; i + 1 < saleRows.size(); ++i)
            EXPECT_EQ(saleRows[i][2].toDouble(), numberGreater(owed, 0) ? -1.0 : 0.0);
        if (saleRows.size() > 1 && numberGreater(owed, 0))
            ++multiLotSalesWithDebt;
    }
    // The demo data must hold exactly one such sale, which gives the -1 rule above a case.
    EXPECT_EQ(multiLotSalesWithDebt, 1);
}

TEST_F(DemoAccountSet, IncomeIsPositiveAndExpensesNegative)
{
    const auto rows = db_.query(QStringLiteral("SELECT 类别, 金额, 日期 FROM 收支管理"));
    std::set<QString> kinds;
    for (const Row &row : rows) {
        kinds.insert(row[0].toString());
        // Every kind but 支出 must be positive here; the check of `kinds` below makes sure that the
        // only other one is 收入.
        if (row[0].toString() == QStringLiteral("支出"))
            EXPECT_LT(row[1].toDouble(), 0);
        else
            EXPECT_GT(row[1].toDouble(), 0);
        EXPECT_TRUE(row[2].toString().startsWith(QStringLiteral("2011-")));
    }
    EXPECT_EQ(kinds, (std::set<QString>{QStringLiteral("支出"), QStringLiteral("收入")}));
}

} // namespace
} // namespace mireva
