/*
 * Enciphers and deciphers bytes with AES-256 in counter mode through libcrypto. Both public
 * functions run the same helper, so applying either one twice with the same key text gives the
 * data back.
 */
#include "crypto/cipher.h"

#include "crypto/digest.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace mireva {

namespace {

// Counter mode is its own inverse: both directions run the same key stream over the data.
QByteArray applyKeyStream(const QByteArray &data, const QByteArray &keyText)
{
    // Hashing turns a key text of any length into the 32 bytes that AES-256 needs. The 16-byte
    // starting counter comes from the key too, so decipher() needs nothing but the data and the
    // key text.
    const QByteArray key = sha256(keyText);
    const QByteArray iv = sha256(key).left(16);
    // The smart pointer frees the context on the throwing path as well.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    // Counter mode adds no padding, so the output is as long as the input.
    QByteArray out(data.size(), Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv.constData());
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    // The order matters: the context is tested before its first use, and a failed step keeps the
    // later ones from running.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, keyBytes, ivBytes) != 1 ||
        EVP_EncryptUpdate(context.get(), outBytes, &written,
                          reinterpret_cast<const unsigned char *>(data.constData()),
                          static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), outBytes + written, &finalWritten) != 1) {
        // Only an allocation failure inside libcrypto gets here.
        throw std::runtime_error("AES-256-CTR failed");
    }
    out.resize(written + finalWritten);
    return out;
}

} // namespace

QByteArray encipher(const QByteArray &data, const QByteArray &keyText)
{
    return applyKeyStream(data, keyText);
}

QByteArray decipher(const QByteArray &data, const QByteArray &keyText)
{
    return applyKeyStream(data, keyText);
}

} // namespace mireva
