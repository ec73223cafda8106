#include "db/row_stream.h"

#include "db_fixture.h"
#include "qt_print.h"

#include <QElapsedTimer>

using namespace mireva::db;

namespace {

// Another connection deletes every row at once: no read lock is left.
void expectOtherConnectionWritesAtOnce(const QString &path)
{
    Connection writer(path);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(writer.execute(QStringLiteral("DELETE FROM 库存")))
        << qPrintable(writer.lastError());
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(Connection(path).query(QStringLiteral("SELECT count(*) FROM 库存")).number(0), 0);
}

// A query of one column whose rows are `rows` bound values.
QString valuesQuery(qsizetype rows)
{
    QStringList rowsOfValues;
    for (qsizetype i = 0; i < rows; ++i)
        rowsOfValues << QStringLiteral("(?)");
    return QStringLiteral("VALUES ") + rowsOfValues.join(u',');
}

} // namespace

// A stream reads every field exactly as a record set of the same query does.
TEST_F(DbTest, StreamFieldsMatchTheRecordSet)
{
    const struct {
        Value value;
        const char *column;
    } cases[] = {
        {31.0, "进货量"},
        {0.1 + 0.2, "进货量"},
        {-0.0, "进货量"},
        {1e15, "进货量"},
        {Value(), "进货量"},
        {9007199254740993LL, "库存ID"},
        {-9223372036854775807LL - 1, "库存ID"},
        {"7.50", "库存ID"},
        {" -3.5x", "备注"},
        {"", "备注"},
        {"红色圆珠笔 0.5mm", "备注"},
        {"\xEF\xBB\xBF开头的标记", "备注"}, // a byte-order mark stays a character
        {"a\xEF\xBB\xBF", "备注"},
        {Value(), "备注"},
        {QDate(2012, 10, 1), "进货日期"},
        {QDateTime(QDate(2012, 1, 5), QTime(9, 3, 7)), "进货日期"},
        {"2012-10-01 00:00:00", "备注"},
        {"2012-10-01 00:00:00x", "进货日期"},
    };
    for (const auto &c : cases) {
        const QString column = QString::fromUtf8(c.column);
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 库存")));
        ASSERT_TRUE(
            db.execute(QStringLiteral("INSERT INTO 库存 (%1) VALUES (?)").arg(column), {c.value}))
            << qPrintable(db.lastError());
        const QString sql =
            QStringLiteral("SELECT *, %1 || '' AS expression FROM 库存").arg(column);
        RecordSet records = db.query(sql);
        RowStream rows = db.stream(sql);
        ASSERT_TRUE(rows.isValid()) << qPrintable(rows.error());
        ASSERT_TRUE(rows.next());
        ASSERT_EQ(rows.columnCount(), records.columnCount());
        for (int col = 0; col < records.columnCount(); ++col) {
            SCOPED_TRACE(qPrintable(records.columnName(col)));
            EXPECT_EQ(rows.text(col), records.text(col));
            EXPECT_EQ(rows.textView(col), records.text(col));
            EXPECT_EQ(rows.number(col), records.number(col));
            // A stored whole number comes back exactly, beyond a double's 53 bits.
            const bool stored =
                records.columnName(col) == column && c.value.kind() == Value::Kind::Integer;
            EXPECT_EQ(rows.integer(col), stored ? c.value.integer() : qint64(records.number(col)));
            // A whole number is given as one only when it is stored as one, and its text is its
            // digits.
            const std::optional<qint64> whole = rows.storedInteger(col);
            if (stored) {
                EXPECT_EQ(whole, c.value.integer());
            }
            if (whole) {
                EXPECT_EQ(QString::number(*whole), records.text(col));
            }
            if (records.columnName(col) == column && c.value.kind() != Value::Kind::Integer) {
                EXPECT_FALSE(whole);
            }
            EXPECT_EQ(rows.isNull(col), records.isNull(col));
            EXPECT_EQ(rows.dateTime(col), records.dateTime(col));
        }
        EXPECT_EQ(rows.text(column), records.text(column));
        EXPECT_FALSE(rows.next());
        EXPECT_TRUE(rows.isValid());
    }
}

// Stored bytes of every kind of UTF-8 sequence, valid or not, read as the record set reads them.
TEST_F(DbTest, StreamDecodesStoredBytesAsTheRecordSet)
{
    const char *cases[] = {
        "41",                                 // ASCII
        "4142434445464748494A4BE4B8AD",       // more than eight ASCII bytes, then Chinese
        "41424344454647C3A94142434445464748", // a two-byte character among eight bytes
        "C2A9",                               // two bytes
        "E4B8AD41E69687",                     // Chinese around ASCII
        "E0A080",                             // the lowest three-byte character
        "EFBFBD",                             // the replacement character
        "EFB790",                             // a noncharacter
        "EFBFBE",                             // another one
        "EFBBBF41",                           // a byte-order mark first
        "41EFBBBF",                           // and one later
        "F09F9880E4B8AD",                     // four bytes, then Chinese
        "EDA080",                             // an encoded surrogate
        "C0AF",                               // an overlong slash
        "E080AF",                             // an overlong three-byte form
        "E4B8",                               // cut short
        "E4B841",                             // cut short before ASCII
        "80",                                 // a continuation byte alone
        "FF41",                               // a byte that never occurs
        "C3",                                 // a lead byte at the end
    };
    for (const char *hex : cases) {
        SCOPED_TRACE(hex);
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 库存")));
        ASSERT_TRUE(
            db.execute(QStringLiteral("INSERT INTO 库存 (备注) VALUES (CAST(X'%1' AS TEXT))")
                           .arg(QLatin1String(hex))))
            << qPrintable(db.lastError());
        const QString sql = QStringLiteral("SELECT 备注 FROM 库存");
        RecordSet records = db.query(sql);
        RowStream rows = db.stream(sql);
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.textView(0), records.text(0));
        EXPECT_EQ(rows.textView(0), QString::fromUtf8(QByteArray::fromHex(hex)));
    }
}

TEST_F(DbTest, StreamWalksForwardOnce)
{
    for (const char *name : {"a", "b", "c"})
        ASSERT_TRUE(insert(name, 1.0));
    RowStream rows =
        db.stream(QStringLiteral("SELECT 名称, ID FROM 库存 WHERE ID >= ? ORDER BY ID"), {2});
    ASSERT_TRUE(rows.isValid()) << qPrintable(rows.error());
    EXPECT_TRUE(rows.atEnd());
    EXPECT_EQ(rows.text(0), QString()); // before the first row
    EXPECT_EQ(rows.columnNames(), QStringList({QStringLiteral("名称"), QStringLiteral("ID")}));
    EXPECT_EQ(rows.columnIndex(QStringLiteral("id")), 1);
    EXPECT_EQ(rows.columnIndex(QStringLiteral("价格")), -1);

    QStringList seen;
    while (rows.next()) {
        seen << rows.text(0);
        EXPECT_EQ(rows.position(), seen.size());
        EXPECT_EQ(rows.text(5), QString()); // an unknown column
        EXPECT_TRUE(rows.isNull(-1));
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(rows.isValid());
    EXPECT_TRUE(rows.atEnd());
    EXPECT_EQ(rows.text(0), QString());
    EXPECT_FALSE(rows.next()); // stays at its end
}

TEST_F(DbTest, StreamFailuresAreReported)
{
    ASSERT_TRUE(insert("a", 1.0));
    ASSERT_TRUE(insert("b", 1.0));
    const struct {
        const char *sql;
        QList<Value> params;
        int rowsBeforeFailure; // -1: fails before the first row
    } cases[] = {
        {"SELECT nothing FROM 库存", {}, -1},
        {"SELECT 名称 FROM 库存 WHERE ID = ?", {}, -1},
        {"SELECT 1; SELECT 2", {}, -1},
        // The first row overflows: the message of a failed first step is kept.
        {"SELECT CASE WHEN ID = 1 THEN abs(-9223372036854775807 - 1) ELSE ID END FROM 库存 "
         "ORDER BY ID",
         {},
         0},
        // The second row overflows.
        {"SELECT CASE WHEN ID = 2 THEN abs(-9223372036854775807 - 1) ELSE ID END FROM 库存 "
         "ORDER BY ID",
         {},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        RowStream rows = db.stream(QString::fromUtf8(c.sql), c.params);
        if (c.rowsBeforeFailure < 0) {
            EXPECT_FALSE(rows.isValid());
            EXPECT_FALSE(rows.error().isEmpty());
            EXPECT_EQ(db.lastError(), rows.error());
            EXPECT_FALSE(rows.next());
            continue;
        }
        int read = 0;
        while (rows.next())
            ++read;
        EXPECT_EQ(read, c.rowsBeforeFailure);
        EXPECT_FALSE(rows.isValid());
        EXPECT_TRUE(rows.error().contains(QStringLiteral("overflow"))) << qPrintable(rows.error());
    }

    Connection closed;
    RowStream none = closed.stream(QStringLiteral("SELECT 1"));
    EXPECT_FALSE(none.isValid());
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(RowStream().isValid());
}

// A finished stream lets another connection write at once.
TEST_F(DbTest, FinishReleasesTheReadLock)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(insert("a", 1.0));
    RowStream rows = db.stream(QStringLiteral("SELECT 名称 FROM 库存"));
    ASSERT_TRUE(rows.next());
    rows.finish();
    EXPECT_TRUE(rows.atEnd());
    EXPECT_FALSE(rows.next());

    expectOtherConnectionWritesAtOnce(path());
}

// A stream by ID gives the rows of the row query in the order of the ID query, each field as a
// single query of the same rows gives it; a row deleted after the IDs were read is passed over,
// and the end of the walk lets another connection write at once.
TEST_F(DbTest, StreamByIdKeepsTheOrderOfTheIdQuery)
{
    ASSERT_TRUE(insert("c", 1.5, QDate(2012, 3, 5), "新"));
    ASSERT_TRUE(insert("a", 2.0, QDate(2012, 1, 2)));
    ASSERT_TRUE(insert("b", Value(), QDate(2012, 3, 5), "同日"));
    ASSERT_TRUE(insert("d", 4.0, Value(), "无日期"));
    ASSERT_TRUE(insert("x", 5.0, QDate(2012, 1, 1)));
    const QString order = QStringLiteral(" FROM 库存 WHERE 名称 <> ? ORDER BY 进货日期, ID");
    const QString columns = QStringLiteral("名称, 进货量, 进货日期, 备注, ID");
    const QString byId =
        QStringLiteral("SELECT ") + columns +
        QStringLiteral(" FROM id_list(?) AS o CROSS JOIN 库存 ON 库存.ID = o.value");
    RecordSet records = db.query(QStringLiteral("SELECT ") + columns + order, {"x"});
    ASSERT_EQ(records.recordCount(), 4);

    RowStream rows = db.streamById(QStringLiteral("SELECT ID") + order, {"x"}, byId);
    ASSERT_TRUE(rows.isValid()) << qPrintable(rows.error());
    EXPECT_EQ(rows.columnNames(), records.columnNames());
    EXPECT_TRUE(rows.atEnd());
    for (bool more = records.first(); more; more = records.next()) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.position(), records.position() + 1);
        for (int col = 0; col < records.columnCount(); ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(rows.textView(col), records.text(col));
            EXPECT_EQ(rows.number(col), records.number(col));
            EXPECT_EQ(rows.isNull(col), records.isNull(col));
            EXPECT_EQ(rows.dateTime(col), records.dateTime(col));
        }
    }
    EXPECT_FALSE(rows.next());
    EXPECT_TRUE(rows.isValid());
    EXPECT_TRUE(rows.atEnd());

    // d (no date), a, c, b (the same day as c, a later ID); a is deleted after the first row.
    RowStream again = db.streamById(QStringLiteral("SELECT ID") + order, {"x"}, byId);
    QStringList seen;
    while (again.next()) {
        seen << again.text(0);
        if (seen.size() == 1)
            ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM 库存 WHERE 名称 = 'a'")));
    }
    EXPECT_TRUE(again.isValid());
    EXPECT_EQ(seen, QStringList({QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("b")}));

    expectOtherConnectionWritesAtOnce(path());
}

TEST_F(DbTest, StreamByIdFailuresAreReported)
{
    ASSERT_TRUE(insert("a", 1.0));
    ASSERT_TRUE(insert("b", 1.0));
    const QString byId =
        QStringLiteral("SELECT 名称 FROM id_list(?) AS o CROSS JOIN 库存 ON 库存.ID = o.value");
    const struct {
        const char *idSql;
        QList<Value> params;
        QString rowSql;
    } cases[] = {
        {"SELECT nothing FROM 库存", {}, byId},
        {"SELECT ID FROM 库存 WHERE ID > ?", {}, byId},
        {"SELECT ID FROM 库存", {}, QStringLiteral("SELECT 名称 FROM 库存")},
        {"SELECT ID FROM 库存", {}, QStringLiteral("SELECT nothing FROM id_list(?)")},
        {"SELECT ID FROM 库存", {}, QStringLiteral("SELECT value FROM id_list WHERE ? IS NULL")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.idSql);
        RowStream rows = db.streamById(QString::fromUtf8(c.idSql), c.params, c.rowSql);
        EXPECT_FALSE(rows.isValid());
        EXPECT_FALSE(rows.error().isEmpty());
        EXPECT_EQ(db.lastError(), rows.error());
        EXPECT_FALSE(rows.next());
    }

    // The ID query fails on its second row: no row is given.
    RowStream rows = db.streamById(
        QStringLiteral("SELECT CASE WHEN ID = 2 THEN abs(-9223372036854775807 - 1) ELSE ID END "
                       "FROM 库存 ORDER BY ID"),
        {}, byId);
    ASSERT_TRUE(rows.isValid()) << qPrintable(rows.error());
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.isValid());
    EXPECT_TRUE(rows.error().contains(QStringLiteral("overflow"))) << qPrintable(rows.error());

    Connection closed;
    EXPECT_FALSE(closed.streamById(QStringLiteral("SELECT 1"), {}, byId).isValid());
}

// Each row's texts are its own, whether the row before held the same text, another text, a
// number or Null in the column; only a text with the bytes of the row before is said the same.
TEST_F(DbTest, StreamTextsFollowEachRow)
{
    const QList<Value> values = {"铅笔",  "铅笔", "钢笔", 12,  "12", "12",  "21", "12 ",
                                 Value(), "",     "",     1.5, "é",  "é笔", "é"};
    const bool sameAsBefore[] = {false, true,  false, false, false, true,  false, false,
                                 false, false, true,  false, false, false, false};
    const QString sql = valuesQuery(values.size());
    RecordSet records = db.query(sql, values);
    RowStream rows = db.stream(sql, values);
    ASSERT_EQ(records.recordCount(), values.size());
    for (bool more = records.first(); more; more = records.next()) {
        SCOPED_TRACE(records.position());
        ASSERT_TRUE(rows.next());
        EXPECT_FALSE(rows.sameTextAsBefore(0)) << "not read yet on this row";
        EXPECT_EQ(rows.textView(0), records.text(0));
        const bool same = sameAsBefore[records.position()];
        EXPECT_EQ(rows.sameTextAsBefore(0), same);
        EXPECT_EQ(rows.textView(0), records.text(0)) << "read twice";
        EXPECT_EQ(rows.sameTextAsBefore(0), same) << "read twice";
    }
    EXPECT_FALSE(rows.next());
}

// A text is said the same as the row before's only when that row held it too and its field was
// read there.
TEST_F(DbTest, SameTextAsBeforeNeedsTheRowBeforeRead)
{
    const struct {
        const char *name;
        const char *sql;
        std::vector<bool> read, same;
    } cases[] = {
        {"a row not read",
         "VALUES ('甲'), ('甲'), ('甲'), ('甲')",
         {true, false, true, true},
         {false, false, false, true}},
        {"Null between",
         "VALUES ('甲'), (NULL), ('甲'), ('甲')",
         {true, true, true, true},
         {false, false, false, true}},
        {"a number between", "VALUES ('1'), (1), ('1')", {true, true, true}, {false, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RowStream rows = db.stream(QString::fromUtf8(c.sql));
        for (std::size_t row = 0; row < c.read.size(); ++row) {
            SCOPED_TRACE(row);
            ASSERT_TRUE(rows.next());
            if (!c.read[row])
                continue;
            rows.textView(0);
            EXPECT_EQ(rows.sameTextAsBefore(0), c.same[row]);
        }
        EXPECT_FALSE(rows.sameTextAsBefore(1)) << "no such column";
    }
}

// Texts met again are read as they are stored, however alike their bytes: texts that differ in
// one byte at any place, at every length around the widths the stream compares by, and more
// distinct texts than it keeps. The same number stands for the same text only; a field that is
// no text has none, and another stream never gives a number again.
TEST_F(DbTest, StreamTextNumbersStandForOneTextEach)
{
    QList<Value> values;
    const QByteArray base = QByteArrayLiteral("2012-05-06 00:00:00 铅笔HB-2B abcdefghij");
    for (int length = 0; length <= base.size(); ++length) {
        const QByteArray prefix = base.left(length);
        values << QString::fromUtf8(prefix) << QString::fromUtf8(prefix);
        for (int at = 0; at < length; ++at) {
            if (uchar(prefix[at]) >= 0x80)
                continue;
            QByteArray other = prefix;
            other[at] = other[at] == 'x' ? 'y' : 'x';
            values << QString::fromUtf8(other) << QString::fromUtf8(prefix);
        }
    }
    values << Value() << 7 << 2.5 << QStringLiteral("7");
    const QString sql = valuesQuery(values.size());
    RecordSet records = db.query(sql, values);
    RowStream rows = db.stream(sql, values);
    QHash<quint64, QString> textOfNumber;
    std::optional<QString> before;
    quint64 numberBefore = 0;
    for (bool more = records.first(); more; more = records.next()) {
        SCOPED_TRACE(records.position());
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.textNumber(0), 0u) << "not read yet on this row";
        ASSERT_EQ(rows.textView(0), records.text(0));
        const quint64 number = rows.textNumber(0);
        const Value::Kind kind = values[records.position()].kind();
        if (kind != Value::Kind::Text) {
            EXPECT_EQ(number, 0u);
            continue;
        }
        ASSERT_NE(number, 0u);
        const auto known = textOfNumber.constFind(number);
        if (known != textOfNumber.cend()) {
            EXPECT_EQ(*known, records.text(0));
        }
        textOfNumber.insert(number, records.text(0));
        if (records.text(0) == before) {
            EXPECT_EQ(number, numberBefore) << "a text met again at once";
        }
        before = records.text(0);
        numberBefore = number;
    }
    RowStream again = db.stream(sql, values);
    ASSERT_TRUE(again.next());
    again.textView(0);
    EXPECT_FALSE(textOfNumber.contains(again.textNumber(0)));

    // A stream keeps one text of a column until a number is asked for, then many: the texts
    // read are the stored ones either way.
    RowStream later = db.stream(sql, values);
    for (bool more = records.first(); more; more = records.next()) {
        SCOPED_TRACE(records.position());
        ASSERT_TRUE(later.next());
        ASSERT_EQ(later.textView(0), records.text(0));
        if (records.position() == records.recordCount() / 2)
            later.textNumber(0);
    }
}

// A date column shows a date without its midnight however often the same bytes come, and the
// same bytes in another column stay as stored.
TEST_F(DbTest, StreamDatesStayCutWhenMetAgain)
{
    for (const char *date : {"2012-10-01 00:00:00", "2012-10-01 00:00:00", "2012-10-01 00:00:01",
                             "2012-10-01 00:00:00"})
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO 库存 (进货日期, 备注) VALUES (?, ?)"),
                               {date, date}));
    const QString sql = QStringLiteral("SELECT 进货日期, 备注 FROM 库存 ORDER BY ID");
    RecordSet records = db.query(sql);
    RowStream rows = db.stream(sql);
    for (bool more = records.first(); more; more = records.next()) {
        SCOPED_TRACE(records.position());
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.textView(0), records.text(0));
        EXPECT_EQ(rows.textView(1), records.text(1));
    }
    EXPECT_EQ(records.recordCount(), 4);
}
