/*
 * Checks that texts encrypted with a key come back unchanged, and that a wrong key or a damaged
 * stored text gives an empty text. The stored form has three parts joined by "!": the salt in
 * decimal, a key check, and the encrypted bytes, each byte written in decimal and ended by "?".
 * EncryptText picks a new salt on each call, so tests that need a known text pass one to
 * EncryptTextWithSalt.
 */
#include "users/password_cipher.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace mireva {
namespace {

const QString kKey = QStringLiteral("vomter587$%&");

TEST(PasswordCipher, RoundTripsTexts)
{
    // 9 GBK bytes repeated 60 times make 540, which is 33 AES blocks of 16 and a rest of 12, so
    // the text covers many blocks and a partial last one.
    const QString longText = QString(QStringLiteral("进销存abc")).repeated(60);
    for (const QString &text :
         {QString(), QStringLiteral("846"), QStringLiteral("Abc dEf"), QStringLiteral("超级管理员"),
          QStringLiteral("Mireva进销存2011！"), QStringLiteral("€ and 😀 beyond GBK"), longText}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(DecryptText(EncryptText(text, kKey), kKey), text);
        EXPECT_EQ(DecryptText(EncryptText(text, QStringLiteral("密钥")), QStringLiteral("密钥")),
                  text);
    }
}

// Reference texts computed outside the program (SHA-256, AES-256-CTR and GBK from other tools):
// they pin the stored form, so passwords stored by one build stay readable by the next.
TEST(PasswordCipher, StoredFormMatchesReference)
{
    EXPECT_EQ(EncryptTextWithSalt(QStringLiteral("846"), kKey, 517),
              "517!111?24?96?253?9?189?68?208?215?173?11?248?158?158?153?122?202?255?0?9?53?169?"
              "241?179?191?9?215?6?22?133?176?36?23?227?249?17?233?201?83?215?7?231?57?118?1?244?"
              "97?244?179?59?28?108?234?143?98?60?35?58?47?183?170?149?239?126?!132?168?232?");
    const QString chinese =
        EncryptTextWithSalt(QStringLiteral("进销存"), QStringLiteral("QJTV"), 42);
    // Three characters of two GBK bytes each give six encrypted bytes; "846" above gives three.
    EXPECT_TRUE(chinese.endsWith(QStringLiteral("!127?112?130?44?21?33?")))
        << chinese.toStdString();
    EXPECT_EQ(DecryptText(chinese, QStringLiteral("QJTV")), QStringLiteral("进销存"));
}

TEST(PasswordCipher, AnotherKeyGivesEmptyText)
{
    const QString stored = EncryptText(QStringLiteral("846"), kKey);
    // Near misses of the right key: another last character, another case, one character short, and
    // no key at all.
    for (const QString &key : {QStringLiteral("vomter587$%*"), QStringLiteral("Vomter587$%&"),
                               QStringLiteral("vomter587$%"), QString()}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(DecryptText(stored, key), QString());
    }
}

TEST(PasswordCipher, MalformedStoredTextsGiveEmptyText)
{
    // The fixed salt makes the parts known: parts[0] is "517", parts[1] the key check, parts[2]
    // the bytes. Most cases below put them together again with one fault each.
    const QString good = EncryptTextWithSalt(QStringLiteral("846"), kKey, 517);
    const QStringList parts = good.split(u'!');
    const struct {
        const char *what;
        QString stored;
    } cases[] = {
        {"empty", QString()},
        {"no separator", QStringLiteral("517")},
        {"two parts", parts[0] + u'!' + parts[1]},
        {"four parts", good + QStringLiteral("!1?")},
        {"blank inside", good.left(10) + u' ' + good.mid(10)},
        {"byte above 255", parts[0] + u'!' + parts[1] + u'!' + QStringLiteral("256?")},
        {"not a number", parts[0] + u'!' + parts[1] + u'!' + QStringLiteral("1a?")},
        {"empty byte", parts[0] + u'!' + parts[1] + u'!' + QStringLiteral("12??")},
        {"missing final ?", good.chopped(1)},
        {"other salt", QStringLiteral("518!") + parts[1] + u'!' + parts[2]},
        {"key check cut short", parts[0] + u'!' + parts[1].left(20) + u'!' + parts[2]},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecryptText(c.stored, kKey), QString());
    }
    // The undamaged text still decrypts, so the empty results above come from the damage and not
    // from a bad sample.
    EXPECT_EQ(DecryptText(good, kKey), QStringLiteral("846"));
}

TEST(PasswordCipher, StoredTextHasFreshSaltOfTwoOrThreeDigitsAndNoBlanks)
{
    // The last group may be empty, as it is for an empty text; the key check may not.
    const QRegularExpression form(QStringLiteral("^([0-9]{2,3})!([0-9]+\\?)+!([0-9]+\\?)*$"));
    QSet<QString> salts;
    QSet<QString> texts;
    for (int i = 0; i < 200; ++i) {
        const QString stored = EncryptText(QStringLiteral("846"), kKey);
        const QRegularExpressionMatch match = form.match(stored);
        ASSERT_TRUE(match.hasMatch()) << stored.toStdString();
        const int salt = match.captured(1).toInt();
        // The pattern alone would accept "07", so the range is checked on the number.
        EXPECT_GE(salt, 10);
        EXPECT_LE(salt, 999);
        salts.insert(match.captured(1));
        texts.insert(stored);
    }
    // 200 draws from 990 salts: a handful of repeats at most.
    EXPECT_GT(salts.size(), 150);
    // Text and key are the same in each round, so two stored texts differ exactly when their salts
    // do.
    EXPECT_EQ(texts.size(), salts.size());
}

TEST(PasswordCipher, CounterValuesRoundTripAsDecimalText)
{
    const QString stored = EncryptText(QStringLiteral("31"), QStringLiteral("QJTV"));
    EXPECT_EQ(DecryptText(stored, QStringLiteral("QJTV")), QStringLiteral("31"));
    // A key that merely begins with the right one is refused too.
    EXPECT_EQ(DecryptText(stored, QStringLiteral("QJTVK")), QString());
}

} // namespace
} // namespace mireva
