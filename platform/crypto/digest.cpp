/*
 * Hashes a whole buffer with one OpenSSL call that writes straight into an unfilled 32-byte array;
 * the hexadecimal form encodes that same result.
 */
#include "crypto/digest.h"

#include <openssl/sha.h>

namespace mireva {

QByteArray sha256(const QByteArray &bytes)
{
    QByteArray digest(SHA256_DIGEST_LENGTH, Qt::Uninitialized);
    SHA256(reinterpret_cast<const unsigned char *>(bytes.constData()),
           static_cast<size_t>(bytes.size()), reinterpret_cast<unsigned char *>(digest.data()));
    return digest;
}

QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(sha256(bytes).toHex());
}

} // namespace mireva
