#pragma once

#include "db/connection.h"
#include "stock/stock_rows.h"
#include "ui/window_loading.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class ProductPickerWindow;
}

namespace mireva {

// A product chosen in "选择商品", with the figures of its oldest lot.
struct PickedProduct {
    QString code; // 编码
    QString name; // 名称
    QString unit; // 单位
    // From the oldest lot with that name and unit; absent when no such lot is left.
    struct Lot {
        QString category;      // 类别
        QString purchasePrice; // 进货价, as an input box shows it
        QString salePrice;     // 销售价
        QString supplier;      // 供货商
    };
    std::optional<Lot> lot;
};

// The window "选择商品": a category on the left, its products on the right; choosing a product
// hands it over and closes the window. It has its own connection to the account set of the
// login state.
class ProductPickerWindow : public Window {
    Q_OBJECT
public:
    using PickHandler = std::function<void(const PickedProduct &)>;

    explicit ProductPickerWindow(PickHandler onPick, QWidget *parent = nullptr);
    ~ProductPickerWindow() override;

    // InitProductPicker.
    void onCreated() override;
    // The selection handlers of the two visible lists.
    void ListProductsOfCategory();
    void PickProduct();

    Ui::ProductPickerWindow *ui() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::ProductPickerWindow> m_ui;
    PickHandler m_onPick;
    db::Connection m_connection;
    // The products listed in 列表框_名称, at the same index, as stored (Null kept).
    std::vector<ProductRowKey> m_products;
};

} // namespace mireva
