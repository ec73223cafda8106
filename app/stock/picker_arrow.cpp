/*
 * Draws the picker button's arrow separately for each icon size, so that no size is a scaled
 * bitmap.
 */
#include "stock/picker_arrow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace mireva {

namespace {

// A red arrow pointing left: a head and a shaft.
QPixmap arrowOfSize(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is laid out on a 16 x 16 field and scaled by s: at size 32 s is 2, so the tip
    // (1, 8) lands on (2, 16) and the pen is 2 wide.
    const double s = size / 16.0;
    QPainterPath path;
    path.moveTo(1 * s, 8 * s);
    path.lineTo(8 * s, 2 * s);
    path.lineTo(8 * s, 5.5 * s);
    path.lineTo(15 * s, 5.5 * s);
    path.lineTo(15 * s, 10.5 * s);
    path.lineTo(8 * s, 10.5 * s);
    path.lineTo(8 * s, 14 * s);
    path.closeSubpath();
    p.setPen(QPen(QColor(0x99, 0, 0), s));
    p.setBrush(QColor(0xE0, 0x10, 0x10));
    p.drawPath(path);
    return pixmap;
}

} // namespace

QIcon pickerArrowIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(arrowOfSize(size));
    return icon;
}

} // namespace mireva
