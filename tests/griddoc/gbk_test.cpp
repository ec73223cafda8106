#include <gtest/gtest.h>

#include "griddoc/gbk.h"

namespace mireva::griddoc {
namespace {

TEST(Gbk, ConvertsBothWays)
{
    struct Case {
        const char *utf8;
        const char *gbk;
    } cases[] = {
        {"文件格式不正确", "\xCE\xC4\xBC\xFE\xB8\xF1\xCA\xBD\xB2\xBB\xD5\xFD\xC8\xB7"},
        {" 分组合计 ", "\x20\xB7\xD6\xD7\xE9\xBA\xCF\xBC\xC6\x20"},
        {"￥12.50 ab", "\xA3\xA4"
                       "12.50 ab"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
}

TEST(Gbk, BadInputIsReplacedNotFatal)
{
    EXPECT_EQ(gbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(gbkToUtf8("a\xB7"), "a\xEF\xBF\xBD") << "a sequence cut at the end";
    EXPECT_EQ(utf8ToGbk("a\xF0\x9F\x98\x80"
                        "b"),
              "a?b")
        << "no emoji in GBK";
    EXPECT_EQ(utf8ToGbk("a\xC3"
                        "b"),
              "a?b")
        << "not UTF-8";
}

} // namespace
} // namespace mireva::griddoc
