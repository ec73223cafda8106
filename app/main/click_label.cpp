/*
 * Turns a left press into leftButtonDown() and ends there; other buttons get QLabel's usual
 * handling.
 */
#include "main/click_label.h"

#include <QMouseEvent>

namespace mireva {

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit leftButtonDown();
        return;
    }
    QLabel::mousePressEvent(event);
}

} // namespace mireva
