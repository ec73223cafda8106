/*
 * Compares texts with a Chinese locale collator and breaks its ties by a character comparison.
 */
#include "pinyin_order.h"

#include <QLocale>

namespace mireva::db {

PinyinCollator::PinyinCollator() : m_collator(QLocale(QLocale::Chinese, QLocale::China))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int PinyinCollator::compare(QStringView a, QStringView b) const
{
    int result = m_collator.compare(a, b);
    if (result == 0)
        result = a.compare(b, Qt::CaseInsensitive);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

int comparePinyin(QStringView a, QStringView b)
{
    // Built on a thread's first call and then reused, sparing a construction per comparison.
    thread_local const PinyinCollator collator;
    return collator.compare(a, b);
}

} // namespace mireva::db
