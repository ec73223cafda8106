/*
 * Turns a left-button drag into proposed positions: the press stores the grab point, moves emit
 * the left edge that keeps that point under the pointer, and the release ends the drag.
 */
#include "main/splitter_bar.h"

#include <QMouseEvent>

namespace mireva {

SplitterBar::SplitterBar(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::SplitHCursor);
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}

void SplitterBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    m_grabOffset = event->position().toPoint().x();
}

void SplitterBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grabOffset < 0 || !(event->buttons() & Qt::LeftButton))
        return QFrame::mouseMoveEvent(event);
    // Grabbed at x = 2 and dragged to x = 210 in the parent, the bar proposes 208. No limits are
    // applied here.
    const int left = mapToParent(event->position().toPoint()).x() - m_grabOffset;
    emit moved(left);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_grabOffset = -1;
    QFrame::mouseReleaseEvent(event);
}

} // namespace mireva
