#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "startup/login_window.h"
#include "startup/main_window_creation.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_program.h"
#include "ui/modal_driver.h"
#include "ui/scripted_dialogs.h"
#include "ui_login_window.h"
#include "ui_stock_page.h"
#include "users/password_cipher.h"

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Records the stock list's row count at the main window's first paint.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget &window, StockPage &stock) : m_window(window), m_stock(stock)
    {
        window.installEventFilter(this);
    }

    int stockRows = -1; // -1 until painted

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == &m_window && event->type() == QEvent::Paint && stockRows < 0)
            stockRows = m_stock.ui->表格_库存->RowGetCount();
        return false;
    }

private:
    QWidget &m_window;
    StockPage &m_stock;
};

} // namespace

TEST(FirstPaint, MainWindowIsPaintedBeforeTheFirstFill)
{
    TempProgramFolder folder;
    resetProgramState();
    reloadSettingsForTests();
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    {
        db::Connection users(folder.filePath("data.mdb"), db::OpenMode::CreateIfMissing);
        ASSERT_TRUE(users.executeScript("CREATE TABLE 用户 (用户名 TEXT COLLATE NOCASE, 密码 TEXT, "
                                        "用户组 TEXT, 登录时间 DATETIME);"));
        ASSERT_TRUE(
            users.execute("INSERT INTO 用户 VALUES (?, ?, ?, ?)",
                          {"超级管理员", EncryptText("846", "vomter587$%&"), "管理员", {}}));
    }
    const QString shop = folder.filePath("店.mdb");
    ASSERT_TRUE(writeAccountSetFromTemplate(shop));
    {
        db::Connection lots(shop);
        for (const char *name : {"红笔", "蓝笔", "铅笔"})
            ASSERT_TRUE(lots.execute("INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 库存量) "
                                     "VALUES ('A1', '文具', ?, '支', 5, 5)",
                                     {name}));
    }

    test::TestProgram program;
    FirstPaint firstPaint(*program.window(), program.stock());
    actOnNextModal([](QWidget *modal) {
        auto *login = qobject_cast<LoginWindow *>(modal);
        ASSERT_NE(login, nullptr);
        login->ui()->组合框_套账->setCurrentIndex(login->ui()->组合框_套账->findText("店.mdb"));
        login->ui()->组合框_用户名->setCurrentText("超级管理员");
        login->ui()->编辑框_密码->setText("846");
        login->login();
    });
    runMainWindowCreation(program.windows());

    ASSERT_EQ(loginState().loggedIn, 1) << qPrintable(dialogs.texts().join("|"));
    EXPECT_EQ(program.stock().ui->表格_库存->RowGetCount(), 3 + 2); // the fill ran
    EXPECT_GE(firstPaint.stockRows, 0) << "not painted before the function returned";
    EXPECT_LE(firstPaint.stockRows, 2) << "painted only after the fill";
}
