#include "paint_now.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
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
    // A close from the window system is no user input: the window may go away meanwhile.
    const QPointer<QWidget> alive(&window);
    const QPointer<QWindow> handle = window.windowHandle();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    } while (handle && !handle->isExposed() && waited.elapsed() < kExposeWaitMs);
    if (alive)
        window.repaint();
}

} // namespace mireva
