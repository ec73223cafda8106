/*
 * Draws a curved arrow and shows the stock page's arrow beside the lot list for as long as a
 * message is open.
 */
#include "stock/stock_arrow.h"

#include "frame/program_frame.h"
#include "stock/stock_page.h"
#include "ui/dialogs.h"
#include "ui_stock_page.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace mireva {

QPixmap arrowPicture()
{
    QPixmap pixmap(110, 115);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0xE0, 0x40, 0x20), 8, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    QPainterPath curve(QPointF(100, 10));
    // The curve ends at x 22, inside the head that spans x 4 to 28, so no gap shows between them.
    curve.cubicTo(QPointF(100, 70), QPointF(60, 95), QPointF(22, 95));
    painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0x40, 0x20));
    const QPointF head[] = {QPointF(4, 95), QPointF(28, 78), QPointF(28, 112)};
    painter.drawPolygon(head, 3);
    return pixmap;
}

void showMessagePointingAtLots(StockPage &page, const QString &message)
{
    // The page may be destroyed while the message is open, so the arrow is hidden only if it still
    // exists.
    QPointer<QWidget> arrow = page.ui->图形按钮_箭头;
    arrow->move(arrow->x(), page.ui->表格_库存明细->y() - 60);
    arrow->show();
    dialogs().message(page.frame().frameWindow(), message);
    if (arrow)
        arrow->hide();
}

} // namespace mireva
