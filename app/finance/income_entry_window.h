#pragma once

#include "finance/income_fill.h"
#include "ui/window_loading.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class IncomeEntryWindow;
}

namespace mireva {

namespace db {
class Connection;
}

// The entry window "其它收支": one income or expense typed in (add) or corrected (modify),
// written through the list window's connection.
class IncomeEntryWindow : public Window {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    // items: the item texts offered; modified: the entry a modify starts from, none for an add;
    // refreshList: runs after a successful save, once the window has closed and said "成功！",
    // and after a modify found its entry gone, so that the list shows what is stored.
    IncomeEntryWindow(db::Connection &connection, QStringList items,
                      std::optional<ListedIncomeEntry> modified, std::function<void()> refreshList,
                      QWidget *parent);
    ~IncomeEntryWindow() override;

    Mode mode() const { return m_modified ? Mode::Modify : Mode::Add; }

    // InitIncomeEntryWindow.
    void onCreated() override;
    // Handlers, callable from tests.
    void SaveIncomeEntry();
    // The amount box never keeps a negative amount: the kind gives the sign.
    void KeepAmountPositive();

    Ui::IncomeEntryWindow *ui() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::IncomeEntryWindow> m_ui;
    db::Connection &m_connection;
    QStringList m_items;
    std::optional<ListedIncomeEntry> m_modified;
    std::function<void()> m_refreshList;
    bool m_keeping = false;
};

} // namespace mireva
