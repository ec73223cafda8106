#pragma once

#include "db/connection.h"
#include "ui/window_loading.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace Ui {
class MainWindow;
}

namespace mireva {

// The items of the stock list's pop-up menu.
struct StockMenuItems {
    QAction *sale = nullptr;        // 商品销售
    QAction *purchase = nullptr;    // 添加/进货
    QAction *stockEdit = nullptr;   // 修改库存
    QAction *deleteLot = nullptr;   // 库存单删除
    QAction *productInfo = nullptr; // 更多信息, shown when the menu opens on the product list
    QAction *lotInfo = nullptr;     // 更多信息, shown when the menu opens on the lot list
    QAction *exportList = nullptr;  // 导出库存表
    QAction *printList = nullptr;   // 打印库存表
};

// The items of the sales list's pop-up menu.
struct SalesMenuItems {
    QAction *deleteSale = nullptr; // 删除/退货
    QAction *edit = nullptr;       // 修改 (hidden)
    QAction *exportList = nullptr; // 导出Excel
    QAction *printList = nullptr;  // 打印
};

// The main window: navigation bar, splitter, the two-page tab control with the stock, lot and
// sales lists, the tip panel and the status bar. Every control of the form is reachable through
// `ui` under its Chinese name (include "ui_main_window.h").
//
// Constructing the window sets up its controls, menus, timers and handlers but runs nothing of the
// program's start: the login and the first queries run in onCreated(), which the window loading
// calls.
class MainWindow : public QMainWindow, public CreatedHandler {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The created handler: the login and everything after it.
    void onCreated() override;

    Ui::MainWindow *const ui;

    // The pop-up menus of the lists, opened by the grid handlers at the cursor.
    QMenu *const 库存菜单;
    QMenu *const 销售菜单;
    StockMenuItems stockMenuItems;
    SalesMenuItems salesMenuItems;

    // 时钟_分类 ticks every second; 时钟_提示 has no period and never ticks.
    QTimer *const 时钟_分类;
    QTimer *const 时钟_提示;

    // The connection to the account set, opened after the login.
    db::Connection &connection() { return m_connection; }

    // The four parts of the status bar (0 to 3); other parts are ignored.
    void setStatusPart(int part, const QString &text);
    QString statusPart(int part) const;

    // Shows a page of 高级选择夹1 from code, without the rights gate that a click on the tab
    // "明细" passes.
    void showTabPage(int page);

    // Places every panel for the window's current size and state (LayoutMainWindow).
    void layoutWindow();
    // Moves the splitter to a proposed left position and lays the window out again.
    void moveSplitter(int position);

signals:
    // A left button press on one of the status bar's parts.
    void statusBarPressed(int part);
    // The window is being destroyed; its controls still exist.
    void aboutToBeDestroyed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setUpStatusBar();
    void setUpMenus();
    void connectHandlers();
    void tabPageChanged(int page);

    db::Connection m_connection;
    QLabel *m_statusParts[4] = {};
    int m_tabPage = 0;
    bool m_tabFromCode = false;
};

} // namespace mireva
