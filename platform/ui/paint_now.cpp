#include "paint_now.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace mireva {

namespace {
constexpr int kExposeWaitMs = 500;
}

void paintNow(QWidget &window)
{
    if (!window.isVisible())
        return;
    QElapsedTimer waited;
    waited.start();
    const QWindow *handle = window.windowHandle();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    } while (handle && !handle->isExposed() && waited.elapsed() < kExposeWaitMs);
    window.repaint();
}

} // namespace mireva
