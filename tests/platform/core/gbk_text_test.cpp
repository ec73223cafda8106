/*
 * Checks the conversion between QString and GBK bytes in both directions, including characters
 * outside GBK and byte runs that are no valid text.
 */
#include "core/gbk_text.h"

#include <gtest/gtest.h>

namespace mireva {
namespace {

TEST(GbkText, EncodesChineseAsGbkBytes)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("abc 123"), QByteArray("abc 123")},
        {QStringLiteral("中文"), QByteArray("\xD6\xD0\xCE\xC4")},
        {QStringLiteral("进销存"), QByteArray("\xBD\xF8\xCF\xFA\xB4\xE6")},
        {QStringLiteral("！"), QByteArray("\xA3\xA1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toGbk(c.text), c.bytes);
        EXPECT_EQ(fromGbk(c.bytes), c.text);
    }
}

TEST(GbkText, TextsBeyondGbkSurviveTheRoundTrip)
{
    // Only the round trip is checked, so the bytes chosen for these characters are left open.
    const QString text = QStringLiteral("😀 ₿ 𠀀");
    EXPECT_EQ(fromGbk(toGbk(text)), text);
}

TEST(GbkText, InvalidBytesBecomeReplacementCharacters)
{
    // The bad byte costs one replacement character, and the "b" after it survives. The literal is
    // split because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(fromGbk(QByteArray("a\xFF"
                                 "b")),
              QStringLiteral("a\uFFFDb"));
    // A lead byte cut off at the end of the input.
    EXPECT_EQ(fromGbk(QByteArray("\xD6\xD0\xCE")), QStringLiteral("中\uFFFD"));
}

} // namespace
} // namespace mireva
