#include <gtest/gtest.h>

#include "griddoc/password.h"

namespace mireva::griddoc {
namespace {

TEST(PasswordVerifier, MatchesTheKnownValues)
{
    EXPECT_EQ(passwordVerifier("a"), 52872);
    EXPECT_EQ(passwordVerifier(""), 0xCE4B);
    // Every byte of 0x80 or above gives the constant itself.
    EXPECT_EQ(passwordVerifier("\x80"), 0xCE4B);
    EXPECT_EQ(passwordVerifier("\xFF"), 0xCE4B);
    // "ab": 97 * 2 ^ 98 * 4 ^ 2 ^ 0xCE4B.
    EXPECT_EQ(passwordVerifier("ab"), (194 ^ 392 ^ 2 ^ 0xCE4B));
}

TEST(PasswordVerifier, TermsReachingBit15BecomeOne)
{
    // 'a' at position 9: 97 * 512 = 49664 has bit 15 set, so the term is 1.
    std::string text = std::string(8, '\0') + "a";
    EXPECT_EQ(passwordVerifier(text), (1 ^ 9 ^ 0xCE4B));
    // At position 40 the product leaves the 32-bit range and counts as 0.
    std::string far = std::string(39, '\0') + "a";
    EXPECT_EQ(passwordVerifier(far), (40 ^ 0xCE4B));
}

TEST(PasswordDigest, OneVerifierPerByteThenTheRest)
{
    EXPECT_EQ(passwordDigest(""), "");
    EXPECT_EQ(passwordDigest("a"), "52872");
    EXPECT_EQ(passwordDigest("abc").size(), 15u);
    EXPECT_EQ(passwordDigest("abc").substr(0, 10), passwordDigest("ab"));
    EXPECT_EQ(passwordDigest("\x80\x81"), passwordDigest("\xFE\xFF"));

    std::string thirteen = "abcdefghijklm";
    std::string digest = passwordDigest(thirteen);
    EXPECT_EQ(digest.substr(0, 60), passwordDigest("abcdefghijkl"));
    EXPECT_EQ(digest.substr(60), std::to_string(passwordVerifier("m")));
}

} // namespace
} // namespace mireva::griddoc
