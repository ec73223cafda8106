#include "crypto/random.h"

#include <openssl/rand.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace mireva {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1) {
        // RAND_bytes fails only when its generator cannot be seeded; the kernel source remains.
        std::random_device device;
        for (char &byte : bytes)
            byte = static_cast<char>(device() & 0xFF);
    }
    return bytes;
}

int randomInt(int low, int high)
{
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Reject the top remainder of the 32-bit range so that every value is equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    for (;;) {
        const QByteArray bytes = randomBytes(4);
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.constData(), sizeof value);
        if (value < limit)
            return static_cast<int>(low + static_cast<std::int64_t>(value % span));
    }
}

} // namespace mireva
