#pragma once

// For the app's tests (header only: the support library does not link the app).

#include "db/connection.h"
#include "frame/program_frame.h"
#include "startup/main_window_creation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QTabWidget>
#include <QWidget>

namespace mireva::test {

// The main window with its pages, built as the program builds them; the window is deleted with
// this holder unless it went away before.
class TestProgram {
public:
    TestProgram() : m_windows(buildProgram()), m_window(m_windows.window) {}
    ~TestProgram() { delete m_window.data(); }
    TestProgram(const TestProgram &) = delete;
    TestProgram &operator=(const TestProgram &) = delete;

    const ProgramWindows &windows() const { return m_windows; }
    QWidget *window() const { return m_window; }
    ProgramFrame &frame() const { return *m_windows.frame; }
    StockPage &stock() const { return *m_windows.stock; }
    SalesPage &sales() const { return *m_windows.sales; }
    MainWindow &main() const { return *m_windows.main; }

    // Lays the main window out again, as a resize to its own size does.
    void layOut() const
    {
        QResizeEvent event(m_window->size(), m_window->size());
        QCoreApplication::sendEvent(m_window, &event);
    }

    // Shows a page of the main window's tab control (0 stock, 1 sales), as a click on its tab
    // would for a user the tab lets through.
    void showTabPage(int page) const
    {
        m_window->findChild<QTabWidget *>(QStringLiteral("高级选择夹1"))->setCurrentIndex(page);
    }

private:
    ProgramWindows m_windows;
    QPointer<QWidget> m_window;
};

} // namespace mireva::test
