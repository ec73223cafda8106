#pragma once

#include "db/connection.h"
#include "grid/grid.h"
#include "main/roll_up_bar.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_program.h"
#include "ui/scripted_dialogs.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// One lot to insert; fields left unset are Null.
struct LotSpec {
    std::optional<QString> code, category, name, unit;
    std::optional<double> purchaseQuantity, purchasePrice, salePrice, soldQuantity;
    std::optional<QString> date; // stored text "YYYY-MM-DD HH:MM:SS"
    std::optional<QString> supplier, remark;
};

// An account set written from the template into a temporary program folder, with the program's
// main window whose connection is open on it, and scripted dialogs. `w` is the stock page.
class StockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts a lot; 进货金额, 销售金额, 库存量 and 库存金额 follow from the quantities and prices
    // given (Null when one of them is Null). Returns the new ID.
    qint64 addLot(const LotSpec &lot);
    // A sale row referring to the lot.
    void addSale(qint64 lotId);
    // The standard fixture of the list tests (see the .cpp for its rows).
    void addStandardLots();

    // Focuses a product row by the text of its 编码 cell; fails the test when absent.
    int focusProduct(const QString &code);
    // Texts of one column of a grid, rows 1 to the last.
    QStringList column(const mireva::Grid &grid, int col) const;
    QStringList row(const mireva::Grid &grid, int r) const;

    mireva::Grid &products();
    mireva::Grid &lots();
    // The main window's navigation bar, where the category list shows.
    mireva::RollUpBar &navigationBar();

    TempProgramFolder folder;
    QString accountSet;
    mireva::db::Connection db; // the fixture's own connection for setting up and checking
    mireva::ScriptedDialogs dialogs;
    std::unique_ptr<mireva::ScopedDialogs> scoped;
    std::unique_ptr<mireva::test::TestProgram> program;
    mireva::StockPage *w = nullptr;

    // IDs of the standard lots.
    qint64 pencilOld = 0, pencilNew = 0, pencilSameDay = 0, inkSoldOut = 0, nullLot = 0,
           penBlank = 0;
};
