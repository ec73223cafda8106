#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <type_traits>

namespace mireva::db {

// One bound parameter of a statement: Null, a whole number, a real number, a text, or a date-time
// (bound as the stored text "YYYY-MM-DD HH:MM:SS"; a date is bound at midnight; an invalid date
// or date-time is bound as Null). A QString is always a text, even when it is null: use Value()
// for Null.
class Value {
public:
    enum class Kind { Null, Integer, Real, Text };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const QString &text) : m_kind(Kind::Text), m_text(text) {}
    Value(const char16_t *text) : m_kind(Kind::Text), m_text(QString::fromUtf16(text)) {}
    Value(const char *utf8) : m_kind(Kind::Text), m_text(QString::fromUtf8(utf8)) {}
    Value(double number) : m_kind(Kind::Real), m_real(number) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    Value(T number) : m_kind(Kind::Integer), m_integer(static_cast<qint64>(number))
    {
        static_assert(!std::is_same_v<T, bool>, "bind a bool as a whole number");
    }
    Value(const QDate &date);
    Value(const QDateTime &dateTime);

    Kind kind() const { return m_kind; }
    qint64 integer() const { return m_integer; }
    double real() const { return m_real; }
    const QString &text() const { return m_text; }

private:
    Kind m_kind = Kind::Null;
    qint64 m_integer = 0;
    double m_real = 0.0;
    QString m_text;
};

} // namespace mireva::db
