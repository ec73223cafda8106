// A prepared write stores each value exactly as execute() stores the same Value, run after run,
// and reports a refused run on the connection without ending the statement.
#include "db/connection.h"
#include "db/prepared_write.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mireva::db;

namespace {

// Opens a new database for each test. Column a has text affinity, b real and k integer, so the
// same conversions apply to rows from both ways of writing; c is UNIQUE to provoke a refused run.
class PreparedWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("写入.db")), OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.executeScript(
            QStringLiteral("CREATE TABLE t (k INTEGER, a TEXT COLLATE NOCASE, b REAL, "
                           "c TEXT UNIQUE);")));
    }
    // The stored type and bytes of each column of the rows of key k.
    QStringList stored(int k)
    {
        // typeof() and hex() are computed by SQLite, so they show what was stored before RecordSet
        // gives it a text form. quote() adds digits where needed and so tells 0.1 + 0.2 from 0.3,
        // which hex() of a real may not.
        RecordSet rows = db.query(QStringLiteral("SELECT typeof(a), hex(a), typeof(b), hex(b), "
                                                 "quote(b) FROM t WHERE k = ?"),
                                  {k});
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << rows.text(c);
        return out;
    }

    QTemporaryDir dir;
    Connection db;
};

TEST_F(PreparedWriteTest, StoresWhatExecuteStores)
{
    // Texts where a separate conversion to UTF-8 could go wrong: a null string, a surrogate pair,
    // lone surrogates, a NUL inside the text, and characters at the edges of the two- and
    // three-byte forms.
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("商品名称 ml×24"),
        QString::fromUtf16(u"\U0001F600 pair"),
        QString(QChar(0xD800)) + QStringLiteral("lone high"),
        QStringLiteral("lone low ") + QChar(0xDC01),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("inside"),
        QString(QChar(0x7FF)) + QChar(0x800) + QChar(0xFFFF),
    };
    const double numbers[] = {0.0, -0.0, 1.25, 0.1 + 0.2, 1e300, 123.0};
    PreparedWrite write(db, QStringLiteral("INSERT INTO t (k, a, b) VALUES (?, ?, ?)"));
    ASSERT_TRUE(write.isValid()) << db.lastError().toStdString();
    int k = 0;
    for (const QString &text : texts) {
        for (double number : numbers) {
            // Each pair of values is written twice: by execute() under the even key 2k and by the
            // prepared write under 2k + 1. For k = 3 these are keys 6 and 7.
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO t (k, a, b) VALUES (?, ?, ?)"),
                                   {2 * k, text, number}));
            // The key is bound as a real, and the integer affinity of column k turns 7.0 into 7,
            // so stored() finds the row.
            write.bindReal(1, 2 * k + 1);
            write.bindText(2, text);
            write.bindReal(3, number);
            ASSERT_TRUE(write.run()) << db.lastError().toStdString();
            // No column is an INTEGER PRIMARY KEY, so this is SQLite's row number, counted from 1:
            // the two rows for k = 0 get 1 and 2.
            EXPECT_EQ(db.lastInsertId(), 2 * k + 2);
            EXPECT_EQ(stored(2 * k + 1), stored(2 * k)) << k;
            ++k;
        }
    }
    write.bindReal(1, -1);
    write.bindNull(2);
    write.bindNull(3);
    ASSERT_TRUE(write.run());
    EXPECT_EQ(stored(-1), (QStringList{"null", "", "null", "", "NULL"}));
}

TEST_F(PreparedWriteTest, ARefusedRunLeavesTheStatementUsable)
{
    PreparedWrite write(db, QStringLiteral("INSERT INTO t (k, c) VALUES (?, ?)"));
    write.bindReal(1, 1);
    write.bindText(2, u"same");
    ASSERT_TRUE(write.run());
    // Bindings stay in place after a run, so this writes "same" again and breaks the UNIQUE rule.
    // Cleared bindings would store NULLs, which UNIQUE allows.
    EXPECT_FALSE(write.run()) << "unique";
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_EQ(db.changedRows(), 0);
    // The key keeps its earlier binding; replacing the text is enough for the statement to run
    // again.
    write.bindText(2, u"other");
    EXPECT_TRUE(write.run());
    EXPECT_TRUE(db.lastError().isEmpty());
    EXPECT_EQ(db.query(QStringLiteral("SELECT count(*) FROM t")).number(0), 2);
}

TEST_F(PreparedWriteTest, OnlyOneStatementIsPrepared)
{
    // Two statements, an unknown table and an empty text are refused when preparing, and run()
    // then returns false.
    for (const char *sql : {"INSERT INTO t (k) VALUES (1); INSERT INTO t (k) VALUES (2)",
                            "INSERT INTO nowhere VALUES (1)", ""}) {
        PreparedWrite write(db, QString::fromUtf8(sql));
        EXPECT_FALSE(write.isValid()) << sql;
        EXPECT_FALSE(write.run());
        EXPECT_FALSE(db.lastError().isEmpty()) << sql;
    }
    PreparedWrite trailing(db, QStringLiteral("INSERT INTO t (k) VALUES (1);  "));
    EXPECT_TRUE(trailing.isValid());
    // Never opened, so there is nothing to prepare on.
    Connection closed;
    PreparedWrite none(closed, QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    EXPECT_FALSE(none.isValid());
    EXPECT_FALSE(none.run());
}

} // namespace
