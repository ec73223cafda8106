#include "busy_cursor.h"

#include "core/work_pulse.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

namespace mireva {

namespace {

// The guards' and the watch's state; only the user interface thread touches it.
struct Busy {
    int depth = 0;
    bool shown = false; // by the guards
    unsigned calls = 0;
    QElapsedTimer since; // the outermost guard's start
    bool watching = false;
    bool watchShown = false;
    QElapsedTimer turn; // since the first pulse after the event loop last waited
};

Busy &busy()
{
    static Busy state;
    return state;
}

bool onUiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void show()
{
    Busy &b = busy();
    if (b.shown)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    b.shown = true;
}

void showWhenDue()
{
    Busy &b = busy();
    if (b.depth > 0 && !b.shown && b.since.elapsed() >= kBusyCursorDelayMs)
        show();
}

// Pulses are rare enough to look at the clock each time.
void pulsed()
{
    if (!onUiThread())
        return;
    Busy &b = busy();
    if (b.depth > 0) {
        showWhenDue();
    } else if (b.watching && !b.watchShown) {
        if (!b.turn.isValid()) { // the first pulse since the event loop waited
            b.turn.start();
            return;
        }
        if (b.turn.elapsed() < kBusyCursorDelayMs)
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        b.watchShown = true;
    }
}

} // namespace

BusyCursor::BusyCursor(Start start)
{
    if (!onUiThread())
        return;
    Busy &b = busy();
    m_counted = true;
    if (b.depth++ == 0)
        b.since.start();
    setWorkPulseListener(pulsed);
    if (start == Now)
        show();
}

BusyCursor::~BusyCursor()
{
    if (!m_counted)
        return;
    Busy &b = busy();
    if (--b.depth > 0)
        return;
    if (b.shown)
        QGuiApplication::restoreOverrideCursor();
    b.shown = false;
}

void watchLongWork()
{
    Busy &b = busy();
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (b.watching || !dispatcher || !onUiThread())
        return;
    b.watching = true;
    setWorkPulseListener(pulsed);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        Busy &state = busy();
        state.turn.invalidate();
        if (state.watchShown)
            QGuiApplication::restoreOverrideCursor();
        state.watchShown = false;
    });
}

void BusyCursor::stillBusy()
{
    // The clock is read on every 64th call only.
    if ((++busy().calls & 63) == 0)
        showWhenDue();
}

} // namespace mireva
