#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Watches for modal windows that nothing in a test handles: a modal window that stays the active
// one for graceMs, without an action of actOnNextModal running on it, fails the running test with
// the window's class and title and is closed, so the test goes on instead of waiting for ctest's
// time-out. The test main keeps one watching during every test.
class ModalWatch {
public:
    explicit ModalWatch(int graceMs = 3000);
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;

private:
    void check();

    int m_graceMs;
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_since;
};

namespace mireva::test {

// Runs start; when it opens a modal window, act runs on it and the window is closed afterwards if
// still open. True when a window opened.
bool withModal(const std::function<void()> &start, const std::function<void(QWidget *)> &act);

} // namespace mireva::test
