/*
 * Paints the login picture in code: a vertical blue gradient with a bold title and a smaller
 * subtitle, the texts scaled from the requested height.
 */
#include "startup/login_picture.h"

#include <QLinearGradient>
#include <QPainter>

namespace mireva {

QPixmap loginPicture(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(0x2b, 0x6c, 0xb0));
    gradient.setColorAt(1, QColor(0x12, 0x3a, 0x66));
    painter.fillRect(pixmap.rect(), gradient);

    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPixelSize(size.height() / 8);
    title.setBold(true);
    painter.setFont(title);
    // The title's band is the second quarter of the height, the subtitle's the third. At a height
    // of 240 the title is 30 pixels in the band 60 to 120, the subtitle 20 pixels in 120 to 180.
    const QRect top(0, size.height() / 4, size.width(), size.height() / 4);
    painter.drawText(top, Qt::AlignCenter, QStringLiteral("Mireva"));

    QFont subtitle = painter.font();
    subtitle.setPixelSize(size.height() / 12);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    const QRect bottom(0, size.height() / 2, size.width(), size.height() / 4);
    painter.drawText(bottom, Qt::AlignCenter, QStringLiteral("进销存管理"));
    return pixmap;
}

} // namespace mireva
