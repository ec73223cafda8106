/*
 * Converts text between UTF-8 and GBK or GB18030 through iconv, replacing what cannot be converted
 * instead of failing. Each public function keeps one converter per thread, opened on its first
 * call there, because an iconv descriptor carries state and cannot serve two threads at once. If
 * iconv lacks the conversion, that call throws std::runtime_error.
 */
#include "griddoc/gbk.h"

#include <cerrno>
#include <stdexcept>

#include <iconv.h>

namespace mireva::griddoc {

namespace {

class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between GBK and UTF-8");
    }
    ~Converter() { iconv_close(cd_); }
    // The descriptor has one owner; a copy would close it a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts `in`; an input sequence that cannot be converted is skipped by `skip` bytes
    // and replaced by `replacement`.
    std::string convert(std::string_view in, std::string_view replacement, std::size_t skip)
    {
        // Returns the reused descriptor to its initial state, so nothing from an earlier call
        // carries over.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 3 / 2 + 4);
        char *src = const_cast<char *>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char *dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // Appended before the result is tested, because iconv also leaves output in the buffer
            // when it stops at an error or a full buffer. In the latter case `src` has advanced
            // and the loop simply goes on.
            out.append(buffer, dst - buffer);
            if (rc != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut at the end): replace and go on.
            std::size_t n = skip == 0 ? utf8Length(src, srcLeft) : std::min(skip, srcLeft);
            out.append(replacement);
            src += n;
            srcLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    // The length of the UTF-8 sequence at `p` (1 for a byte that starts none).
    static std::size_t utf8Length(const char *p, std::size_t left)
    {
        auto b = static_cast<unsigned char>(*p);
        std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // A sequence cut short is skipped bytewise: E4 BD at the end of the text gives two
        // replacements, while a whole four-byte character that GBK lacks gives one.
        if (n > left)
            return 1;
        for (std::size_t i = 1; i < n; ++i)
            if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
                return 1;
        return n;
    }

    iconv_t cd_;
};

} // namespace

std::string gb18030ToUtf8(std::string_view gb18030)
{
    thread_local Converter converter("UTF-8", "GB18030");
    // Skipping a single byte lets conversion resume at the very next one, so a valid character
    // after a bad byte is kept.
    return converter.convert(gb18030, "\xEF\xBF\xBD", 1);
}

std::string utf8ToGb18030(std::string_view utf8)
{
    thread_local Converter converter("GB18030", "UTF-8");
    return converter.convert(utf8, "?", 0);
}

std::string gbkToUtf8(std::string_view gbk)
{
    thread_local Converter converter("UTF-8", "GBK");
    return converter.convert(gbk, "\xEF\xBF\xBD", 1);
}

std::string utf8ToGbk(std::string_view utf8)
{
    thread_local Converter converter("GBK", "UTF-8");
    return converter.convert(utf8, "?", 0);
}

} // namespace mireva::griddoc
