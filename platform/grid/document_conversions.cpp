#include "document_conversions.h"

#include "griddoc/gbk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mireva {

namespace {

constexpr std::uint32_t kFlagCentre = 0x1;
constexpr std::uint32_t kFlagRight = 0x2;
constexpr std::uint32_t kFlagVerticalCentre = 0x4;
constexpr std::uint32_t kFlagBottom = 0x8;
constexpr std::uint32_t kAlignmentBits = 0xF;
// The pixel height of a font whose document height is 0 (the system's choice).
constexpr int kDefaultPixelSize = 12;

} // namespace

QString textFromGbk(const std::string &gbk)
{
    return QString::fromStdString(griddoc::gbkToUtf8(gbk));
}

std::string gbkFromText(const QString &text)
{
    return griddoc::utf8ToGbk(text.toStdString());
}

QFont fontFromLogFont(const griddoc::Font &font)
{
    QFont result;
    const std::string_view face = griddoc::faceName(font);
    if (!face.empty())
        result.setFamily(textFromGbk(std::string(face)));
    // A negative height is the character height, a positive one the cell height; both are
    // taken as the pixel size.
    result.setPixelSize(font.height == 0 ? kDefaultPixelSize : std::abs(font.height));
    if (font.weight > 0)
        result.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
    else
        result.setWeight(QFont::Normal);
    result.setItalic(font.italic != 0);
    result.setUnderline(font.underline != 0);
    result.setStrikeOut(font.strikeOut != 0);
    return result;
}

griddoc::Font logFontFromFont(const QFont &font, const griddoc::Font &base)
{
    // Only what differs from the base's own Qt font is taken over, so that a font the grid
    // inherited from elsewhere but that shows the same keeps the base's members.
    const QFont shown = fontFromLogFont(base);
    griddoc::Font result = base;
    if (font.family() != shown.family())
        griddoc::setFaceName(result, gbkFromText(font.family()));
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    if (pixels != shown.pixelSize())
        result.height = -pixels;
    if (font.weight() != shown.weight())
        result.weight = font.weight();
    if (font.italic() != shown.italic())
        result.italic = font.italic() ? 1 : 0;
    if (font.underline() != shown.underline())
        result.underline = font.underline() ? 1 : 0;
    if (font.strikeOut() != shown.strikeOut())
        result.strikeOut = font.strikeOut() ? 1 : 0;
    return result;
}

Qt::Alignment alignmentFromFormatFlags(std::uint32_t flags)
{
    Qt::Alignment alignment;
    if (flags & kFlagRight)
        alignment |= Qt::AlignRight;
    else if (flags & kFlagCentre)
        alignment |= Qt::AlignHCenter;
    if (flags & kFlagBottom)
        alignment |= Qt::AlignBottom;
    else if (!(flags & kFlagVerticalCentre))
        alignment |= Qt::AlignTop;
    return alignment;
}

std::uint32_t formatFlagsFromAlignment(Qt::Alignment alignment, std::uint32_t base)
{
    std::uint32_t flags = base & ~kAlignmentBits;
    if (alignment & Qt::AlignRight)
        flags |= kFlagRight;
    else if (alignment & Qt::AlignHCenter)
        flags |= kFlagCentre;
    if (alignment & Qt::AlignBottom)
        flags |= kFlagBottom;
    else if (!(alignment & Qt::AlignTop))
        flags |= kFlagVerticalCentre;
    return flags;
}

} // namespace mireva
