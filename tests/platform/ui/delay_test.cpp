#include "ui/delay.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// A window whose handler waits and then touches itself only if it still exists.
class WaitingWindow : public QWidget {
public:
    QStringList *log = nullptr;
    void waitThenUpdate(int ms)
    {
        QPointer<WaitingWindow> self(this);
        QStringList *out = log; // members are gone with the window
        DelayPumpingMessages(ms);
        if (!self) {
            *out << QStringLiteral("gone after wait");
            return;
        }
        setWindowTitle(QStringLiteral("updated"));
        *out << QStringLiteral("updated");
    }
};

} // namespace

TEST(DelayPumpingMessages, WaitsTheTimeWhileEventsRun)
{
    QStringList log;
    QTimer::singleShot(0, [&] { log << QStringLiteral("pending event"); });
    QTimer::singleShot(30, [&] { log << QStringLiteral("timer during wait"); });
    QElapsedTimer clock;
    clock.start();
    DelayPumpingMessages(120);
    EXPECT_GE(clock.elapsed(), 120);
    EXPECT_EQ(log, (QStringList{"pending event", "timer during wait"}));
}

TEST(DelayPumpingMessages, ZeroOrNegativeOnlyProcessesPendingEvents)
{
    for (int ms : {0, -5}) {
        int ran = 0;
        QTimer::singleShot(0, [&] { ++ran; });
        QTimer::singleShot(10000, [&] { ran += 100; });
        DelayPumpingMessages(ms);
        EXPECT_EQ(ran, 1) << ms;
    }
}

TEST(DelayPumpingMessages, CallerSurvivesItsWindowBeingDestroyedDuringTheWait)
{
    // Deleted directly by another handler, through deleteLater() posted during the wait, and not
    // at all (the handler then goes on with its window).
    for (int how : {0, 1, 2}) {
        QStringList log;
        auto *window = new WaitingWindow;
        window->log = &log;
        window->show();
        QPointer<WaitingWindow> guard(window);
        QTimer::singleShot(20, [guard, how] {
            if (how == 0)
                delete guard.data();
            else if (how == 1)
                guard->deleteLater();
        });
        QTimer::singleShot(0, window, [window] { window->waitThenUpdate(100); });
        DelayPumpingMessages(200);
        EXPECT_EQ(log, QStringList{how == 2 ? QStringLiteral("updated")
                                            : QStringLiteral("gone after wait")})
            << how;
        delete guard.data();
    }
}

TEST(DelayPumpingMessages, NestedWaitsEachLastTheirOwnTime)
{
    QStringList log;
    QElapsedTimer clock;
    clock.start();
    qint64 innerDone = 0;
    QTimer::singleShot(10, [&] {
        DelayPumpingMessages(150);
        innerDone = clock.elapsed();
        log << QStringLiteral("inner");
    });
    DelayPumpingMessages(50);
    log << QStringLiteral("outer");
    // The outer wait ends only once the handler running the inner wait has returned.
    EXPECT_EQ(log, (QStringList{"inner", "outer"}));
    EXPECT_GE(innerDone, 160);
}
