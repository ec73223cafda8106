#pragma once

#include <QLabel>

namespace mireva {

// A label that reports a press of the left mouse button (the platform's "left button down").
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

signals:
    void leftButtonDown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace mireva
