/*
 * Swaps the red and blue bytes: Windows 0x000000FF becomes opaque QRgb 0xFFFF0000, and the way
 * back drops alpha.
 */
#include "win_color.h"

namespace mireva {

QRgb rgbFromWindowsColor(quint32 windowsColor)
{
    return qRgb(int(windowsColor & 0xFF), int((windowsColor >> 8) & 0xFF),
                int((windowsColor >> 16) & 0xFF));
}

quint32 windowsColorFromRgb(QRgb rgb)
{
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

} // namespace mireva
