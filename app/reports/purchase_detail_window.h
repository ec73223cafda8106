#pragma once

#include "reports/report_window.h"

#include <memory>

namespace Ui {
class PurchaseDetailWindow;
}

namespace mireva {

class ProgramFrame;

// The window "进货明细": the purchase lots, newest first, with their prices, quantities, amounts
// and remaining stock, narrowed by category, search text and purchase dates. Reads only; it has
// its own connection to the account set of the login state.
class PurchaseDetailWindow : public ReportWindow {
    Q_OBJECT
public:
    // `categories`: the categories offered in 组合框_商品类别.
    explicit PurchaseDetailWindow(QStringList categories, QWidget *parent = nullptr);
    ~PurchaseDetailWindow() override;

    // InitPurchaseDetailWindow.
    void onCreated() override { initWindow(); }
    void QueryPurchaseDetail() { runQuery(); }
    // Fills 表格1 from the records of the last query.
    void FillPurchaseDetailGrid() { fillGrid(); }
    void AddPurchaseDetailTotals() { addTotals(); }
    void TogglePurchaseDateRange() { toggleDateRange(); }
    // The pop-up menu 进货菜单 at the mouse.
    void ShowPurchaseMenu(const QPoint &globalPos) { showMenu(globalPos); }
    void PrintPurchaseDetail() { printGrid(); }
    void ExportPurchaseDetail() { exportGrid(); }

    Ui::PurchaseDetailWindow *ui() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::PurchaseDetailWindow> m_ui;
};

// 进货入库明细 of the navigation bar, over the main window.
void OpenPurchaseDetailWindow(ProgramFrame &frame);

} // namespace mireva
