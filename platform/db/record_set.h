#pragma once

#include "record.h"

#include <QStringList>

#include <memory>

namespace mireva::db {

class Connection;

// The rows of one query, read completely when the query ran, so nothing stays locked and no two
// routines share a cursor; for a fill that walks its rows once, RowStream holds nothing twice.
// A record set starts on its first record. Fields are read from the current record as Record
// says; reading past the last record or a failed query gives "" and 0. Copies share the rows and
// keep their own current record.
class RecordSet final : public Record {
public:
    RecordSet();

    // False when the query failed; error() says why.
    bool isValid() const;
    QString error() const;

    int recordCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    QStringList columnNames() const;
    int columnIndex(const QString &name) const override;

    // Moves to the first, last or next record; true when the record set is then on a record.
    bool first();
    bool last();
    bool next();
    // Moves to the record of that index (from 0); false and past the end when out of range.
    bool seek(int record);
    // True when there is no current record (empty, or moved past the last one).
    bool atEnd() const;
    int position() const { return m_position; }

    using Record::dateTime;
    using Record::isNull;
    using Record::number;
    using Record::text;
    QString text(int column) const override;
    double number(int column) const override;
    bool isNull(int column) const override;
    QDateTime dateTime(int column) const override;

    struct Data;

private:
    friend class Connection;
    explicit RecordSet(std::shared_ptr<const Data> data);

    std::shared_ptr<const Data> m_data;
    int m_position = 0;
};

} // namespace mireva::db
