#include "core/gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <type_traits>

namespace mireva {

namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

Converter openConverter(const char *to, const char *from)
{
    iconv_t cd = iconv_open(to, from);
    return Converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd);
}

// Runs the whole input through the converter. An invalid or incomplete input sequence is
// replaced by `replacement` and skipped by one byte.
QByteArray convert(const char *to, const char *from, const QByteArray &input,
                   const QByteArray &replacement)
{
    QByteArray output;
    const Converter cd = openConverter(to, from);
    if (!cd || input.isEmpty())
        return output;
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[256];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd.get(), &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<qsizetype>(out - buffer));
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            output.append(replacement);
            ++in;
            --inLeft;
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    char *out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd.get(), nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<qsizetype>(out - buffer));
    return output;
}

} // namespace

QByteArray toGbk(const QString &text)
{
    // GB18030 covers all of Unicode, and toUtf8() already replaces lone surrogates.
    return convert("GB18030", "UTF-8", text.toUtf8(), "?");
}

QString fromGbk(const QByteArray &bytes)
{
    return QString::fromUtf8(convert("UTF-8", "GB18030", bytes, "\xEF\xBF\xBD"));
}

} // namespace mireva
