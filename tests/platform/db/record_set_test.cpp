/*
 * Checks how RecordSet presents query results: fields as text, number or date, moving between
 * records, and finding columns. Rows are written through the fixture's connection and read back,
 * so the expected values include SQLite's column affinity. Reading past the end, from an unknown
 * column or from an empty result gives empty values instead of an error.
 */
#include "db/record_set.h"

#include "db_fixture.h"
#include "qt_print.h"

using namespace mireva::db;

TEST_F(DbTest, FieldsInTextForm)
{
    // text() and number() can differ for the same field. 0.1 + 0.2 reads "0.3" but keeps its full
    // value as a number, and 9007199254740993 is 2^53 + 1, which the text keeps and a double
    // cannot hold. A text or date gives its leading number, so "2012-10-01" counts as 2012.
    const struct {
        Value value;
        const char *column;
        const char *text;
        double number;
    } cases[] = {
        {31.0, "进货量", "31", 31},
        {3.1, "进货量", "3.1", 3.1},
        {0.1 + 0.2, "进货量", "0.3", 0.1 + 0.2},
        {-0.0, "进货量", "0", 0},
        {1e15, "进货量", "1000000000000000", 1e15},
        {Value(), "进货量", "", 0},
        {9007199254740993LL, "库存ID", "9007199254740993", 9007199254740993.0},
        {-12, "库存ID", "-12", -12},
        {"7.50", "库存ID", "7.5", 7.5}, // integer affinity turns a numeric text into a number
        {" -3.5x", "备注", " -3.5x", -3.5},
        {"", "备注", "", 0},
        {Value(), "备注", "", 0},
        {QDate(2012, 10, 1), "进货日期", "2012-10-01", 2012},
        {QDateTime(QDate(2012, 1, 5), QTime(9, 3, 7)), "进货日期", "2012-01-05 09:03:07", 2012},
        {QDate(), "进货日期", "", 0},
        // A date-like text of a text column is not a date.
        {"2012-10-01 00:00:00", "备注", "2012-10-01 00:00:00", 2012},
    };
    for (const auto &c : cases) {
        const QString column = QString::fromUtf8(c.column);
        // Leaves just the row of the current case, so the first record is the one to check.
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 库存")));
        // A column name cannot be a bound parameter, so it is put into the statement text; the
        // value is still bound.
        ASSERT_TRUE(
            db.execute(QStringLiteral("INSERT INTO 库存 (%1) VALUES (?)").arg(column), {c.value}))
            << qPrintable(db.lastError());
        RecordSet rs = db.query(QStringLiteral("SELECT * FROM 库存"));
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(column), QString::fromUtf8(c.text)) << c.column << " " << c.text;
        EXPECT_DOUBLE_EQ(rs.number(column), c.number) << c.column << " " << c.text;
    }
}

TEST_F(DbTest, DatesAreStoredWithTheirTime)
{
    ASSERT_TRUE(insert("a", 1.0, QDate(2012, 10, 1)));
    ASSERT_TRUE(insert("b", 1.0, QDateTime(QDate(2012, 10, 1), QTime(23, 59, 59))));
    ASSERT_TRUE(insert("c", 1.0, QDate(2012, 10, 2)));
    // Appending '' turns the column into an expression without a declared type. Such a result
    // still gets the date form, unlike a column declared TEXT.
    RecordSet stored =
        db.query(QStringLiteral("SELECT 进货日期 || '' AS raw, 进货日期 FROM 库存 ORDER BY ID"));
    ASSERT_EQ(stored.recordCount(), 3);
    EXPECT_EQ(stored.text(0), u"2012-10-01"); // an expression shows the date form
    EXPECT_EQ(stored.text(1), u"2012-10-01");
    // A date bound without a time reads back as midnight.
    EXPECT_EQ(stored.dateTime(1), QDateTime(QDate(2012, 10, 1), QTime(0, 0)));
    stored.next();
    EXPECT_EQ(stored.dateTime(QStringLiteral("进货日期")),
              QDateTime(QDate(2012, 10, 1), QTime(23, 59, 59)));
    // SQLite measures the stored text here, so the hidden midnight part is counted: 10 characters
    // of date, a space and 8 of time.
    RecordSet raw = db.query(QStringLiteral("SELECT length(进货日期) FROM 库存 WHERE ID = 1"));
    EXPECT_EQ(raw.text(0), u"19"); // stored as "YYYY-MM-DD HH:MM:SS"

    // Whole-day ranges compare as stored texts: both ends included.
    RecordSet day = db.query(
        QStringLiteral("SELECT 名称 FROM 库存 WHERE 进货日期 >= ? AND 进货日期 < ? ORDER BY ID"),
        {QDate(2012, 10, 1), QDate(2012, 10, 2)});
    // "b" at 23:59:59 still belongs to the day. "c" at midnight of the 2nd is not below the upper
    // bound and stays out.
    ASSERT_EQ(day.recordCount(), 2);
    EXPECT_EQ(day.text(0), u"a");
    day.next();
    EXPECT_EQ(day.text(0), u"b");

    RecordSet latest = db.query(QStringLiteral("SELECT max(进货日期) AS d FROM 库存"));
    EXPECT_EQ(latest.text(QStringLiteral("d")), u"2012-10-02");
}

TEST_F(DbTest, NavigationAndColumnLookup)
{
    for (const char *name : {"a", "b", "c"})
        ASSERT_TRUE(insert(name));
    RecordSet rs = db.query(QStringLiteral("SELECT ID, 名称, 名称 AS 别名 FROM 库存 ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.columnCount(), 3);
    EXPECT_EQ(rs.columnNames(),
              (QStringList{QStringLiteral("ID"), QStringLiteral("名称"), QStringLiteral("别名")}));
    EXPECT_EQ(rs.columnIndex(QStringLiteral("id")), 0); // names ignore letter case
    EXPECT_EQ(rs.columnIndex(QStringLiteral("无")), -1);

    // Starts on the first record.
    EXPECT_FALSE(rs.atEnd());
    EXPECT_EQ(rs.text(QStringLiteral("名称")), u"a");
    EXPECT_TRUE(rs.next());
    EXPECT_EQ(rs.text(1), u"b");
    RecordSet copy = rs; // shares rows, keeps its own position
    EXPECT_TRUE(rs.next());
    // The failed step moves past the last record, where fields read as empty; it does not stay on
    // "c".
    EXPECT_FALSE(rs.next());
    EXPECT_TRUE(rs.atEnd());
    EXPECT_EQ(rs.text(1), u"");
    EXPECT_EQ(rs.number(0), 0.0);
    EXPECT_FALSE(rs.next());
    EXPECT_EQ(copy.text(1), u"b");

    // Being past the end is not final: last(), first() and seek() can all go back to a record.
    EXPECT_TRUE(rs.last());
    EXPECT_EQ(rs.text(QStringLiteral("ID")), u"3");
    EXPECT_TRUE(rs.first());
    EXPECT_EQ(rs.position(), 0);
    EXPECT_TRUE(rs.seek(1));
    EXPECT_EQ(rs.text(QStringLiteral("别名")), u"b");
    // A position out of range also moves to the end, so the record read before, "b", is no longer
    // current.
    EXPECT_FALSE(rs.seek(7));
    EXPECT_TRUE(rs.atEnd());

    // Unknown columns and indexes read as empty.
    rs.first();
    EXPECT_EQ(rs.text(3), u"");
    EXPECT_EQ(rs.text(-1), u"");
    EXPECT_EQ(rs.text(QStringLiteral("无")), u"");
    EXPECT_TRUE(rs.isNull(QStringLiteral("无")));
    EXPECT_FALSE(rs.isNull(0));
}

TEST_F(DbTest, EmptyResult)
{
    RecordSet rs = db.query(QStringLiteral("SELECT * FROM 库存"));
    EXPECT_TRUE(rs.isValid());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.atEnd());
    EXPECT_FALSE(rs.first());
    EXPECT_FALSE(rs.last());
    // Columns are known even without rows: 名称 is second, after ID, hence index 1.
    EXPECT_EQ(rs.columnIndex(QStringLiteral("名称")), 1);
    EXPECT_EQ(rs.text(QStringLiteral("名称")), u"");
}

TEST_F(DbTest, NocaseColumnsCompareWithoutLetterCase)
{
    ASSERT_TRUE(insert("Cola"));
    ASSERT_TRUE(insert("COLA"));
    // The comparison takes the NOCASE collation of the column, so the bound "cola" matches both
    // spellings without any collation in the query.
    RecordSet rs = db.query(QStringLiteral("SELECT count(*) FROM 库存 WHERE 名称 = ?"), {"cola"});
    EXPECT_EQ(rs.text(0), u"2");
}
