/*
 * Deals with modal windows in two ways: ModalWatch polls the active one every 20 ms and closes it
 * once the grace time is over, while withModal hands an expected one to an action. They meet in
 * isDrivenModal, which makes the watch start over for a window that an action is driving.
 */
#include "modal_watch.h"

#include "ui/modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

#include <memory>

ModalWatch::ModalWatch(int graceMs) : m_graceMs(graceMs)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
    m_timer.start();
}

void ModalWatch::check()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || mireva::isDrivenModal(modal)) {
        m_seen = nullptr;
        return;
    }
    // A different window restarts the clock, so several short-lived modals do not add up to the
    // grace time.
    if (modal != m_seen.data()) {
        m_seen = modal;
        m_since.start();
        return;
    }
    if (m_since.elapsed() < m_graceMs)
        return;
    ADD_FAILURE() << "A modal window that the test does not handle stayed open for " << m_graceMs
                  << " ms: " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\"; closed by the watch.";
    m_seen = nullptr;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

namespace mireva::test {

bool withModal(const std::function<void()> &start, const std::function<void(QWidget *)> &act)
{
    struct State {
        bool waiting = true;
        bool opened = false;
    };
    // Shared ownership keeps the flags alive for an action that runs only after withModal has
    // returned.
    auto state = std::make_shared<State>();
    actOnNextModal(
        [state, act](QWidget *window) {
            if (!state->waiting)
                return; // a modal of a later call
            state->opened = true;
            act(window);
            if (window->isVisible())
                window->close();
        },
        10000);
    start();
    state->waiting = false;
    return state->opened;
}

} // namespace mireva::test
