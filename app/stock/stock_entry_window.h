#pragma once

#include "ui/window_loading.h"

#include <QList>
#include <memory>
#include <optional>

class QWidget;

namespace Ui {
class StockEntryWindow;
}

namespace mireva {

class StockPage;
struct PickedProduct;

// The window "商品库存": records a purchase as a new lot ("添加") or rewrites the lot focused in
// the stock page's lot list ("修改"), by the mode of the program state. It works on the frame's
// connection and refreshes the stock page's lists after a save.
class StockEntryWindow : public Window {
    Q_OBJECT
public:
    explicit StockEntryWindow(StockPage &page, QWidget *parent = nullptr);
    ~StockEntryWindow() override;

    // InitStockWindow.
    void onCreated() override;
    // The click handler of 进货入库.
    void ConfirmStockEntry();
    // The click handler of 图形按钮_选择商品.
    void OpenProductPicker();
    // Writes a product chosen in the picker into the boxes.
    void fillPickedProduct(const PickedProduct &picked);

    // The inputs in the order the Enter key walks them, the confirm button last.
    QList<QWidget *> enterOrder() const;

    Ui::StockEntryWindow *ui() const { return m_ui.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool editMode() const;
    void fillFromLists();
    void moveToNextInput(QWidget *from);

    std::unique_ptr<Ui::StockEntryWindow> m_ui;
    StockPage &m_page;
    // The lot an edit rewrites; none when the window opened without a lot row focused.
    std::optional<qint64> m_lotId;
};

} // namespace mireva
