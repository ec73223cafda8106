// execute() keeps its last statement for the next execute() of the same text: each run binds
// its own values, a failed bind or step leaves the connection usable, and the kept statement
// holds no lock, so schema changes, rollbacks and a second connection go on as before.
#include "db/connection.h"
#include "db/transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mireva::db;

namespace {

class StatementReuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open(path, OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.executeScript("CREATE TABLE t (a INTEGER, b TEXT UNIQUE);"));
    }
    qint64 count() { return qint64(db.query("SELECT COUNT(*) FROM t").number(0)); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("reuse.db"));
    Connection db;
    const QString insert = QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)");
};

TEST_F(StatementReuse, EachRunBindsItsOwnValues)
{
    ASSERT_TRUE(db.execute(insert, {1, QStringLiteral("x")}));
    ASSERT_TRUE(db.execute(insert, {2, Value()}));
    EXPECT_EQ(db.lastInsertId(), 2);
    EXPECT_EQ(db.changedRows(), 1);
    RecordSet rows = db.query("SELECT a, b IS NULL FROM t ORDER BY a");
    ASSERT_EQ(rows.recordCount(), 2);
    rows.next();
    EXPECT_EQ(rows.number(0), 2);
    EXPECT_EQ(rows.number(1), 1) << "no value left over from the first run";
}

TEST_F(StatementReuse, FailuresLeaveTheConnectionUsable)
{
    ASSERT_TRUE(db.execute(insert, {1, QStringLiteral("x")}));
    EXPECT_FALSE(db.execute(insert, {2})) << "too few values";
    EXPECT_FALSE(db.execute(insert, {2, QStringLiteral("x")})) << "unique";
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_TRUE(db.execute(insert, {3, QStringLiteral("y")}));
    EXPECT_EQ(count(), 2);
}

TEST_F(StatementReuse, TheKeptStatementHoldsNoLock)
{
    {
        Transaction t(db);
        ASSERT_TRUE(db.execute(insert, {1, QStringLiteral("x")}));
    } // rolled back with the statement kept
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(db.execute(insert, {1, QStringLiteral("x")}));

    Connection other(path);
    EXPECT_TRUE(other.execute(QStringLiteral("DELETE FROM t"))) << other.lastError().toStdString();
    EXPECT_TRUE(db.executeScript("DROP TABLE t; CREATE TABLE t (a INTEGER, b TEXT UNIQUE);"))
        << db.lastError().toStdString();
    EXPECT_TRUE(db.execute(insert, {4, QStringLiteral("z")})) << "prepared again for the new table";
    EXPECT_EQ(count(), 1);
    db.close();
    EXPECT_TRUE(QFile::remove(path));
}

} // namespace
