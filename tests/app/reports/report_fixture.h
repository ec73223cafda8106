#pragma once

#include "db/connection.h"
#include "grid/grid.h"
#include "temp_program_folder.h"
#include "ui/scripted_dialogs.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// One lot of 库存; the amounts follow from quantities and prices. Unset texts are Null.
struct Lot {
    std::optional<QString> category, code, name, unit;
    double purchased = 0, price = 0, sold = 0, salePrice = 0;
    QString date = QStringLiteral("2012-03-01 00:00:00"); // stored text
    QString supplier, remark;
    std::optional<double> stockAmount; // else (purchased - sold) * price
};

// An empty account set in a temporary program folder, logged in as an administrator, with
// scripted dialogs.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    qint64 addLot(const Lot &lot);

    // The texts of one row or column (rows 1 to the last) of a grid.
    static QStringList rowTexts(const mireva::Grid &grid, int row);
    static QStringList columnTexts(const mireva::Grid &grid, int col);

    TempProgramFolder folder;
    QString accountSet;
    mireva::db::Connection db;
    mireva::ScriptedDialogs dialogs;
    std::unique_ptr<mireva::ScopedDialogs> scoped;
};
