#pragma once

#include "grid/grid.h"
#include "grid_templates.h"
#include "sales/sales_page.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_login.h"
#include "test_program.h"
#include "ui/scripted_dialogs.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <gtest/gtest.h>

#include <memory>

namespace mireva::test {

// A main window on an empty account set with the templates of its three lists loaded, as the
// window's creation loads them, logged in as "张三" on 2012-10-15; the sales list shows every
// period. Dialog calls that nothing answers fail the test.
class MainListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        templates::writeTemplates(QStringLiteral(MIREVA_TEMPLATE_SOURCE_DIR), folder.path());
        const QString path = folder.filePath(QStringLiteral("店.mdb"));
        ASSERT_TRUE(logInOnNewAccountSet(path, QStringLiteral("张三"), QDate(2012, 10, 15)));
        scoped = std::make_unique<ScopedDialogs>(dialogs);
        dialogs.setFailureHandler([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
        w = std::make_unique<TestProgram>();
        ASSERT_TRUE(w->frame().connection().open(path));
        ASSERT_EQ(stock().GridOpenFile(QStringLiteral("kuchun.dda"), QString()), 1);
        ASSERT_EQ(lots().GridOpenFile(QStringLiteral("kuchunmingxi.dda"), QString()), 1);
        ASSERT_EQ(sales().GridOpenFile(QStringLiteral("xiaoshou.dda"), QString()), 1);
        for (Grid *grid : {&stock(), &lots(), &sales()})
            grid->GridSetDrawNumZero(true);
        w->sales().ui->销售明细_选择夹_时间段->setCurrentIndex(kSalesAll);
    }

    void TearDown() override
    {
        w.reset();
        scoped.reset();
        EXPECT_FALSE(dialogs.hasUnexpected());
    }

    Grid &stock() { return *w->stock().ui->表格_库存; }
    Grid &lots() { return *w->stock().ui->表格_库存明细; }
    Grid &sales() { return *w->sales().ui->表格_销售明细; }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedDialogs> scoped;
    std::unique_ptr<TestProgram> w;
};

} // namespace mireva::test
