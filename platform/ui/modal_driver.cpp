#include "ui/modal_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace mireva {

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
                         timer->stop();
                         timer->deleteLater();
                         if (found)
                             action(modal);
                     });
    timer->start(5);
}

} // namespace mireva
