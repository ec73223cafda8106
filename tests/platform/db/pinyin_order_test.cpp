/*
 * Checks the pinyin order twice: directly through comparePinyin(), and as the PINYIN collation
 * that queries on a connection can name. Both have to treat letter case alone as no difference,
 * since SQLite uses a collation for DISTINCT as well as for sorting.
 */
#include "db/pinyin_order.h"

#include "db_fixture.h"
#include "qt_print.h"

#include <algorithm>

using namespace mireva::db;

TEST(PinyinOrder, ChineseCharactersByPinyin)
{
    // a, bai, mao, zhang; chong before mao; duo before zhong.
    const QStringList expected{QStringLiteral("阿"),  QStringLiteral("白"), QStringLiteral("重庆"),
                               QStringLiteral("多"),  QStringLiteral("猫"), QStringLiteral("张"),
                               QStringLiteral("中国")};
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    // After the reversal this swaps 张 and 重庆, so the input is neither sorted nor exactly
    // backwards.
    std::swap(shuffled[1], shuffled[4]);
    std::sort(shuffled.begin(), shuffled.end(),
              [](const QString &a, const QString &b) { return comparePinyin(a, b) < 0; });
    EXPECT_EQ(shuffled, expected);
}

TEST(PinyinOrder, LetterCaseAloneIsEqual)
{
    EXPECT_EQ(comparePinyin(u"Cola", u"cOLA"), 0);
    // A plain comparison of character codes would put "Colb" first, because capital letters have
    // lower codes.
    EXPECT_LT(comparePinyin(u"cola", u"Colb"), 0);
    EXPECT_NE(comparePinyin(u"Ｃola", u"Cola"), 0); // full-width letter
    EXPECT_LT(comparePinyin(u"", u"阿"), 0);
    EXPECT_LT(comparePinyin(u"1", u"2"), 0);
}

TEST_F(DbTest, OrderByPinyinCollation)
{
    // No two names share a first character, so the first one decides the order: 张三 (zhang) comes
    // before 中华 (zhong).
    for (const char *name : {"张三", "猫粮", "白糖", "阿胶", "中华", "多宝鱼"})
        ASSERT_TRUE(insert(name));
    RecordSet rs = db.query(QStringLiteral("SELECT 名称 FROM 库存 ORDER BY 名称 COLLATE PINYIN"));
    ASSERT_TRUE(rs.isValid()) << qPrintable(rs.error());
    QStringList names;
    // first() returns false on an empty result, so the loop body is then skipped.
    for (bool ok = rs.first(); ok; ok = rs.next())
        names << rs.text(0);
    EXPECT_EQ(names, (QStringList{QStringLiteral("阿胶"), QStringLiteral("白糖"),
                                  QStringLiteral("多宝鱼"), QStringLiteral("猫粮"),
                                  QStringLiteral("张三"), QStringLiteral("中华")}));
}

TEST_F(DbTest, DistinctUnderPinyinIgnoresLetterCase)
{
    // 备注 has no NOCASE of its own: only the collation merges the two spellings.
    for (const char *remark : {"Cola", "cola", "白糖"})
        ASSERT_TRUE(insert("x", {}, {}, remark));
    RecordSet plain = db.query(QStringLiteral("SELECT DISTINCT 备注 FROM 库存"));
    EXPECT_EQ(plain.recordCount(), 3);
    RecordSet rs = db.query(
        QStringLiteral("SELECT DISTINCT 备注 COLLATE PINYIN FROM 库存 ORDER BY 1 COLLATE PINYIN"));
    // "Cola" and "cola" become one row and 白糖 is the other. The collation has to return exactly 0
    // for the two spellings, or DISTINCT would keep both.
    EXPECT_EQ(rs.recordCount(), 2) << qPrintable(rs.error());
}
