/*
 * Draws the program's small icons with QPainter at run time, so no image files are involved.
 * navigationIcon looks up a tile colour and a mark letter by index, paints the tile and hands the
 * same painter to drawMark, which strokes the mark over it in white. statusBarIcon does not use
 * the table and draws a small globe. Both build a new pixmap on each call and keep nothing between
 * calls.
 */
#include "main/nav_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace mireva {

namespace {

// Table size and upper bound of the index check in navigationIcon. A count larger than the list of
// entries would still compile and leave zeroed entries, which draw as black tiles with the tag
// mark.
constexpr int kIconCount = 13;

// Each icon is a coloured tile with a simple mark.
struct IconLook {
    QRgb color;
    char mark; // b box, u upload, c chart, l list, m money, k key, p people, d disk, h help,
               // w world, i info, s star, t tag
};

// The position in this table is the index that callers pass, so entries must not be reordered:
// navigation.cpp uses 0 for a stock category, 3 for a sales category and 12 for all goods.
constexpr IconLook kLooks[kIconCount] = {
    {0x3C7DD9, 't'}, {0x2E9E5B, 'u'}, {0x3C7DD9, 'l'}, {0xD98A1E, 'b'}, {0xC0392B, 'c'},
    {0xB7950B, 'm'}, {0x7D3C98, 'p'}, {0x566573, 'd'}, {0xAF7AC5, 'k'}, {0x1F8A70, 'h'},
    {0x2874A6, 'w'}, {0x5D6D7E, 'i'}, {0xE67E22, 's'},
};

// Coordinates are fixed for a 16 x 16 pixmap. The pen and brush are set anew because the caller
// leaves the painter with no pen and the tile's fill.
void drawMark(QPainter &p, char mark)
{
    p.setPen(QPen(Qt::white, 1.4));
    p.setBrush(Qt::NoBrush);
    switch (mark) {
    case 'b':
        p.drawRect(QRectF(4.5, 5.5, 7, 6));
        p.drawLine(QPointF(4.5, 7.5), QPointF(11.5, 7.5));
        break;
    case 'u':
        p.drawLine(QPointF(8, 12), QPointF(8, 4));
        p.drawLine(QPointF(5, 7), QPointF(8, 4));
        p.drawLine(QPointF(11, 7), QPointF(8, 4));
        break;
    case 'c':
        p.drawLine(QPointF(4, 12), QPointF(7, 8));
        p.drawLine(QPointF(7, 8), QPointF(9, 10));
        p.drawLine(QPointF(9, 10), QPointF(12, 4));
        break;
    case 'l':
        for (int y : {5, 8, 11})
            p.drawLine(QPointF(4, y), QPointF(12, y));
        break;
    case 'm':
        p.drawEllipse(QPointF(8, 8), 4, 4);
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
        break;
    case 'k':
        p.drawEllipse(QPointF(6, 6), 2.2, 2.2);
        p.drawLine(QPointF(7.5, 7.5), QPointF(12, 12));
        p.drawLine(QPointF(10, 10), QPointF(11.5, 8.5));
        break;
    case 'p':
        p.drawEllipse(QPointF(8, 6), 2, 2);
        // Arc angles count in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half of the ellipse: the shoulders.
        p.drawArc(QRectF(4, 9, 8, 6), 0, 180 * 16);
        break;
    case 'd':
        p.drawRect(QRectF(4.5, 4.5, 7, 7));
        p.drawRect(QRectF(6.5, 4.5, 3, 2.5));
        break;
    case 'h':
        // From six o'clock anticlockwise to nine o'clock, leaving the lower left quarter open as
        // the hook of a question mark.
        p.drawArc(QRectF(5.5, 3.5, 5, 5), -90 * 16, 270 * 16);
        p.drawLine(QPointF(8, 8.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12));
        break;
    case 'w':
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        p.drawEllipse(QPointF(8, 8), 1.8, 4.5);
        p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
        break;
    case 'i':
        p.drawPoint(QPointF(8, 4.5));
        p.drawLine(QPointF(8, 7), QPointF(8, 12));
        break;
    case 's': {
        QPainterPath star;
        // Ten corners 36 degrees apart, alternating between the outer and inner radius. Corner 0
        // lies at 90 degrees, at (8, 3.5); the sine is subtracted because y grows downwards.
        for (int k = 0; k < 10; ++k) {
            const double r = (k % 2 == 0) ? 5.0 : 2.2;
            const double a = M_PI / 2 + k * M_PI / 5;
            const QPointF pt(8 + r * std::cos(a), 8.5 - r * std::sin(a));
            k == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    // Also taken for a letter without a case of its own.
    default: // 't': a tag
        p.drawLine(QPointF(4, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 4), QPointF(12, 4));
        p.drawLine(QPointF(12, 4), QPointF(12, 8));
        p.drawLine(QPointF(12, 8), QPointF(8, 12));
        p.drawLine(QPointF(8, 12), QPointF(4, 8));
        break;
    }
}

} // namespace

QIcon navigationIcon(int index)
{
    if (index < 0 || index >= kIconCount)
        return QIcon();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // QColor ignores the alpha byte of a QRgb, so the table's six-digit colours come out opaque.
    painter.setBrush(QColor(kLooks[index].color));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    drawMark(painter, kLooks[index].mark);
    // Painting must be finished before the icon takes its copy of the pixmap.
    painter.end();
    return QIcon(pixmap);
}

QPixmap statusBarIcon()
{
    QPixmap pixmap(10, 11);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x28, 0x74, 0xA6), 1.2));
    painter.drawEllipse(QRectF(0.8, 1.3, 8.4, 8.4));
    painter.drawLine(QPointF(0.8, 5.5), QPointF(9.2, 5.5));
    painter.drawEllipse(QRectF(3.2, 1.3, 3.6, 8.4));
    return pixmap;
}

} // namespace mireva
