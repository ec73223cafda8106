#pragma once

#include "db/connection.h"
#include "modal_watch.h"
#include "sales/sales_page.h"
#include "stock/stock_page.h"
#include "stock/stock_rows.h"
#include "temp_program_folder.h"
#include "test_program.h"
#include "ui/scripted_dialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace mireva::test {

struct Lot {
    QString code = QStringLiteral("A01");
    QString category = QStringLiteral("文具");
    QString name = QStringLiteral("铅笔");
    QString unit = QStringLiteral("支");
    double quantity = 10;
    double purchasePrice = 10;
    double salePrice = 15;
    QString purchaseDate = QStringLiteral("2012-09-01 00:00:00");
    QString supplier = {};
};

struct SaleRow {
    QString number;
    QString category = QStringLiteral("文具");
    QString code = QStringLiteral("A01");
    QString name = QStringLiteral("铅笔");
    QString unit = QStringLiteral("支");
    double purchasePrice = 10;
    double price = 15;
    double quantity = 1;
    double debt = 0;
    QString saleDate = QStringLiteral("2012-10-15 00:00:00");
    QString customer = {};
    QString remark = {};
    QString user = QStringLiteral("张三");
    qint64 lotId = 0;
};

// An account set from the template in a temporary program folder, the program's main window
// connected to it (no login runs) and scripted dialogs. The operation date is 2012-10-15, the user
// "张三" of the group "管理员".
class SalesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SalesPage &sales() { return m_program->sales(); }
    StockPage &stock() { return m_program->stock(); }
    QWidget &window() { return *m_program->window(); }
    db::Connection &db() { return m_program->frame().connection(); }

    qint64 addLot(const Lot &lot);
    qint64 addSaleRow(const SaleRow &row);

    // Shows one product in the product list (row 1, focused) and its lots with stock in the
    // lot list, as the stock lists carry them; the lot list's focus goes to lotRow.
    void showProduct(const Lot &product, int lotRow = 1);

    // Every row of both tables as text, to compare before and after.
    QStringList dump();
    // A column of the lot or the sale row of that ID, as a number.
    double lotValue(qint64 id, const QString &column);
    double saleValue(qint64 id, const QString &column);
    int saleCount();

    // Runs start; act runs on the modal window that it opens (see modal_watch.h).
    static bool withModal(const std::function<void()> &start,
                          const std::function<void(QWidget *)> &act)
    {
        return test::withModal(start, act);
    }

    // The IDs (column 0) of the sales list's data rows, top to bottom.
    QStringList listedIds();

    TempProgramFolder folder;
    ScriptedDialogs dialogs;

private:
    std::unique_ptr<ScopedDialogs> m_scoped;
    std::unique_ptr<TestProgram> m_program;
};

} // namespace mireva::test
