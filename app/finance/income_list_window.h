#pragma once

#include "db/connection.h"
#include "finance/income_fill.h"
#include "ui/window_loading.h"

#include <memory>
#include <optional>

class QMenu;

namespace Ui {
class IncomeListWindow;
}

namespace mireva {

class ProgramFrame;

// The list window "其它收支": the income and expense entries of a period or a search, with the
// net total; its pop-up menu adds, modifies, deletes, exports and prints. It has its own
// connection to the account set of the login.
class IncomeListWindow : public Window {
    Q_OBJECT
public:
    explicit IncomeListWindow(QWidget *parent = nullptr);
    ~IncomeListWindow() override;

    // InitIncomeListWindow.
    void onCreated() override;

    // Handlers, callable from tests.
    void FillIncomeItemList();
    void QueryIncomeExpenses();
    // Menu item "添加": the entry window for a new entry.
    void AddIncomeEntry();
    // Menu item "修改" and a double-click: the entry window on the focused entry.
    void EditIncomeEntry();
    void DeleteIncomeEntry();
    // The search button: selects the tab "搜索" without its handler, then queries once.
    void SearchIncomeExpenses();
    // The date check box: switches both search date boxes on or off.
    void ToggleIncomeDateRange();
    void PrintIncomeExpenses();
    void ExportIncomeExpenses();

    // The filter that the controls and the login's operation date give.
    IncomeFilter filter() const;

    Ui::IncomeListWindow *ui() const { return m_ui.get(); }
    QMenu *menu() const { return m_menu; }
    db::Connection &connection() { return m_connection; }

private:
    void openEntryWindow(const std::optional<ListedIncomeEntry> &modified);

    std::unique_ptr<Ui::IncomeListWindow> m_ui;
    QMenu *m_menu = nullptr;
    db::Connection m_connection;
};

// 其它收支 of the navigation bar, over the main window.
void OpenIncomeListWindow(ProgramFrame &frame);

} // namespace mireva
