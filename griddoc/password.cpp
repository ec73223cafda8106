/*
 * Computes the text compared with a document's password field: passwordDigest splits the password
 * and joins the decimal results of passwordVerifier without a separator.
 */
#include "griddoc/password.h"

namespace mireva::griddoc {

std::uint16_t passwordVerifier(std::string_view text)
{
    std::uint32_t v = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        std::int64_t c = static_cast<std::int8_t>(text[i - 1]);
        // c x 2^i as a signed 32-bit value; a product outside that range counts as 0.
        std::int64_t term = 0;
        if (i < 32) {
            std::int64_t product = c * (std::int64_t{1} << i);
            if (product >= INT32_MIN && product <= INT32_MAX)
                term = product;
        }
        std::uint32_t bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(term));
        // Any of bits 15 to 29 turns the term into 1: `A` (65) as ninth byte gives 65 x 512 =
        // 0x8200, which has bit 15 set.
        if (bits & 0x3FFF8000u)
            bits = 1;
        v ^= bits & 0xFFFFu;
    }
    // For `A` alone: 130 ^ 1 ^ 0xCE4B = 52936.
    return static_cast<std::uint16_t>(v ^ (text.size() & 0xFFFFu) ^ 0xCE4Bu);
}

std::string passwordDigest(std::string_view password)
{
    std::string digest;
    for (std::size_t i = 0; i < password.size() && i < 12; ++i)
        digest += std::to_string(passwordVerifier(password.substr(i, 1)));
    if (password.size() > 12)
        digest += std::to_string(passwordVerifier(password.substr(12)));
    return digest;
}

} // namespace mireva::griddoc
