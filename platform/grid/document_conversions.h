#pragma once

// Conversions between the values of a grid document (griddoc) and those of the grid model.

#include "griddoc/font.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

namespace mireva {

// Document texts are GBK bytes.
QString textFromGbk(const std::string &gbk);
std::string gbkFromText(const QString &text);

// A document font as a Qt font: face, pixel height, weight, italic, underline, strike-out.
QFont fontFromLogFont(const griddoc::Font &font);
// A Qt font as a document font: `base` with the members in which the font differs from
// fontFromLogFont(base); so members Qt does not know (character set, precisions) stay.
griddoc::Font logFontFromFont(const QFont &font, const griddoc::Font &base);

// The text format flags of a document cell (DrawText flags: 0x1 centre, 0x2 right, 0x4
// vertical centre, 0x8 bottom) as a cell alignment. Left and vertically centred is the grid's
// automatic alignment, 0: the grid puts numbers to the right.
Qt::Alignment alignmentFromFormatFlags(std::uint32_t flags);
// A cell alignment as format flags; bits other than the alignment bits come from `base`.
std::uint32_t formatFlagsFromAlignment(Qt::Alignment alignment, std::uint32_t base);

} // namespace mireva
