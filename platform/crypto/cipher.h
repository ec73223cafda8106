#pragma once

#include <QByteArray>

namespace mireva {

// AES-256 in counter mode. The 32-byte key is SHA-256 of the key text, the 16-byte initial counter
// the first half of SHA-256 of that key. The output is as long as the input, and the same key text
// always gives the same key stream, so decipher(encipher(x, k), k) == x.
QByteArray encipher(const QByteArray &data, const QByteArray &keyText);
QByteArray decipher(const QByteArray &data, const QByteArray &keyText);

} // namespace mireva
