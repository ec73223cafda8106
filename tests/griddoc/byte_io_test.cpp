/*
 * Pins down the byte layout of the number reader and writer, the reader's behaviour at the end of
 * its data, and the numeric order of version texts.
 */
#include <gtest/gtest.h>

#include "griddoc/byte_io.h"
#include "griddoc/version.h"
#include "test_bytes.h"

namespace mireva::griddoc {
namespace {

using test::Bytes;

TEST(ByteIo, NumbersAreLittleEndianBothWays)
{
    ByteWriter w;
    w.u16(0x0102);
    w.u32(0x03040506);
    w.i32(-2);
    w.f64(1.5);
    // 1.5 is 0x3FF8000000000000, so its low six zero bytes come first and F8 3F last.
    Bytes expected = {0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0xFE, 0xFF, 0xFF,
                      0xFF, 0,    0,    0,    0,    0,    0,    0xF8, 0x3F};
    ASSERT_EQ(w.bytes(), expected);

    ByteReader r(expected);
    EXPECT_EQ(r.u16(), 0x0102);
    EXPECT_EQ(r.u32(), 0x03040506u);
    EXPECT_EQ(r.i32(), -2);
    EXPECT_EQ(r.f64(), 1.5);
    EXPECT_TRUE(r.atEnd());
}

TEST(ByteIo, ReadingPastTheEndFailsWithoutMoving)
{
    Bytes three = {1, 2, 3};
    ByteReader r(three);
    EXPECT_THROW(r.u32(), FormatError);
    EXPECT_THROW(r.skip(4), FormatError);
    EXPECT_THROW(r.view(0xFFFFFFFFu), FormatError);
    // The three failed calls took nothing, so the next u16 still gets bytes 1 and 2 as 0x0201.
    EXPECT_EQ(r.position(), 0u);
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_EQ(r.u8(), 3);
    EXPECT_THROW(r.u8(), FormatError);
}

TEST(Version, ComparesTextsAsNumbers)
{
    // "3.5" beats "03.41" because 3.5 > 3.41, "abc" counts as 0, and "4.1.2" is read as 4.1, above
    // 4.09.
    struct Case {
        const char *held;
        const char *given;
        bool newer;
    } cases[] = {
        {"04.03", "04.02", true}, {"04.03", "04.03", false}, {"03.41", "03.51", false},
        {"3.5", "03.41", true},   {" +4", "03.91", true},    {"", "03.41", false},
        {"abc", "0", false},      {"-1", "-2", true},        {"4.1.2", "4.09", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isVersionNewer(c.held, c.given), c.newer) << c.held << " vs " << c.given;
    EXPECT_DOUBLE_EQ(versionNumber("04.03"), 4.03);
}

} // namespace
} // namespace mireva::griddoc
