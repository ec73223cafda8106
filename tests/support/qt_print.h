/*
 * GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stand in the global
 * namespace, where the Qt types live.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <ostream>

// Lets GoogleTest show Qt values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate &date, std::ostream *os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "(invalid date)");
}

// Qt::ISODate leaves out milliseconds, so values that differ only there print alike.
inline void PrintTo(const QDateTime &dateTime, std::ostream *os)
{
    *os << (dateTime.isValid() ? dateTime.toString(Qt::ISODate).toStdString()
                               : "(invalid date-time)");
}
