#include "users/password_cipher.h"

#include "core/gbk_text.h"
#include "crypto/cipher.h"
#include "crypto/digest.h"
#include "crypto/random.h"

#include <QStringList>

#include <optional>

namespace mireva {

namespace {

constexpr int kSaltMin = 10;
constexpr int kSaltMax = 999;

// The digest text of the key, compared exactly after deciphering the key check.
QByteArray keyDigest(const QString &key)
{
    return sha256Hex(toGbk(key)).toLatin1();
}

QString bytesToDecimalText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() * 4);
    for (const char byte : bytes) {
        text += QString::number(static_cast<unsigned char>(byte));
        text += u'?';
    }
    return text;
}

// Each byte is 1 to 3 decimal digits of a value up to 255 followed by "?"; the piece after the last
// "?" must be empty. Anything else is not a stored text.
std::optional<QByteArray> decimalTextToBytes(const QString &text)
{
    QByteArray bytes;
    if (text.isEmpty())
        return bytes;
    const QStringList pieces = text.split(u'?');
    if (!pieces.last().isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QString &piece = pieces[i];
        if (piece.isEmpty() || piece.size() > 3)
            return std::nullopt;
        int value = 0;
        for (const QChar c : piece) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255)
            return std::nullopt;
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

// The text read from deciphered bytes ends at the first zero byte.
QByteArray upToFirstZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

} // namespace

QString EncryptTextWithSalt(const QString &text, const QString &key, int salt)
{
    const QString saltText = QString::number(salt);
    const QByteArray keyCheck = encipher(keyDigest(key), toGbk(saltText));
    const QByteArray payload = encipher(toGbk(text), toGbk(key + saltText));
    return saltText + u'!' + bytesToDecimalText(keyCheck) + u'!' + bytesToDecimalText(payload);
}

QString EncryptText(const QString &text, const QString &key)
{
    return EncryptTextWithSalt(text, key, randomInt(kSaltMin, kSaltMax));
}

QString DecryptText(const QString &stored, const QString &key)
{
    const QStringList parts = stored.split(u'!');
    if (parts.size() != 3)
        return {};
    const QString &saltText = parts[0];
    const std::optional<QByteArray> keyCheck = decimalTextToBytes(parts[1]);
    const std::optional<QByteArray> payload = decimalTextToBytes(parts[2]);
    if (!keyCheck || !payload)
        return {};
    if (upToFirstZero(decipher(*keyCheck, toGbk(saltText))) != keyDigest(key))
        return {};
    return fromGbk(upToFirstZero(decipher(*payload, toGbk(key + saltText))));
}

bool isStorablePassword(const QString &password)
{
    return !password.contains(QChar(u'\0'));
}

QString unstorablePasswordMessage()
{
    return QStringLiteral("密码中含有空字符，无法保存，请重新输入！");
}

} // namespace mireva
