/*
 * Checks the digest, the cipher and the random source. Digest and cipher are compared with fixed
 * results, so a change in their output shows up at once; the random functions can be tested just
 * for range, size and variety.
 */
#include "crypto/cipher.h"
#include "crypto/digest.h"
#include "crypto/random.h"

#include <gtest/gtest.h>

#include <set>

namespace mireva {
namespace {

TEST(Digest, Sha256HexMatchesKnownVectors)
{
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256("abc").size(), 32);
}

// Stored passwords stay readable only while key and counter derivation stay the same: this pins
// them (reference output of `openssl enc -aes-256-ctr` with the derived key and counter).
TEST(Cipher, MatchesReferenceKeyStream)
{
    const QByteArray plain = "Mireva cipher test";
    const QByteArray expected = QByteArray::fromHex("e378be69b188f4844ba8fb8acad20db5ca49");
    EXPECT_EQ(encipher(plain, "vomter587$%&"), expected);
    EXPECT_EQ(decipher(expected, "vomter587$%&"), plain);
}

TEST(Cipher, RoundTripsAndDependsOnTheKey)
{
    // 300 bytes cover every byte value, zero included, and end inside a cipher block: 18 blocks of
    // 16 and 12 bytes more. Counter mode adds no padding, so the sizes match.
    QByteArray data;
    for (int i = 0; i < 300; ++i)
        data.append(static_cast<char>(i));
    const QByteArray sealed = encipher(data, "key");
    EXPECT_EQ(sealed.size(), data.size());
    EXPECT_NE(sealed, data);
    EXPECT_EQ(decipher(sealed, "key"), data);
    // A wrong key is not reported; it just yields other bytes.
    EXPECT_NE(decipher(sealed, "kez"), data);
    EXPECT_NE(encipher(data, "key1"), sealed);
    EXPECT_TRUE(encipher(QByteArray(), "key").isEmpty());
}

TEST(Random, StaysInRangeAndReachesBothEnds)
{
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = randomInt(10, 13);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 13);
        seen.insert(value);
    }
    // With 2000 draws over four values, missing one by chance is practically impossible.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(randomInt(7, 7), 7);
    EXPECT_EQ(randomInt(-3, -3), -3);
}

TEST(Random, BytesDifferBetweenDraws)
{
    EXPECT_EQ(randomBytes(16).size(), 16);
    EXPECT_NE(randomBytes(16), randomBytes(16));
    EXPECT_TRUE(randomBytes(0).isEmpty());
}

} // namespace
} // namespace mireva
