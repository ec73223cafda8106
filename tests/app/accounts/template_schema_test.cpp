/*
 * Checks the template database that a new account set starts as: its tables, columns, defaults, ID
 * numbering, text comparison and indexes, and how it is written to disk. Each fixture test writes
 * a set of its own into a temporary folder and opens it with SqliteReader, so rows it adds reach
 * no other test. The emptiness, column and index tests walk the list in expectedTables(), which
 * has to follow a change of the schema. The last two tests need no fixture, as they choose the
 * target path themselves.
 */
#include "accounts/account_set_files.h"
#include "sqlite_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

namespace mireva {
namespace {

using test::SqliteReader;

// A fresh account set written from the carried template.
class TemplateSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // A name outside ASCII, so writing and opening both have to carry such a path through.
        path_ = folder_.filePath(QStringLiteral("新套账.mdb"));
        ASSERT_TRUE(writeAccountSetFromTemplate(path_));
    }

    QTemporaryDir folder_;
    QString path_;
};

struct Column {
    const char *name;
    const char *type;
};

struct Table {
    const char *name;
    std::vector<Column> columns;
};

// The order of the columns counts, and the types are the declared text, length included: SQLite
// keeps TEXT(50) as written but does not enforce the 50.
const std::vector<Table> &expectedTables()
{
    static const std::vector<Table> tables = {
        {"库存",
         {{"ID", "INTEGER"},
          {"编码", "TEXT(50)"},
          {"类别", "TEXT(50)"},
          {"名称", "TEXT(255)"},
          {"单位", "TEXT(50)"},
          {"进货量", "REAL"},
          {"进货价", "REAL"},
          {"进货金额", "REAL"},
          {"销售价", "REAL"},
          {"销售量", "REAL"},
          {"销售金额", "REAL"},
          {"库存量", "REAL"},
          {"库存金额", "REAL"},
          {"进货日期", "DATETIME"},
          {"供货商", "TEXT(50)"},
          {"备注", "TEXT"}}},
        {"销售明细",
         {{"ID", "INTEGER"},
          {"类别", "TEXT(20)"},
          {"编码", "TEXT(255)"},
          {"名称", "TEXT(255)"},
          {"单位", "TEXT(255)"},
          {"进货价", "REAL"},
          {"销售价", "REAL"},
          {"销售量", "REAL"},
          {"销售额", "REAL"},
          {"欠款", "REAL"},
          {"利润", "REAL"},
          {"销售日期", "DATETIME"},
          {"进货日期", "DATETIME"},
          {"客户", "TEXT"},
          {"备注", "TEXT"},
          {"用户", "TEXT(50)"},
          {"库存ID", "INTEGER"},
          {"销售单号", "TEXT(50)"}}},
        {"收支管理",
         {{"ID", "INTEGER"},
          {"类别", "TEXT(255)"},
          {"事项", "TEXT(50)"},
          {"金额", "REAL"},
          {"日期", "DATETIME"},
          {"备注", "TEXT"}}},
        {"库存调整",
         {{"ID", "TEXT(50)"},
          {"类别", "INTEGER"},
          {"商品ID", "TEXT(50)"},
          {"数量", "INTEGER"},
          {"日期", "DATETIME"},
          {"备注", "TEXT"}}},
    };
    return tables;
}

TEST_F(TemplateSchema, HoldsTheFourEmptyTables)
{
    EXPECT_TRUE(templateDatabaseBytes().startsWith("SQLite format 3"));
    SqliteReader db(path_);
    std::set<QString> names;
    // SQLite makes sqlite_sequence itself for AUTOINCREMENT tables, so it is not counted as a
    // table of the schema.
    for (const auto &row : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'")))
        names.insert(row[0].toString());
    EXPECT_EQ(names, (std::set<QString>{QStringLiteral("库存"), QStringLiteral("销售明细"),
                                        QStringLiteral("收支管理"), QStringLiteral("库存调整")}));
    for (const Table &table : expectedTables())
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(table.name)))
                .toLongLong(),
            0)
            << table.name;
}

TEST_F(TemplateSchema, ColumnsHaveTheirOrderTypesAndCollations)
{
    SqliteReader db(path_);
    for (const Table &table : expectedTables()) {
        const auto info =
            db.query(QStringLiteral("PRAGMA table_info(%1)").arg(QString::fromUtf8(table.name)));
        // Stops at a different count, as the loop below indexes both lists by `i`.
        ASSERT_EQ(info.size(), table.columns.size()) << table.name;
        for (std::size_t i = 0; i < info.size(); ++i) {
            const Column &column = table.columns[i];
            SCOPED_TRACE(std::string(table.name) + "." + column.name);
            EXPECT_EQ(info[i][1].toString(), QString::fromUtf8(column.name));
            const char *type = nullptr;
            const char *collation = nullptr;
            int notNull = 0;
            int primaryKey = 0;
            int autoIncrement = 0;
            ASSERT_EQ(sqlite3_table_column_metadata(db.handle(), nullptr, table.name, column.name,
                                                    &type, &collation, &notNull, &primaryKey,
                                                    &autoIncrement),
                      SQLITE_OK);
            EXPECT_STREQ(type, column.type);
            // TEXT, with or without a length, ignores letter case; DATETIME, REAL and INTEGER keep
            // SQLite's default BINARY.
            const bool text = QByteArray(column.type).startsWith("TEXT");
            EXPECT_STREQ(collation, text ? "NOCASE" : "BINARY");
            EXPECT_EQ(notNull, 0);
            // True for the ID of three tables. The ID of 库存调整 is TEXT(50), so it must be no
            // primary key, and 库存ID fails the name comparison.
            const bool autoNumber = std::string(column.name) == "ID" && !text;
            EXPECT_EQ(primaryKey != 0, autoNumber);
            EXPECT_EQ(autoIncrement != 0, autoNumber);
        }
    }
}

TEST_F(TemplateSchema, DefaultsOfDebtAndLotId)
{
    SqliteReader db(path_);
    // Only the sale number is given, so the other columns show what the schema puts in them.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO 销售明细 (销售单号) VALUES ('201103150001')")));
    const auto rows = db.query(QStringLiteral("SELECT 欠款, 库存ID, 销售量 FROM 销售明细"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toDouble(), 0.0);
    EXPECT_EQ(rows[0][1].toLongLong(), 0);
    EXPECT_FALSE(rows[0][2].isValid()); // other columns start as NULL
}

TEST_F(TemplateSchema, IdsStartAtOneAndAreNeverReused)
{
    SqliteReader db(path_);
    // 库存调整 is left out, as its ID is text and is not numbered by SQLite.
    for (const char *table : {"库存", "销售明细", "收支管理"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromUtf8(table);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 (备注) VALUES ('x')").arg(name)));
        EXPECT_EQ(db.value(QStringLiteral("SELECT min(ID) FROM %1").arg(name)).toLongLong(), 1);
        // The numbering must remember the highest ID ever given. After 1, 2, 3 the last row goes,
        // yet the next gets 4; then the table is emptied and the next gets 5. Without
        // AUTOINCREMENT SQLite takes the highest ID present plus one, which would give 3 and then
        // 1.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = 3").arg(name)));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 (备注) VALUES ('y')").arg(name)));
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT ID FROM %1 WHERE 备注 = 'y'").arg(name)).toLongLong(),
            4);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1").arg(name)));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 (备注) VALUES ('z')").arg(name)));
        EXPECT_EQ(db.value(QStringLiteral("SELECT ID FROM %1").arg(name)).toLongLong(), 5);
    }
}

TEST_F(TemplateSchema, TextComparesWithoutLetterCase)
{
    SqliteReader db(path_);
    ASSERT_TRUE(db.exec(QStringLiteral(
        "INSERT INTO 库存 (编码, 类别, 名称) VALUES ('Ab-01', 'Drinks', '可口可乐Cola')")));
    // The match comes from the NOCASE collation of the columns, as the query names none. NOCASE
    // folds only the ASCII letters, so the Chinese characters of the name below are compared as
    // they are.
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM 库存 WHERE 编码 = ? AND 类别 = ?"),
                       {QStringLiteral("aB-01"), QStringLiteral("DRINKS")})
                  .toLongLong(),
              1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM 库存 WHERE 名称 = ?"),
                       {QStringLiteral("可口可乐cola")})
                  .toLongLong(),
              1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(DISTINCT 类别) FROM 库存")).toLongLong(), 1);
    // The unique index of 库存调整 follows the same comparison.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO 库存调整 (ID) VALUES ('k1')")));
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO 库存调整 (ID) VALUES ('K1')")));
}

TEST_F(TemplateSchema, IndexesOfTheTables)
{
    SqliteReader db(path_);
    // (table, column, unique) of every index made by the script; the AutoNumber keys are the
    // tables' row IDs and need none.
    std::set<std::tuple<QString, QString, bool>> found;
    for (const Table &table : expectedTables()) {
        const QString name = QString::fromUtf8(table.name);
        // index_list gives the index name in column 1 and the unique flag in column 2; index_info
        // gives the column name in column 2.
        for (const auto &index : db.query(QStringLiteral("PRAGMA index_list(%1)").arg(name))) {
            const auto columns =
                db.query(QStringLiteral("PRAGMA index_info(\"%1\")").arg(index[1].toString()));
            // Each index must cover a single column; with more, columns[0] would tell only part of
            // it.
            ASSERT_EQ(columns.size(), 1u) << index[1].toString().toStdString();
            found.emplace(name, columns[0][2].toString(), index[2].toLongLong() != 0);
        }
    }
    const std::set<std::tuple<QString, QString, bool>> expected = {
        {QStringLiteral("库存"), QStringLiteral("类别"), false},
        {QStringLiteral("销售明细"), QStringLiteral("类别"), false},
        {QStringLiteral("销售明细"), QStringLiteral("库存ID"), false},
        {QStringLiteral("销售明细"), QStringLiteral("备注"), false},
        {QStringLiteral("库存调整"), QStringLiteral("ID"), true},
        {QStringLiteral("库存调整"), QStringLiteral("类别"), false},
    };
    EXPECT_EQ(found, expected);
}

TEST(TemplateFile, WritingIntoAMissingFolderFailsAndLeavesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("无此文件夹/a.mdb"));
    // The missing folder must not be created on the way: the write fails and no file appears.
    EXPECT_FALSE(writeAccountSetFromTemplate(path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TemplateFile, ReplacesAnExistingFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.mdb"));
    {
        // The old content is one repeated letter, so bytes left over from it would spoil the
        // comparison below. The braces close the file before it is replaced.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(600000, 'x'));
    }
    ASSERT_TRUE(writeAccountSetFromTemplate(path));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), templateDatabaseBytes());
    // The target is the only file listed, so the write left no helper file beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.mdb")});
}

} // namespace
} // namespace mireva
