/*
 * Converts between QString and GB18030 bytes by way of UTF-8, the form the griddoc converters work
 * on.
 */
#include "core/gbk_text.h"

#include "griddoc/gbk.h"

namespace mireva {

QByteArray toGbk(const QString &text)
{
    // toUtf8() already replaces lone surrogates.
    const QByteArray utf8 = text.toUtf8();
    // Sizes are passed explicitly, so zero bytes inside the text do not cut it short.
    const std::string bytes = griddoc::utf8ToGb18030({utf8.constData(), size_t(utf8.size())});
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QString fromGbk(const QByteArray &bytes)
{
    const std::string utf8 = griddoc::gb18030ToUtf8({bytes.constData(), size_t(bytes.size())});
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace mireva
