/*
 * Writes a TextFormat as a single format element and reads it back. The reader accepts the
 * writer's output as long as the decimals lie within 0 to kMaxDecimals, a limit that only the
 * reader checks.
 */
#include "format_definition.h"

#include <QXmlStreamReader>

namespace mireva {

namespace {

// More decimals than a double carries are not a format.
constexpr int kMaxDecimals = 15;

} // namespace

QString formatDefinitionText(const TextFormat &format)
{
    if (format.dataType == TextFormat::DataType::General)
        return {};
    return QStringLiteral("<format datatype=\"numeric\" displayminus=\"%1\" decimal=\"%2\"/>")
        .arg(format.displayMinus ? 1 : 0)
        .arg(format.decimals);
}

std::optional<TextFormat> textFormatFromDefinition(const QString &text)
{
    if (text.isEmpty())
        return TextFormat{};
    QXmlStreamReader xml(text);
    // Only the first start tag is read; whatever follows it in the text is not looked at.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("format"))
        return std::nullopt;
    const QXmlStreamAttributes attributes = xml.attributes();
    TextFormat format;
    const QStringView type = attributes.value(QLatin1String("datatype"));
    if (type == QLatin1String("general"))
        return format;
    if (type != QLatin1String("numeric"))
        return std::nullopt;
    format.dataType = TextFormat::DataType::Numeric;
    // An attribute that is absent leaves TextFormat's own default in place, while one that is
    // present must parse: decimal="15" passes, decimal="16" or decimal="x" rejects the whole
    // definition.
    bool ok = true;
    if (attributes.hasAttribute(QLatin1String("decimal"))) {
        format.decimals = attributes.value(QLatin1String("decimal")).toInt(&ok);
        if (!ok || format.decimals < 0 || format.decimals > kMaxDecimals)
            return std::nullopt;
    }
    if (attributes.hasAttribute(QLatin1String("displayminus"))) {
        const int minus = attributes.value(QLatin1String("displayminus")).toInt(&ok);
        if (!ok || (minus != 0 && minus != 1))
            return std::nullopt;
        format.displayMinus = minus == 1;
    }
    return format;
}

} // namespace mireva
