/*
 * Polls for a new modal window with a repeating timer and runs a callback on it, listing the
 * window as driven meanwhile. actOnNextModal() has to be called before the window opens, since a
 * window already active at the call is ignored.
 */
#include "ui/modal_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace mireva {

namespace {

// The windows whose actions are running, innermost last.
QList<QPointer<QWidget>> &drivenWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

} // namespace

void actOnNextModal(std::function<void(QWidget *window)> action, int timeoutMs)
{
    auto *timer = new QTimer(qApp);
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, before, clock, timeoutMs, action = std::move(action)] {
                         QWidget *modal = QApplication::activeModalWidget();
                         const bool found = modal && modal != before.data();
                         if (!found && clock.elapsed() < timeoutMs)
                             return;
                         // Stopped before the action runs: the action may enter a nested event
                         // loop, where another tick would start it again.
                         timer->stop();
                         timer->deleteLater();
                         if (!found)
                             return;
                         // An action may drive a further modal window; the inner one ends first,
                         // so removeLast() takes off the matching entry.
                         drivenWindows().append(modal);
                         action(modal);
                         drivenWindows().removeLast();
                     });
    timer->start(5);
}

bool isDrivenModal(const QWidget *window)
{
    for (const QPointer<QWidget> &driven : drivenWindows()) {
        if (driven.data() == window)
            return true;
    }
    return false;
}

} // namespace mireva
