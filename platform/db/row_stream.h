#pragma once

#include "record.h"

#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace mireva::db {

// A forward-only reader of one query's rows, stepped straight from the statement: nothing of the
// result is copied, so a fill that walks its query once holds its rows only in what it fills.
// Made by Connection::stream().
//
// Contract:
// - The stream starts before its first row: call next() to reach each row, as in
//   `while (rows.next()) { ... }`. Fields (the Record readers, textView(), integer()) read the
//   current row; before the first next() and after the last they give "" and 0.
// - next() gives false at the end and on a failure; after the loop, check isValid(): false means
//   the query failed to start or a step failed, and error() says why. Rows already read stay read:
//   a caller that must not show half a list checks isValid() before it uses them.
// - The row count is not known before the end; position() counts the rows reached so far.
// - While the stream lives, its statement holds a read lock on the database file: finish the walk
//   (or call finish(), or destroy the stream) before waiting on the user or writing through
//   another connection. Other statements may run on the same connection meanwhile.
// - The connection must outlive the stream. A stream is used by one thread; it can be moved,
//   not copied.
class RowStream final : public Record {
public:
    RowStream();
    ~RowStream() override;
    RowStream(RowStream &&other) noexcept;
    RowStream &operator=(RowStream &&other) noexcept;
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    // False when the query failed, to start or in a step; error() says why.
    bool isValid() const;
    QString error() const;

    int columnCount() const;
    QString columnName(int column) const;
    QStringList columnNames() const;
    int columnIndex(const QString &name) const override;

    // Steps to the next row; false at the end or on a failure.
    bool next();
    // True when there is no current row: before the first next() or after the last.
    bool atEnd() const;
    // Rows reached so far: 1 on the first row.
    int position() const;
    // Ends the walk at once and releases the statement; the stream is then at its end.
    void finish();

    using Record::dateTime;
    using Record::isNull;
    using Record::number;
    using Record::text;
    QString text(int column) const override;
    double number(int column) const override;
    bool isNull(int column) const override;
    QDateTime dateTime(int column) const override;

    // The same text as text(column), in a buffer of the column: valid until the next step.
    // For fills that copy the text on at once.
    QStringView textView(int column) const;
    // After textView(column) on this row: true when the field is a text with the same bytes as on
    // the row before, and textView(column) was called on that row too, so that it gave the same
    // text then.
    bool sameTextAsBefore(int column) const;
    // After textView(column) on this row: a number for the field's text, the same on every row
    // whose field holds the same bytes while the stream keeps that text among the few it has
    // met last in the column, and never given to another text (by any stream of the program);
    // 0 when the field is not a text. A fill stores a text that repeats once by it (see
    // GridModel::RowWriter::setText()). The stream keeps one text of a column until its number
    // is first asked for, then many.
    quint64 textNumber(int column) const;
    // A whole number field as it is; a real number truncated, a text converted as number() does.
    qint64 integer(int column) const;
    // The field when it is stored as a whole number (its text is then its decimal digits), else
    // nothing.
    std::optional<qint64> storedInteger(int column) const;

    struct Data;

private:
    friend class Connection;
    explicit RowStream(std::unique_ptr<Data> data);

    std::unique_ptr<Data> m_data;
};

} // namespace mireva::db
