#pragma once

#include "stock/stock_rows.h"
#include "ui/window_loading.h"

#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class SaleWindow;
}

namespace mireva {

class StockPage;

// What the sale window sells, taken from the stock lists when the sale starts.
struct SaleSource {
    ProductRowKey product;     // the texts written into the sale's rows
    std::optional<qint64> lot; // a lot sale: this lot only; a product sale otherwise
    double stockLimit = 0;     // the stock that limits the sale
    QString suggestedPrice;    // the lot's 销售价 with two decimals
    int productRow = -1;       // focus row of the product list, restored after the sale
};

// The window "商品销售": price, quantity, amount owed, date, customer and remark of one sale,
// written by ConfirmSale.
class SaleWindow : public Window {
    Q_OBJECT
public:
    SaleWindow(StockPage &page, SaleSource source);
    ~SaleWindow() override;

    // InitSaleWindow.
    void onCreated() override;

    // Handlers, callable from tests.
    void RecalcSaleAmount();
    void ClampDebt();
    void ConfirmSale();

    Ui::SaleWindow *ui() const { return m_ui.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::SaleWindow> m_ui;
    StockPage &m_page;
    SaleSource m_source;
    QString m_amountText;    // the sale's amount as its box would show it whole
    double m_stockLimit = 0; // the stock its box shows
    bool m_recalculating = false;
    bool m_clamping = false;
};

} // namespace mireva
