#pragma once

#include <QFrame>

namespace mireva {

// A thin bar that the user drags sideways. It does not move itself: it reports the left position
// that the drag proposes (in its parent's coordinates) and the window places it.
class SplitterBar : public QFrame {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget *parent = nullptr);

signals:
    void moved(int position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_grabOffset = -1; // where inside the bar it was grabbed; -1 while not dragging
};

} // namespace mireva
