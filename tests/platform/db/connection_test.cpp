/*
 * Runs Connection against real SQLite files in temporary folders. The DbTest cases start from the
 * fixture's empty stock table and check parameters, the one-statement rule, row counts, IDs and
 * error reporting. The plain Connection cases open their own paths to cover failed opens and
 * moves. Errors come back as false or an invalid RecordSet, with the reason in lastError().
 */
#include "db/connection.h"

#include "db_fixture.h"
#include "qt_print.h"

#include <QFile>

using namespace mireva::db;

TEST_F(DbTest, HostileTextStaysData)
{
    // The text holds both kinds of quote, a semicolon and a comment mark, so it would break the
    // statement if it were pasted into the SQL. Bound as a parameter, it has to come back
    // unchanged.
    const QString hostile = QStringLiteral("O'Brien\"; DROP TABLE 库存; -- 张'三");
    ASSERT_TRUE(insert(hostile, 1.0));
    ASSERT_TRUE(insert(QStringLiteral("other"), 2.0));
    RecordSet rs =
        db.query(QStringLiteral("SELECT 名称, 进货量 FROM 库存 WHERE 名称 = ?"), {hostile});
    ASSERT_TRUE(rs.isValid()) << qPrintable(rs.error());
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("名称")), hostile);
    EXPECT_EQ(count(), 2);
}

TEST_F(DbTest, OnlyOneStatementRuns)
{
    EXPECT_FALSE(
        db.execute(QStringLiteral("INSERT INTO 库存 (名称) VALUES ('a'); DROP TABLE 库存")));
    // The whole text is refused before its first statement runs; otherwise the row 'a' would be
    // there and count() would give 1.
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_FALSE(db.query(QStringLiteral("SELECT 1; DROP TABLE 库存")).isValid());
    EXPECT_EQ(count(), 0); // the table is there and nothing was inserted
    // A trailing semicolon or comment is not a second statement.
    EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO 库存 (名称) VALUES ('a'); -- done")));
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, ParameterCountMustMatch)
{
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO 库存 (名称, 备注) VALUES (?, ?)"), {"a"}));
    EXPECT_TRUE(db.lastError().contains(u"parameters")) << qPrintable(db.lastError());
    // Too many values are refused just like too few.
    EXPECT_FALSE(db.query(QStringLiteral("SELECT * FROM 库存"), {"a"}).isValid());
    EXPECT_EQ(count(), 0);
}

TEST_F(DbTest, ChangedRowsAndLastInsertId)
{
    for (const char *name : {"a", "b", "c", "d"})
        ASSERT_TRUE(insert(name, 1.0));
    // The file is new, so the four inserts get IDs 1 to 4. The row count covers the last statement
    // alone, not the sum of the loop.
    EXPECT_EQ(db.lastInsertId(), 4);
    EXPECT_EQ(db.changedRows(), 1);

    ASSERT_TRUE(
        db.execute(QStringLiteral("UPDATE 库存 SET 进货量 = 进货量 + ? WHERE ID <= ?"), {0.5, 3}));
    EXPECT_EQ(db.changedRows(), 3);
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 库存 WHERE 名称 = ?"), {"none"}));
    EXPECT_EQ(db.changedRows(), 0);
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE 库存 SET 进货量 = 0 WHERE ID = 4")));
    EXPECT_EQ(db.changedRows(), 1);
    EXPECT_FALSE(db.execute(QStringLiteral("UPDATE 无此表 SET x = 1")));
    // A failed statement counts as 0 changed rows, although the update before it changed one. The
    // last insert ID stays, as no insert has happened since.
    EXPECT_EQ(db.changedRows(), 0);
    EXPECT_EQ(db.lastInsertId(), 4);

    // IDs are not handed out twice.
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 库存 WHERE ID = 4")));
    // AUTOINCREMENT remembers the highest ID ever used. A plain integer key would give 4 again,
    // now that row 4 is gone.
    ASSERT_TRUE(insert("e"));
    EXPECT_EQ(db.lastInsertId(), 5);
}

TEST_F(DbTest, FailedStatementReportsAndNextSuccessClears)
{
    RecordSet rs = db.query(QStringLiteral("SELECT 无此列 FROM 库存"));
    EXPECT_FALSE(rs.isValid());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.error().contains(u"无此列")) << qPrintable(rs.error());
    EXPECT_EQ(db.lastError(), rs.error());
    EXPECT_TRUE(db.query(QStringLiteral("SELECT 1")).isValid());
    EXPECT_TRUE(db.lastError().isEmpty());

    // A statement that fails as it runs, on its first row.
    ASSERT_TRUE(insert("a", 1.0));
    // The statement prepares without error and fails on reading a row: with 1.0 stored, the
    // argument is -9223372036854775808, whose absolute value does not fit 64 bits. The query must
    // report this rather than return an empty but valid set.
    rs = db.query(
        QStringLiteral("SELECT abs(-9223372036854775807 - CAST(进货量 AS INTEGER)) FROM 库存"));
    EXPECT_FALSE(rs.isValid());
    EXPECT_TRUE(rs.error().contains(u"overflow")) << qPrintable(rs.error());
}

TEST(Connection, MissingFileFailsAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    Connection db(path);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // A record set from a closed connection can still be read: it has no records, and its fields
    // give empty text and 0.
    RecordSet rs = db.query(QStringLiteral("SELECT * FROM 用户"));
    EXPECT_FALSE(rs.isValid());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.atEnd());
    EXPECT_FALSE(rs.first());
    EXPECT_EQ(rs.text(0), u"");
    EXPECT_EQ(rs.number(QStringLiteral("用户名")), 0.0);
    EXPECT_FALSE(db.execute(QStringLiteral("CREATE TABLE 用户 (x)")));
    EXPECT_FALSE(db.executeScript(QStringLiteral("CREATE TABLE 用户 (x)")));
    EXPECT_FALSE(db.lastError().isEmpty()); // still tells why
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Connection, FileThatIsNotADatabaseFailsAndStaysUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    const QByteArray bytes(4096, '\x17');
    {
        // The inner scope closes the file, so the bytes are on disk before the connection opens
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Connection db(path);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.lastError().isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST(Connection, EmptyPathAndFolderFail)
{
    QTemporaryDir dir;
    // SQLite itself opens a temporary database for an empty name, so the connection has to refuse
    // it. CreateIfMissing does not help with a folder either.
    EXPECT_FALSE(Connection(QString(), OpenMode::CreateIfMissing).isOpen());
    EXPECT_FALSE(Connection(dir.path(), OpenMode::CreateIfMissing).isOpen());
}

TEST(Connection, MovesKeepTheOpenFile)
{
    QTemporaryDir dir;
    Connection a(dir.filePath(QStringLiteral("a.mdb")), OpenMode::CreateIfMissing);
    ASSERT_TRUE(a.isOpen());
    ASSERT_TRUE(a.execute(QStringLiteral("CREATE TABLE t (x)")));
    Connection b(std::move(a));
    EXPECT_TRUE(b.isOpen());
    EXPECT_TRUE(b.execute(QStringLiteral("INSERT INTO t VALUES (1)")));
    EXPECT_FALSE(a.isOpen()); // NOLINT(bugprone-use-after-move): moved-from is closed, not broken
    EXPECT_FALSE(a.execute(QStringLiteral("INSERT INTO t VALUES (2)")));
    EXPECT_EQ(a.query(QStringLiteral("SELECT * FROM t")).recordCount(), 0);
    // Assigning into the moved-from connection makes it usable again. It finds one row: the insert
    // through b arrived, the one through the closed a did not.
    a = std::move(b);
    EXPECT_EQ(a.query(QStringLiteral("SELECT * FROM t")).recordCount(), 1);
    EXPECT_FALSE(b.isOpen()); // NOLINT(bugprone-use-after-move)
}

TEST_F(DbTest, TwoConnectionsSeeEachOthersWrites)
{
    Connection other(path());
    ASSERT_TRUE(other.isOpen());
    // Queried before the insert and counted after it, so rows read lazily would show up here.
    RecordSet before = other.query(QStringLiteral("SELECT * FROM 库存"));
    ASSERT_TRUE(insert("a", 7.0));
    EXPECT_EQ(before.recordCount(), 0); // a record set is a snapshot
    EXPECT_EQ(other.query(QStringLiteral("SELECT 进货量 FROM 库存")).text(0), u"7");
}
