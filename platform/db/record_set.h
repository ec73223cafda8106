#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace mireva::db {

class Connection;

// The rows of one query, read completely when the query ran, so nothing stays locked and no two
// routines share a cursor. A record set starts on its first record. Fields are read from the
// current record by column index (from 0) or by column name (letter case ignored); reading past
// the last record, an unknown column or a failed query gives "" and 0.
//
// Text form: whole numbers and real numbers in their shortest form ("31", "3.1"), date-times of
// date-time columns as "YYYY-MM-DD" at midnight and "YYYY-MM-DD HH:MM:SS" otherwise, Null as "".
// Copies share the rows and keep their own current record.
class RecordSet {
public:
    RecordSet();

    // False when the query failed; error() says why.
    bool isValid() const;
    QString error() const;

    int recordCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    QStringList columnNames() const;
    // -1 for an unknown name.
    int columnIndex(const QString &name) const;

    // Moves to the first, last or next record; true when the record set is then on a record.
    bool first();
    bool last();
    bool next();
    // Moves to the record of that index (from 0); false and past the end when out of range.
    bool seek(int record);
    // True when there is no current record (empty, or moved past the last one).
    bool atEnd() const;
    int position() const { return m_position; }

    QString text(int column) const;
    QString text(const QString &name) const;
    // Numbers as they are; a text by the platform's text-to-number conversion; Null gives 0.
    double number(int column) const;
    double number(const QString &name) const;
    bool isNull(int column) const;
    bool isNull(const QString &name) const;
    // The field's text read as a date-time; invalid when it is not one.
    QDateTime dateTime(int column) const;
    QDateTime dateTime(const QString &name) const;

    struct Data;

private:
    friend class Connection;
    explicit RecordSet(std::shared_ptr<const Data> data);

    std::shared_ptr<const Data> m_data;
    int m_position = 0;
};

} // namespace mireva::db
