#pragma once

#include "ui/window_loading.h"

#include <memory>

namespace Ui {
class SaleEditWindow;
}

namespace mireva {

class SalesPage;

// The window "修改销售信息": the amount owed, customer and remark of the sale of the focused
// row of the sales list, written into every row of that sale.
class SaleEditWindow : public Window {
    Q_OBJECT
public:
    SaleEditWindow(SalesPage &page, int saleRow);
    ~SaleEditWindow() override;

    // InitSaleEditWindow.
    void onCreated() override;

    // Handlers, callable from tests.
    void ClampSaleDebt();
    void ConfirmSaleEdit();

    Ui::SaleEditWindow *ui() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::SaleEditWindow> m_ui;
    SalesPage &m_page;
    int m_saleRow;
    bool m_clamping = false;
};

} // namespace mireva
