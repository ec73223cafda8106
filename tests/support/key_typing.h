#pragma once

// Typing into a widget key by key, also characters that QTest has no key for (Chinese text).

#include <QString>
#include <QTest>
#include <QWidget>

namespace mireva::test {

inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace mireva::test
