#pragma once

#include <QString>

namespace mireva {

// The stored text: salt "!" key check "!" payload. The salt is a random whole number from 10 to
// 999; the key check is the digest of the key enciphered under the salt, the payload the text
// enciphered under key + salt; both are written as the decimal value of each byte followed by "?".
// Texts and keys are taken as GBK bytes.
QString EncryptText(const QString &text, const QString &key);

// The text back; the empty text when `stored` is not of that form or was made under another key.
QString DecryptText(const QString &stored, const QString &key);

// Whether EncryptText keeps the text whole: DecryptText ends a text at its first NUL character.
bool isStorablePassword(const QString &password);
// The refusal of a password that is not storable.
QString unstorablePasswordMessage();

// EncryptText with a given salt (10 to 999), for reproducible files made at build time.
QString EncryptTextWithSalt(const QString &text, const QString &key, int salt);

} // namespace mireva
