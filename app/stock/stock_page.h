#pragma once

#include "frame/frame_page.h"

#include <QWidget>

class QAction;
class QMenu;

namespace Ui {
class StockPage;
}

namespace mireva {

class Grid;
class ProgramFrame;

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

// The stock page of the main window: the product list, the lot list of the focused product,
// their search, their pop-up menu 库存菜单, the hint arrow and the web page shown when the window
// is maximized. Every control of its form is reachable through `ui` under its Chinese name
// (include "ui_stock_page.h"). A sale started here is asked for through the signals; the
// program's builder connects them to the sale windows.
class StockPage : public QWidget, public FramePage {
    Q_OBJECT
public:
    explicit StockPage(ProgramFrame &frame, QWidget *parent = nullptr);
    ~StockPage() override;

    ProgramFrame &frame() const { return m_frame; }
    // The product list (表格_库存) and the lot list of its focused product (表格_库存明细), for
    // the windows that sell from them.
    Grid &productList() const;
    Grid &lotList() const;

    Ui::StockPage *const ui;
    QMenu *const 库存菜单;
    StockMenuItems menuItems;

    // The lists at the program's start, after the login: their grid templates (one that cannot
    // be read is reported by its grid), zeros drawn, the captions, the column shares and the
    // focus mark. False when the page went away during a template's message.
    bool openLists();

    // The page as the main window sees it.
    QWidget *pageWidget() override { return this; }
    void readLayout(MainLayoutInput &input) const override;
    void applyLayout(const MainLayout &layout) override;
    void chooseCategory(const QString &category) override;
    void pageShown() override {}
    void refresh() override;
    void nudgeCategoryHint() override;

signals:
    // 商品销售 of the pop-up menu.
    void saleRequested();
    // A double-click on the product list or on the lot list.
    void productSaleRequested();
    void lotSaleRequested();

private:
    void setUpMenu();
    void connectHandlers();

    ProgramFrame &m_frame;
};

} // namespace mireva
