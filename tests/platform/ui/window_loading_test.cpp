/*
 * Checks the order of events when windows are loaded modally or modelessly. LoggingWindow writes
 * its creation, showing and destruction into a shared list, and the tests add their own marks, so
 * one comparison proves the whole sequence. The windows are allocated with new and not deleted by
 * the tests that load them; the load functions or a destroyed parent end their life, which
 * QPointer guards and the log confirm. Timers and actOnNextModal act while a modal load is
 * blocking.
 */
#include "ui/modal_driver.h"
#include "ui/window_loading.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Says whether the created handler ends its own window, and whether it does so through close or
// through done.
enum class CloseIn { Nothing, CreatedByClose, CreatedByDone };

// What a window could see in its created handler.
struct AtCreation {
    QWidget *parent = nullptr;
    // Starts as true, so a check for false also fails if the handler never ran.
    bool visible = true;
};

// Logs its life: created, shown, destroyed.
class LoggingWindow : public Window {
public:
    // The log is kept by reference and written to by the destructor, so it has to outlive the
    // window. seen may be null when a test does not need it.
    LoggingWindow(QStringList &log, CloseIn closeIn = CloseIn::Nothing, AtCreation *seen = nullptr)
        : m_log(log), m_closeIn(closeIn), m_seen(seen)
    {}
    ~LoggingWindow() override { m_log << QStringLiteral("destroyed"); }

protected:
    void onCreated() override
    {
        m_log << QStringLiteral("created");
        if (m_seen)
            *m_seen = {parentWidget(), isVisible()};
        if (m_closeIn == CloseIn::CreatedByClose)
            close();
        else if (m_closeIn == CloseIn::CreatedByDone)
            done(QDialog::Accepted);
    }
    void showEvent(QShowEvent *event) override
    {
        m_log << QStringLiteral("shown");
        Window::showEvent(event);
    }

private:
    QStringList &m_log;
    CloseIn m_closeIn;
    AtCreation *m_seen;
};

} // namespace

TEST(WindowLoading, ModalLoadRunsCreatedInsideAndReturnsWhenTheWindowIsGone)
{
    QWidget parent;
    parent.show();
    QStringList log;
    auto *window = new LoggingWindow(log);
    QPointer<QDialog> guard(window);
    bool modalWhileOpen = false;
    QWidget *parentWhileOpen = nullptr;
    // The zero timer fires once an event loop runs, which here is the one inside loadModal; that
    // puts "running" after "shown".
    QTimer::singleShot(0, [&] {
        log << QStringLiteral("running");
        QWidget *modal = QApplication::activeModalWidget();
        modalWhileOpen = modal == window;
        parentWhileOpen = modal ? modal->parentWidget() : nullptr;
        if (modal)
            modal->close();
    });
    loadModal(window, &parent);
    log << QStringLiteral("returned");

    // "destroyed" before "returned" shows that the window is already gone when the call comes
    // back.
    EXPECT_EQ(log, (QStringList{"created", "shown", "running", "destroyed", "returned"}));
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_EQ(parentWhileOpen, &parent);
}

TEST(WindowLoading, ParentIsSetBeforeCreatedAndResultIsPassedOn)
{
    QWidget parent;
    QStringList log;
    AtCreation seen;
    auto *window = new LoggingWindow(log, CloseIn::Nothing, &seen);
    // Accepting the window must give Accepted from loadModal, although the window itself is
    // destroyed by then.
    actOnNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
    EXPECT_EQ(loadModal(window, &parent), QDialog::Accepted);
    EXPECT_EQ(log, (QStringList{"created", "shown", "destroyed"}));
    EXPECT_EQ(seen.parent, &parent);
    EXPECT_FALSE(seen.visible);
}

TEST(WindowLoading, WindowClosedInItsCreatedHandlerIsNeverShown)
{
    for (CloseIn how : {CloseIn::CreatedByClose, CloseIn::CreatedByDone}) {
        QWidget parent;
        QStringList log;
        auto *window = new LoggingWindow(log, how);
        QPointer<QDialog> guard(window);
        // No handler is armed here: a window that was shown anyway would block the call and add
        // "shown" to the log.
        loadModal(window, &parent);
        EXPECT_EQ(log, (QStringList{"created", "destroyed"})) << int(how);
        EXPECT_TRUE(guard.isNull());
    }
}

TEST(WindowLoading, ModalLoadReturnsWhenTheParentDestroysTheWindow)
{
    auto *parent = new QWidget;
    QStringList log;
    auto *window = new LoggingWindow(log);
    // Deleting the parent destroys the window as its child while loadModal is still waiting; the
    // load has to end and report Rejected.
    QTimer::singleShot(0, [parent] { delete parent; });
    EXPECT_EQ(loadModal(window, parent), QDialog::Rejected);
    EXPECT_EQ(log, (QStringList{"created", "shown", "destroyed"}));
}

TEST(WindowLoading, NestedModalLoadsReturnInnermostFirst)
{
    QStringList log;
    struct Outer : Window {
        QStringList &log;
        explicit Outer(QStringList &l) : log(l) {}
        void onCreated() override
        {
            log << QStringLiteral("outer created");
            // Armed before the inner window exists, so that its modal load can be closed while the
            // code below is blocked in it.
            actOnNextModal([](QWidget *inner) { inner->close(); });
            // Delays the inner load until the outer window's loop runs, after this handler has
            // returned. Passing this as context drops the call if the outer window is destroyed
            // first.
            QTimer::singleShot(0, this, [this] {
                loadModal(new Window, this);
                log << QStringLiteral("inner returned");
                close();
            });
        }
    };
    loadModal(new Outer(log), nullptr);
    log << QStringLiteral("outer returned");
    EXPECT_EQ(log, (QStringList{"outer created", "inner returned", "outer returned"}));
}

TEST(WindowLoading, ModelessLoadRunsCreatedBeforeShowing)
{
    QStringList log;
    AtCreation seen;
    auto *window = new LoggingWindow(log, CloseIn::Nothing, &seen);
    QPointer<QDialog> guard(window);
    EXPECT_TRUE(loadModeless(window));
    EXPECT_EQ(log, (QStringList{"created", "shown"}));
    EXPECT_FALSE(seen.visible);
    EXPECT_EQ(seen.parent, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->close();
    // Closing leaves the deletion as a posted event; with no event loop running, it has to be
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    QStringList closedLog;
    // A window that closes itself while being created gives false, and its destruction is logged
    // before the next check without any event being processed here.
    EXPECT_FALSE(loadModeless(new LoggingWindow(closedLog, CloseIn::CreatedByClose)));
    EXPECT_EQ(closedLog, (QStringList{"created", "destroyed"}));
}

TEST(WindowLoading, EnterAndEscapeAreLeftToTheWindow)
{
    Window window;
    auto *edit = new QLineEdit(&window);
    auto *confirm = new QPushButton(QStringLiteral("确定"), &window);
    confirm->move(0, 40);
    int clicks = 0;
    QObject::connect(confirm, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    edit->setFocus();
    // A plain QDialog would click its default button on Enter and reject on Escape; Window must do
    // neither.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(edit, key);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(window.isVisible());
    // Rejected is also the initial result, so this shows that no key accepted the window; the
    // visibility check covers closing.
    EXPECT_EQ(window.result(), QDialog::Rejected);
}
