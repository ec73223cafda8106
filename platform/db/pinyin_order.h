#pragma once

#include <QCollator>
#include <QStringView>

namespace mireva::db {

// Name of the collation that every connection registers: "ORDER BY 名称 COLLATE PINYIN".
inline constexpr char kPinyinCollation[] = "PINYIN";

// Chinese (PRC) order: Chinese characters by their pinyin, letter case ignored. Texts that the
// Chinese order ranks equal but that differ in their characters (full-width and half-width forms)
// are ordered by their characters, so only texts that differ in letter case alone compare equal.
// One object must not be used by two threads at a time.
class PinyinCollator {
public:
    PinyinCollator();
    // Negative, 0 or positive, like strcmp.
    int compare(QStringView a, QStringView b) const;

private:
    QCollator m_collator;
};

// The same order with a collator of the calling thread.
int comparePinyin(QStringView a, QStringView b);

} // namespace mireva::db
