#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "grid/grid.h"
#include "grid_templates.h"
#include "main/main_window.h"
#include "startup/login_window.h"
#include "startup/program_state.h"
#include "startup/settings.h"
#include "temp_program_folder.h"
#include "ui/modal_driver.h"
#include "ui/scripted_dialogs.h"
#include "ui/window_loading.h"
#include "ui_login_window.h"
#include "ui_main_window.h"
#include "users/password_cipher.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        reloadSettingsForTests();
        db::Connection users(folder.filePath("data.mdb"), db::OpenMode::CreateIfMissing);
        ASSERT_TRUE(users.executeScript("CREATE TABLE 用户 (用户名 TEXT, 密码 TEXT, 用户组 TEXT, "
                                        "登录时间 DATETIME);"));
        ASSERT_TRUE(users.execute("INSERT INTO 用户 VALUES ('超级管理员', ?, '管理员', NULL)",
                                  {EncryptText("846", "vomter587$%&")}));
        ASSERT_TRUE(writeAccountSetFromTemplate(folder.filePath("店.mdb")));
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
};

} // namespace

TEST_F(StartupTest, ClosingTheLoginWindowEndsTheProgramBeforeAnythingOpens)
{
    actOnNextModal([](QWidget *w) {
        ASSERT_TRUE(qobject_cast<LoginWindow *>(w));
        w->close();
    });
    QPointer<MainWindow> main = new MainWindow;
    EXPECT_FALSE(loadModeless(main));
    EXPECT_TRUE(main.isNull()) << "the main window is gone";
    EXPECT_EQ(loginState().loggedIn, 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

namespace {

void logInAsAdministrator()
{
    actOnNextModal([](QWidget *w) {
        auto *login = qobject_cast<LoginWindow *>(w);
        ASSERT_TRUE(login);
        login->ui()->组合框_套账->setCurrentText("店.mdb");
        login->ui()->组合框_用户名->setCurrentText("超级管理员");
        login->login();
    });
}

} // namespace

TEST_F(StartupTest, MissingTemplatesAreReportedOncePerGridAndTheListsStillGetCaptions)
{
    logInAsAdministrator();
    QPointer<MainWindow> main = new MainWindow;
    ASSERT_TRUE(loadModeless(main));
    EXPECT_EQ(dialogs.messages(),
              QStringList({"文件格式不正确", "文件格式不正确", "文件格式不正确"}));
    EXPECT_EQ(main->ui->表格_库存->CellGetValue(0, 0), "编码");
    EXPECT_EQ(main->ui->表格_销售明细->CellGetValue(0, 16), "库存ID");
    delete main.data();
}

TEST_F(StartupTest, LoginOpensTheAccountSetAndLabelsTheLists)
{
    templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
    logInAsAdministrator();
    QPointer<MainWindow> main = new MainWindow;
    ASSERT_TRUE(loadModeless(main));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(",").toStdString();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Mireva免费进销存v3.01 [店.mdb]");
    EXPECT_EQ(main->statusPart(0), "操作员：超级管理员[管理员]");
    EXPECT_TRUE(main->connection().isOpen());
    EXPECT_EQ(main->connection().path(), folder.filePath("店.mdb"));

    const Ui::MainWindow &ui = *main->ui;
    EXPECT_EQ(ui.表格_库存->CellGetValue(0, 6), "库存量");
    EXPECT_EQ(ui.表格_库存->ColumnGetCount(), 7) << "the template's columns";
    EXPECT_EQ(ui.表格_销售明细->ColumnGetCount(), 17);
    EXPECT_EQ(ui.表格_库存明细->CellGetValue(0, 0), "进货日期");
    EXPECT_EQ(ui.表格_销售明细->CellGetValue(0, 0), "ID");
    EXPECT_EQ(ui.表格_销售明细->CellGetValue(0, 16), "库存ID");
    EXPECT_EQ(ui.表格_销售明细->ColumnGetWidth(0), 0) << "the ID column is hidden";
    QStringList hidden;
    for (int col = 0; col < 6; ++col)
        hidden << ui.表格_隐藏->CellGetValue(0, col);
    EXPECT_EQ(hidden, QStringList({"ID", "进货价", "进货金额", "销售价", "销售金额", "库存金额"}));
    EXPECT_EQ(ui.库存明细_组合框_欠款->currentIndex(), 0);
    EXPECT_FLOAT_EQ(programState().stockProportions[1], 0.40402195f);
    EXPECT_FLOAT_EQ(programState().lotProportions[0], 0.14076783f);
    EXPECT_EQ(programState().currentTipNumber, 1);
    delete main.data();
}
