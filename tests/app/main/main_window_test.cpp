#include "grid/grid.h"
#include "main/main_window.h"
#include "main/roll_up_bar.h"
#include "startup/program_state.h"
#include "temp_program_folder.h"
#include "ui_main_window.h"

#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

TEST(MainWindow, OpensAtItsSizeWithTheControlsInPlace)
{
    TempProgramFolder folder;
    resetProgramState();
    MainWindow w;
    w.show();
    EXPECT_EQ(w.size(), QSize(921, 555));
    EXPECT_EQ(w.pos(), QPoint(50, 50));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva免费进销存"));

    Ui::MainWindow &ui = *w.ui;
    EXPECT_EQ(ui.卷帘菜单->geometry(), QRect(4, 4, 130, 495));
    EXPECT_EQ(ui.分隔条1->geometry(), QRect(136, 4, 3, 495));
    EXPECT_EQ(ui.高级选择夹1->pos(), QPoint(142, 4));
    EXPECT_EQ(ui.高级选择夹1->width(), 921 - 142 - 11);
    EXPECT_EQ(ui.高级选择夹1->currentWidget()->height(), 495);
    EXPECT_EQ(ui.表格_库存->geometry(), QRect(4, 32, 760, 495 - 32 - 123 - 5));
    EXPECT_EQ(ui.表格_库存明细->geometry(), QRect(4, 367, 760, 123));
    EXPECT_EQ(ui.表格_销售明细->geometry(), QRect(4, 60, 760, 495 - 60 - 5));
    EXPECT_FALSE(ui.超文本浏览框1->isVisible());
    EXPECT_FALSE(ui.图片框_提示->isVisible());
}

} // namespace

TEST(MainWindow, DISABLED_Screenshot)
{
    TempProgramFolder folder;
    resetProgramState();
    MainWindow w;
    w.show();
    w.ui->图片框_提示->show();
    w.ui->卷帘菜单->setCurrentGroup(3);
    w.grab().save("/tmp/mainwin.png");
    w.showTabPage(1);
    w.grab().save("/tmp/mainwin1.png");
}
