// The watch of the test main on modal windows that a test leaves unhandled.
#include "modal_watch.h"
#include "ui/modal_driver.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace mireva;

TEST(ModalWatch, AnUnhandledModalFailsTheTestAndIsClosed)
{
    // The grace is 100 ms; nothing here handles the dialog, so exec returns because the watch
    // closes it.
    ModalWatch watch(100);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("意外"));
    QElapsedTimer clock;
    clock.start();
    // Passes just when one non-fatal failure is raised whose text holds the window's class and
    // title.
    EXPECT_NONFATAL_FAILURE(dialog.exec(), "QDialog \"意外\"");
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalWatch, AWindowBeingDrivenMayStayOpenLongerThanTheGrace)
{
    ModalWatch watch(100);
    QDialog dialog;
    bool driven = false;
    actOnNextModal([&](QWidget *window) {
        // Four times the grace, yet the window must still be visible afterwards.
        QTest::qWait(400);
        driven = window->isVisible();
        window->close();
    });
    dialog.exec();
    EXPECT_TRUE(driven);
}
