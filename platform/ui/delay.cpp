/*
 * Waits in a nested event loop that a one-shot timer ends, with a pass over the pending events
 * before and after it.
 */
#include "ui/delay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace mireva {

void DelayPumpingMessages(int ms)
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::processEvents();
    if (ms > 0) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        // Qt's default coarse timer may be off by 5%.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(ms);
        loop.exec();
    }
    QCoreApplication::processEvents();
}

} // namespace mireva
