/*
 * Exercises a guard that opens a transaction on a connection and, when it leaves scope without a
 * successful commit(), undoes what was written under it. Row counts taken on the same connection
 * after each block show which writes stayed. Later tests put guards inside guards, end one early,
 * and build one on a connection that gets closed, has no database open or is locked out by another
 * connection.
 */
#include "db/transaction.h"

#include "db_fixture.h"
#include "qt_print.h"

using namespace mireva::db;

TEST_F(DbTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction t(db);
        ASSERT_TRUE(t.isActive());
        EXPECT_TRUE(db.inTransaction());
        ASSERT_TRUE(insert("a"));
        ASSERT_TRUE(insert("b"));
        EXPECT_EQ(count(), 2); // visible inside
    }
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db.inTransaction());
    {
        Transaction t(db);
        ASSERT_TRUE(insert("a"));
        EXPECT_TRUE(t.commit());
        EXPECT_FALSE(t.isActive());
        // A guard commits once: the second call finds it inactive and returns false, and the row
        // stays.
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(count(), 1);
    // Committed data survives a new connection.
    Connection other(path());
    EXPECT_EQ(other.query(QStringLiteral("SELECT 名称 FROM 库存")).text(0), u"a");
}

TEST_F(DbTest, FailedStepUndoesTheWholeWrite)
{
    // Neither failure path calls rollback(): the early return destroys the guard, and that alone
    // takes back lot 1, though its own insert succeeded.
    auto sale = [this](bool failSecondStep) {
        Transaction t(db);
        if (!insert("lot 1"))
            return false;
        const QString second = failSecondStep ? QStringLiteral("UPDATE 无此表 SET x = 1")
                                              : QStringLiteral("UPDATE 库存 SET 进货量 = 1");
        if (!db.execute(second))
            return false;
        return t.commit();
    };
    EXPECT_FALSE(sale(true));
    EXPECT_FALSE(db.lastError().isEmpty()); // the rollback keeps the error that caused it
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(sale(false));
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, NestedGuardsUndoOnlyTheirOwnWrites)
{
    {
        Transaction outer(db);
        ASSERT_TRUE(insert("outer"));
        {
            // SQLite refuses a BEGIN inside a transaction, so an inner guard needs a level of its
            // own to undo. Leaving this block uncommitted removes one row and keeps "outer".
            Transaction inner(db);
            ASSERT_TRUE(inner.isActive());
            ASSERT_TRUE(insert("inner, undone"));
        }
        {
            Transaction inner(db);
            ASSERT_TRUE(insert("inner, kept"));
            ASSERT_TRUE(inner.commit());
        }
        ASSERT_TRUE(outer.commit());
    }
    RecordSet rs = db.query(QStringLiteral("SELECT 名称 FROM 库存 ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(0), u"outer");
    rs.next();
    EXPECT_EQ(rs.text(0), u"inner, kept");

    {
        Transaction outer(db);
        ASSERT_TRUE(insert("undone with the outer guard"));
        Transaction inner(db);
        ASSERT_TRUE(insert("also undone"));
        // An inner commit is not final: the outer guard, destroyed after the inner one, still
        // takes back both rows, so the count stays at the 2 kept above.
        ASSERT_TRUE(inner.commit());
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(DbTest, RollbackCanBeCalledEarly)
{
    Transaction t(db);
    ASSERT_TRUE(insert("a"));
    t.rollback();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(insert("b")); // outside any transaction now
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, GuardSurvivesItsConnectionClosing)
{
    {
        Transaction t(db);
        ASSERT_TRUE(insert("a"));
        // Closing ends the open transaction, so commit() fails and the guard is then destroyed on
        // a closed connection. The reopened file has no row, and a new guard can start.
        db.close();
        EXPECT_FALSE(t.commit());
    }
    ASSERT_TRUE(db.open(path()));
    EXPECT_EQ(count(), 0);
    Transaction t(db);
    EXPECT_TRUE(t.isActive());
}

TEST(Transaction, OnAConnectionThatFailedToOpen)
{
    Connection db;
    Transaction t(db);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.commit());
}

TEST_F(DbTest, LockedDatabaseGivesAnInactiveGuard)
{
    Connection other(path());
    // This guard has written nothing yet, but it already keeps the other connection from
    // beginning, so the lock is taken at the start and not at the first write.
    Transaction holder(db);
    ASSERT_TRUE(holder.isActive());
    // A short wait makes the blocked attempts below give up after about 50 ms.
    ASSERT_TRUE(other.executeScript(QStringLiteral("PRAGMA busy_timeout = 50")));
    Transaction waiting(other);
    EXPECT_FALSE(waiting.isActive());
    EXPECT_FALSE(other.lastError().isEmpty());
    EXPECT_FALSE(other.execute(QStringLiteral("INSERT INTO 库存 (名称) VALUES ('b')")));
}
