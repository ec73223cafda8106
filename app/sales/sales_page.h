#pragma once

#include "frame/frame_page.h"
#include "sales/sales_query.h"

#include <QWidget>

class QAction;
class QMenu;
class QPoint;

namespace Ui {
class SalesPage;
}

namespace mireva {

class ProgramFrame;
class StockPage;

// The items of the sales list's pop-up menu.
struct SalesMenuItems {
    QAction *deleteSale = nullptr; // 删除/退货
    QAction *edit = nullptr;       // 修改 (hidden)
    QAction *exportList = nullptr; // 导出Excel
    QAction *printList = nullptr;  // 打印
};

// The sales page of the main window: the sales list, its period tabs, filters, search and its
// pop-up menu 销售菜单. Every control of its form is reachable through `ui` under its Chinese name
// (include "ui_sales_page.h"). A return changes the stock, so the page knows the stock page.
class SalesPage : public QWidget, public FramePage {
    Q_OBJECT
public:
    SalesPage(ProgramFrame &frame, StockPage &stock, QWidget *parent = nullptr);
    ~SalesPage() override;

    ProgramFrame &frame() const { return m_frame; }
    StockPage &stockPage() const { return m_stock; }

    Ui::SalesPage *const ui;
    QMenu *const 销售菜单;
    SalesMenuItems menuItems;

    // The list at the program's start, after the login: its grid template (one that cannot be
    // read is reported by the grid), zeros drawn, the captions with the ID column out of sight,
    // the debt filter on "全部" and the search dates on the operation date. False when the page
    // went away during the template's message.
    bool openList();

    // The page as the main window sees it.
    QWidget *pageWidget() override { return this; }
    void readLayout(MainLayoutInput &input) const override;
    void applyLayout(const MainLayout &layout) override;
    void chooseCategory(const QString &category) override;
    // Queries the list when it holds no data row yet.
    void pageShown() override;
    void refresh() override;
    void nudgeCategoryHint() override;

private:
    void setUpMenu();

    ProgramFrame &m_frame;
    StockPage &m_stock;
};

// The handlers of the sales page, beside QuerySales and SearchSales.

// Puts both search date boxes on the login's operation date.
void InitSalesSearchDates(SalesPage &page);
// The filter that the page's controls and the login's operation date give.
SalesFilter salesFilterOf(SalesPage &page);

// Tab change of the period selector: re-queries, except on the tab "搜索" (its button does).
void SalesRangeTabChanged(SalesPage &page, int tab);
// Click on the date check box: switches both date boxes on or off.
void ToggleSalesDateRange(SalesPage &page);
// Right button released over the list: the menu 销售菜单 at the cursor.
void ShowSalesMenu(SalesPage &page, const QPoint &globalPos);

} // namespace mireva
