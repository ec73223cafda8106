#pragma once

#include <QColor>
#include <QtGlobal>

namespace mireva {

// Windows colour values are 0x00BBGGRR: red in the lowest byte.
QRgb rgbFromWindowsColor(quint32 windowsColor);
quint32 windowsColorFromRgb(QRgb rgb);

} // namespace mireva
