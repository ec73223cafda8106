#pragma once

#include "db/connection.h"
#include "frame/main_layout.h"
#include "frame/program_frame.h"
#include "main/navigation_openers.h"
#include "ui/window_loading.h"

#include <QMainWindow>

#include <functional>

class QLabel;
class QTimer;

namespace Ui {
class MainWindow;
}

namespace mireva {

class FramePage;

// The main window: the frame around the pages. Navigation bar, splitter, the tab control that
// holds the stock page and the sales page, the tip panel and the status bar. Every control of
// its own form is reachable through `ui` under its Chinese name (include "ui_main_window.h");
// the pages' controls belong to the pages.
//
// Constructing the window sets up its controls, timers and handlers but runs nothing of the
// program's start: the login and the first queries run in onCreated(), which the window loading
// calls, through the handler the program's builder gives.
class MainWindow : public QMainWindow, public CreatedHandler, public ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Puts the two pages into the tab control (0 stock, 1 sales) and lays the window out.
    void setPages(FramePage &stock, FramePage &sales);
    FramePage *stockPage() const { return m_pages[0]; }
    FramePage *salesPage() const { return m_pages[1]; }

    void setNavigationOpeners(NavigationOpeners openers) { m_openers = std::move(openers); }
    const NavigationOpeners &navigationOpeners() const { return m_openers; }

    // The created handler runs the handler given here.
    void setCreatedHandler(std::function<void()> handler) { m_created = std::move(handler); }
    void onCreated() override;

    Ui::MainWindow *const ui;

    // 时钟_分类 ticks every second; 时钟_提示 has no period and never ticks.
    QTimer *const 时钟_分类;
    QTimer *const 时钟_提示;

    // The frame's side towards the windows and pages.
    QWidget *frameWindow() override { return this; }
    db::Connection &connection() override { return m_connection; }
    void setStatusPart(int part, const QString &text) override;
    void setCategories(const QStringList &categories) override;
    QStringList categories() const override;
    void refreshPages() override;

    QString statusPart(int part) const;

    // Shows a page of 高级选择夹1 from code, without the rights gate that a click on the tab
    // "明细" passes.
    void showTabPage(int page);

    // Places every panel for the window's current size and state (LayoutMainWindow).
    void layoutWindow();
    // Moves the splitter to a proposed left position and lays the window out again.
    void moveSplitter(int position);
    // Where the layout last put everything.
    const MainLayout &currentLayout() const { return m_layout; }

signals:
    // A left button press on one of the status bar's parts.
    void statusBarPressed(int part);
    // A click on the hidden button 商品资料_按钮_类别树: the category list is to be read again.
    void categoryListRequested();
    // The window is being destroyed; its controls still exist.
    void aboutToBeDestroyed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setUpStatusBar();
    void connectHandlers();
    void tabPageChanged(int page);
    MainLayoutInput layoutInput() const;
    void applyLayout(const MainLayout &layout);

    db::Connection m_connection;
    FramePage *m_pages[2] = {};
    NavigationOpeners m_openers;
    std::function<void()> m_created;
    MainLayout m_layout;
    QLabel *m_statusParts[4] = {};
    int m_tabPage = 0;
    bool m_tabFromCode = false;
};

} // namespace mireva
