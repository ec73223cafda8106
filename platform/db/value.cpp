/*
 * Turns dates into their stored text; an invalid one leaves the member defaults, so the value
 * stays Null.
 */
#include "value.h"

#include "core/date_text.h"

namespace mireva::db {

Value::Value(const QDate &date)
{
    if (date.isValid()) {
        m_kind = Kind::Text;
        m_text = dateTimeToStoredText(date);
    }
}

Value::Value(const QDateTime &dateTime)
{
    if (dateTime.isValid()) {
        m_kind = Kind::Text;
        m_text = dateTimeToStoredText(dateTime);
    }
}

} // namespace mireva::db
