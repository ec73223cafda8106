#pragma once

#include "ui/window_loading.h"

#include <QPoint>
#include <memory>

class QMenu;

namespace Ui {
class ImportWindow;
}

namespace mireva {

class StockPage;

// The window "从Excel表格导入库存": loads the first sheet of a workbook into its grid, drops the
// rows without a product code, lets the user delete more, and adds one lot per remaining data
// row to the account set through the frame's connection, refreshing the stock page's lists and
// the category list afterwards.
class ImportWindow : public Window {
    Q_OBJECT
public:
    explicit ImportWindow(StockPage &page, QWidget *parent = nullptr);
    ~ImportWindow() override;

    // InitImportWindow.
    void onCreated() override;
    // The click handler of 按钮3.
    void ChooseImportFile();
    // The right button released over the grid, wherever it is.
    void ShowImportMenu(const QPoint &globalPos);
    // The pop-up item "删除行".
    void DeleteImportRow();
    // The click handler of 按钮1.
    void ImportStockRows();
    // The click handler of 按钮2.
    void CloseImportWindow();

    Ui::ImportWindow *ui() const { return m_ui.get(); }
    QMenu *menu() const { return m_menu; }

private:
    std::unique_ptr<Ui::ImportWindow> m_ui;
    StockPage &m_page;
    QMenu *m_menu = nullptr;
};

// 数据导入 of the navigation bar: the import window over the main window.
void OpenImportWindow(StockPage &page);

} // namespace mireva
