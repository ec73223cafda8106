#include "ui/busy_cursor.h"
#include "ui/paint_now.h"

#include "db/connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

bool busyShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

void callStillBusy()
{
    for (int i = 0; i < 200; ++i)
        BusyCursor::stillBusy();
}

} // namespace

TEST(BusyCursor, ShownAtOnceOrAfterTheDelay)
{
    {
        const BusyCursor busy(BusyCursor::Now);
        EXPECT_TRUE(busyShown());
        {
            const BusyCursor inner;
            EXPECT_TRUE(busyShown());
        }
        EXPECT_TRUE(busyShown()); // the outer guard still holds it
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    {
        const BusyCursor busy;
        callStillBusy();
        EXPECT_FALSE(busyShown()); // short work shows nothing
        QThread::msleep(kBusyCursorDelayMs + 20);
        EXPECT_FALSE(busyShown()); // nothing looked at the clock yet
        callStillBusy();
        EXPECT_TRUE(busyShown());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    callStillBusy(); // without a guard: nothing
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// One long database statement shows the cursor by itself, without a call between rows.
TEST(BusyCursor, LongStatementShowsIt)
{
    db::Connection connection(QStringLiteral(":memory:"), db::OpenMode::CreateIfMissing);
    ASSERT_TRUE(connection.isOpen()) << qPrintable(connection.lastError());
    const QString slow = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                        "FROM c WHERE x < 100000) SELECT count(*) FROM c");
    {
        const BusyCursor busy;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kBusyCursorDelayMs + 50)
            ASSERT_TRUE(connection.query(slow).isValid());
        EXPECT_TRUE(busyShown());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(connection.query(slow).isValid()); // no guard: the pulses go nowhere
}

// Once watched, long database work of one event-loop turn shows the cursor by itself, and the
// cursor goes when the loop waits again.
TEST(BusyCursor, WatchCoversWorkWithoutAGuard)
{
    db::Connection connection(QStringLiteral(":memory:"), db::OpenMode::CreateIfMissing);
    watchLongWork();
    watchLongWork(); // once is enough
    bool shownDuringLongWork = false;
    bool shownDuringShortWork = true;
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kBusyCursorDelayMs + 50)
            connection.query(
                QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT "
                               "x + 1 FROM c WHERE x < 100000) SELECT count(*) FROM c"));
        shownDuringLongWork = busyShown();
    });
    QTimer::singleShot(50, [&] {
        connection.query(QStringLiteral("SELECT 1"));
        shownDuringShortWork = busyShown();
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(shownDuringLongWork);
    EXPECT_FALSE(shownDuringShortWork); // gone once the loop waited
}

namespace {
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};
} // namespace

TEST(PaintNow, PaintsBeforeReturning)
{
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    EXPECT_EQ(window.paints, 0);
    paintNow(window);
    EXPECT_GE(window.paints, 1);

    PaintCounter hidden;
    paintNow(hidden);
    EXPECT_EQ(hidden.paints, 0);
}
