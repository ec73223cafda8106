/*
 * Paints the tip panel and its text by hand. TipPanel draws the frame, the information mark, the
 * heading and two button faces, which are pictures and take no clicks themselves. TipText lays out
 * its label's text line by line to control the spacing. Neither stores anything for painting
 * beyond what the widget already holds.
 */
#include "main/tip_panel.h"

#include <QPainter>
#include <QTextLayout>

namespace mireva {

namespace {

// Leaves its own pen and brush set on the painter.
void paintButtonFace(QPainter &painter, const QRect &rect, const QString &caption)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    fill.setColorAt(1, QColor(0xD8, 0xE4, 0xF4));
    painter.setPen(QColor(0x70, 0x90, 0xC0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 3, 3);
    painter.setPen(QColor(0x20, 0x30, 0x60));
    painter.drawText(rect, Qt::AlignCenter, caption);
}

} // namespace

TipPanel::TipPanel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void TipPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel smaller each way, so that the outline on the right and bottom edges stays inside
    // the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QColor(0x99, 0x88, 0x44));
    painter.setBrush(QColor(0xFF, 0xFB, 0xDD));
    painter.drawRoundedRect(frame, 6, 6);

    // Information mark: a blue disc with an "i".
    const QRect mark(14, 20, 28, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2A, 0x6C, 0xD0));
    painter.drawEllipse(mark);
    QFont markFont = font();
    markFont.setBold(true);
    // A pixel size keeps the letter in proportion to the fixed 28-pixel disc whatever the widget's
    // font size.
    markFont.setPixelSize(18);
    painter.setFont(markFont);
    painter.setPen(Qt::white);
    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("i"));

    QFont headingFont = font();
    headingFont.setBold(true);
    painter.setFont(headingFont);
    painter.setPen(QColor(0x60, 0x40, 0x00));
    painter.drawText(QRect(8, 1, 120, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("提示信息"));

    // Without this the captions would be drawn in the heading's bold font.
    painter.setFont(font());
    paintButtonFace(painter, hideButtonRect(), QStringLiteral("隐 藏"));
    paintButtonFace(painter, neverButtonRect(), QStringLiteral("不再显示"));
}

TipText::TipText(QWidget *parent) : QLabel(parent) {}

// Replaces QLabel's own painting, so the label's alignment, margins and rich text have no effect
// here.
void TipText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Three lines share the label's height when the font's own spacing is wider.
    const qreal lineHeight = qMin(QFontMetricsF(font()).lineSpacing(), height() / 3.0);
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    // An invalid line marks the end of the text. Each line needs its width before the next is
    // created, because the width decides where the next one begins.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        // At a height of 40 the step is at most 13.3, so a font with a spacing of 16 gets lines at
        // 0, 13.3 and 26.7.
        y += lineHeight;
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace mireva
