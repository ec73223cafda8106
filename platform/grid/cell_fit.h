#pragma once

// What a cell shows in the width it has. Shared by the screen and anything else that draws
// cells (printing), so both cut the same way.

#include <QString>

class QFontMetrics;

namespace mireva {

// Shown instead of a number that does not fit its cell.
inline const QString kNumberTooWide = QStringLiteral("###");

// The text a cell shows when `width` pixels are free for it: a number wider than that shows
// kNumberTooWide, so no digit is ever cut off silently, and so does a text that is a number in
// full (a totals row's sums); any other text is returned unchanged (the painter clips it at the
// cell's edge).
QString fitCellText(const QString &text, bool isNumber, int width, const QFontMetrics &metrics);

} // namespace mireva
