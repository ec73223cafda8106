#pragma once

#include <QLabel>
#include <QWidget>

namespace mireva {

// The help-tip panel: a framed note with the heading 提示信息, an information mark and the two
// button faces 隐 藏 and 不再显示. The tip text and the click areas over the button faces are
// child labels of the window's form.
class TipPanel : public QWidget {
    Q_OBJECT
public:
    explicit TipPanel(QWidget *parent = nullptr);

    // Where the two button faces are drawn, in the panel's coordinates.
    static QRect hideButtonRect() { return QRect(160, 56, 56, 24); }
    static QRect neverButtonRect() { return QRect(230, 56, 56, 24); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The tip text on the panel: a word-wrapped label drawn with tight lines, so that three lines fit
// in its 40 pixels.
class TipText : public QLabel {
    Q_OBJECT
public:
    explicit TipText(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace mireva
