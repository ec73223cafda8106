#pragma once

#include <QDateTime>
#include <QString>

namespace mireva::db {

// The fields of a current record, as both a record set and a row stream give them, so that code
// reading one record (a lot, a product key) works on either. Fields are read by column index
// (from 0) or by column name (letter case ignored); an unknown column, or no current record,
// gives "" and 0.
//
// Text form: whole numbers and real numbers in their shortest form ("31", "3.1"), date-times of
// date-time columns as "YYYY-MM-DD" at midnight and "YYYY-MM-DD HH:MM:SS" otherwise, Null as "".
class Record {
public:
    virtual ~Record() = default;

    // -1 for an unknown name.
    virtual int columnIndex(const QString &name) const = 0;

    virtual QString text(int column) const = 0;
    QString text(const QString &name) const { return text(columnIndex(name)); }
    // Numbers as they are; a text by the platform's text-to-number conversion; Null gives 0.
    virtual double number(int column) const = 0;
    double number(const QString &name) const { return number(columnIndex(name)); }
    virtual bool isNull(int column) const = 0;
    bool isNull(const QString &name) const { return isNull(columnIndex(name)); }
    // The field's text read as a date-time; invalid when it is not one.
    virtual QDateTime dateTime(int column) const = 0;
    QDateTime dateTime(const QString &name) const { return dateTime(columnIndex(name)); }

protected:
    Record() = default;
    Record(const Record &) = default;
    Record &operator=(const Record &) = default;
};

} // namespace mireva::db
