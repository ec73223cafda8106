// Every handler step that follows a dialog holds when the window went away while the dialog was
// open: the main window (and every window over it) is destroyed from inside the dialog, and the
// handler must return without touching it and without writing what the answer no longer asks.
#include "accounts/account_set_management.h"
#include "accounts/backup_window.h"
#include "db/connection.h"
#include "finance/income_entry_window.h"
#include "finance/income_list_window.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "lists/list_output.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "sales/sale_edit.h"
#include "sales/sale_edit_window.h"
#include "sales/sale_window.h"
#include "sales/sales_list.h"
#include "sales/sales_number.h"
#include "sales/sales_page.h"
#include "startup/main_window_creation.h"
#include "stock/import_window.h"
#include "stock/stock_entry_window.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_login.h"
#include "ui/scripted_dialogs.h"
#include "ui_backup_window.h"
#include "ui_income_entry_window.h"
#include "ui_income_list_window.h"
#include "ui_password_window.h"
#include "ui_sale_window.h"
#include "ui_sales_page.h"
#include "ui_stock_entry_window.h"
#include "ui_stock_page.h"
#include "ui_user_window.h"
#include "users/password_cipher.h"
#include "users/password_window.h"
#include "users/user_window.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// A step under test runs inside goneDuring, and the call hook set in SetUp destroys the main
// window from within the dialog that goneAt names. Passing takes three things: the window went, no
// dialog came after it, and the table or file the test checks holds what the handler had written
// up to that moment.
class WindowGoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reloadSettingsForTests();
        shopPath = folder.filePath("店.mdb");
        // Login comes first because it creates the account set file that shop opens next. shop is
        // the test's own connection, so rows can be read and changed after the program's windows
        // are gone.
        ASSERT_TRUE(test::logInOnNewAccountSet(shopPath, "超级管理员", QDate(2012, 10, 15)));
        ASSERT_TRUE(shop.open(shopPath));
        QFile schema(QStringLiteral(MIREVA_TEST_USERS_SQL));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        db::Connection users(folder.filePath("data.mdb"), db::OpenMode::CreateIfMissing);
        ASSERT_TRUE(users.executeScript(QString::fromUtf8(schema.readAll())));
        // The password-change step types 846 into its first box and expects success, so this row
        // must hold that text encrypted with the key from the settings.
        ASSERT_TRUE(
            users.execute("INSERT INTO 用户 (用户名, 密码, 用户组) VALUES (?, ?, ?)",
                          {"超级管理员", EncryptText("846", settings().passwordKey), "管理员"}));
        openMainWindow();
        // The dialog named by goneAt destroys the main window, and the windows over it with it.
        dialogs.setCallHook([this](const DialogCall &call) {
            // A dialog may be known by its title rather than its text, so both are compared. Every
            // string starts with an empty one, which is why an empty goneAt is ruled out below.
            const bool named = call.text.startsWith(goneAt) || call.title.startsWith(goneAt);
            // Once main is null the hook does nothing more, so a second matching dialog leaves
            // callsWhenGone as it was and shows up as one dialog too many.
            if (!goneAt.isEmpty() && named && main) {
                delete main.data();
                // Taken while the dialog is still open: if the deletion question was call 1 and a
                // success message followed, goneDuring would find 2 calls against 1.
                callsWhenGone = dialogs.calls().size();
            }
        });
    }
    void TearDown() override
    {
        delete main.data();
        EXPECT_FALSE(dialogs.hasUnexpected());
    }

    // A main window on the account set, unless one is open.
    void openMainWindow()
    {
        if (main)
            return;
        // program and main change together, because the pointers in the former program lead to
        // deleted windows.
        program = buildProgram();
        main = program.window;
        ASSERT_TRUE(program.frame->connection().open(shopPath));
        program.sales->ui->表格_销售明细->ColumnSetCount(17);
        program.sales->ui->表格_销售明细->RowSetCount(1);
    }

    // Runs the step, which must meet the dialog whose text or title starts with `text`; afterwards
    // the window is gone and no dialog followed.
    void goneDuring(const QString &text, const std::function<void()> &step)
    {
        // The backup steps pass an empty text and set goneAt themselves, which works because the
        // step runs after this assignment.
        goneAt = text;
        step();
        EXPECT_TRUE(main.isNull()) << "the dialog \"" << text.toStdString() << "\" came";
        EXPECT_EQ(dialogs.calls().size(), callsWhenGone) << dialogs.texts().join(",").toStdString();
    }

    qint64 addLot()
    {
        EXPECT_TRUE(
            shop.execute("INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 销售价, "
                         "销售量, 库存量, 进货日期) VALUES ('A1', '饮料', '可乐', '瓶', 5, "
                         "2, 3, 0, 5, '2012-10-01 00:00:00')"));
        return shop.lastInsertId();
    }
    // The sale's date is the login date given in SetUp, so it appears among today's sales. The
    // insert leaves the lot's own quantities alone, so the lot still counts 5 in stock.
    qint64 addSale(qint64 lot)
    {
        EXPECT_TRUE(
            shop.execute("INSERT INTO 销售明细 (销售单号, 编码, 名称, 单位, 销售价, 销售量, "
                         "销售额, 销售日期, 用户, 库存ID) VALUES ('XS1', 'A1', '可乐', '瓶', "
                         "3, 1, 3, '2012-10-15 00:00:00', '超级管理员', ?)",
                         {lot}));
        return shop.lastInsertId();
    }
    int count(const QString &table)
    {
        return int(shop.query("SELECT COUNT(*) AS n FROM " + table).number("n"));
    }
    // Lists the stock and focuses the first product and its first lot.
    void focusFirstLot()
    {
        QueryStock(*program.stock);
        program.stock->ui->表格_库存->CellSetFocus(1, 0);
        QueryStockDetail(*program.stock);
        program.stock->ui->表格_库存明细->CellSetFocus(1, 0);
        programState().stockSourceGrid = "库存明细";
    }
    // Lists today's sales and focuses the first one.
    void focusFirstSale()
    {
        QuerySales(*program.sales);
        ASSERT_EQ(program.sales->ui->表格_销售明细->CellGetValue(1, 1), "XS1");
        program.sales->ui->表格_销售明细->CellSetFocus(1, 0);
    }

    TempProgramFolder folder;
    QString shopPath;
    db::Connection shop;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    ProgramWindows program; // valid while `main` is there
    // A QPointer turns null when its widget is destroyed, whoever destroys it, which is how
    // goneDuring learns that the window went.
    QPointer<QWidget> main;
    QString goneAt;
    qsizetype callsWhenGone = -1;
};

} // namespace

TEST_F(WindowGoneTest, DeletingALot)
{
    addLot();
    focusFirstLot();
    // The answer is yes, so the lot stays because the window went; acting on the answer alone
    // would leave 0 rows.
    dialogs.answer(true);
    goneDuring("确认删除该记录？", [&] { DeleteStockLot(*program.stock); });
    EXPECT_EQ(count("库存"), 1) << "the question's answer came with the window gone";
}

TEST_F(WindowGoneTest, DeletingASale)
{
    const struct {
        const char *goneAt;
        bool removedMeanwhile; // by another program, before the answer
        // One sale is left when the window goes with the question, as nothing has been deleted
        // yet. With the success message it is 0, and in the last case the other program has
        // already taken the sale.
        int salesLeft;
    } cases[] = {
        {"确认删除销售单号为：XS1", false, 1},
        {"删除成功！", false, 0},
        {"要删除的销售记录已不存在", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.goneAt);
        openMainWindow();
        shop.execute("DELETE FROM 销售明细");
        shop.execute("DELETE FROM 库存");
        addSale(addLot());
        focusFirstSale();
        // Removed after the grid was filled, so the list still shows a sale that the table no
        // longer has.
        if (c.removedMeanwhile)
            shop.execute("DELETE FROM 销售明细");
        dialogs.clear();
        dialogs.answer(true);
        goneDuring(c.goneAt, [&] { DeleteSale(*program.sales); });
        EXPECT_EQ(count("销售明细"), c.salesLeft);
    }
}

// The windows over the main window: their handlers go on after a message only while they exist.
TEST_F(WindowGoneTest, MessagesOfTheWindowsOverTheMainWindow)
{
    // Lot and sale serve the whole table of cases, so steps that change the sale's number set it
    // back to XS1, the number focusFirstSale asks for.
    const qint64 lot = addLot();
    addSale(lot);
    const struct {
        const char *name;
        const char *goneAt;
        // The windows come as a parameter because program is built anew between cases. A step
        // creates its window with new and leaves it to the main window's destruction.
        std::function<void(const ProgramWindows &)> step;
    } cases[] = {
        {"sale", "销售数量不能大于库存数量!",
         [](const ProgramWindows &w) { (new SaleWindow(*w.stock, SaleSource()))->ConfirmSale(); }},
        {"sale numbers used up", "今天的销售单号已用完",
         [this](const ProgramWindows &w) {
             // Gives the stored sale the last four-digit number of the day, so onCreated finds no
             // number to follow it.
             shop.execute("UPDATE 销售明细 SET 销售单号 = ?", {SalesDatePrefix() + "9999"});
             (new SaleWindow(*w.stock, SaleSource()))->onCreated();
             shop.execute("UPDATE 销售明细 SET 销售单号 = 'XS1'");
         }},
        {"sale number taken meanwhile", "销售单号",
         [this, lot](const ProgramWindows &w) {
             SaleSource source;
             source.product = {"A1", "饮料", "可乐", "瓶"};
             source.lot = lot;
             source.stockLimit = 5;
             source.suggestedPrice = "3";
             auto *sale = new SaleWindow(*w.stock, source);
             sale->onCreated();
             const QString number = sale->ui()->标签_销售单号->text();
             // The stored sale takes the number that the open window shows, which makes
             // ConfirmSale move on to the next one.
             shop.execute("UPDATE 销售明细 SET 销售单号 = ?", {number});
             // sale is destroyed during this call, so the lines after it use shop and the copied
             // number instead.
             sale->ConfirmSale();
             // Two sales are right here: the message reports the changed number, and it comes when
             // the new sale is already stored.
             EXPECT_EQ(count("销售明细"), 2) << "the sale was written under the next number";
             shop.execute("DELETE FROM 销售明细 WHERE 销售单号 <> ?", {number});
             shop.execute("UPDATE 销售明细 SET 销售单号 = 'XS1'");
         }},
        {"sale edit", "要修改的销售记录已不存在",
         [this](const ProgramWindows &w) {
             focusFirstSale();
             auto *edit = new SaleEditWindow(*w.sales, 1);
             edit->onCreated();
             shop.execute("DELETE FROM 销售明细");
             edit->ConfirmSaleEdit();
         }},
        {"purchase", "进货量必须大于0！",
         [](const ProgramWindows &w) {
             programState().stockEntryMode = "添加";
             auto *entry = new StockEntryWindow(*w.stock, w.window);
             Ui::StockEntryWindow &ui = *entry->ui();
             for (QComboBox *box : {ui.类别, ui.名称, ui.单位})
                 box->setEditText("x");
             for (QLineEdit *box : {ui.编码, ui.进货价, ui.销售价})
                 box->setText("1");
             ui.进货量->setText("0");
             entry->ConfirmStockEntry();
         }},
        {"income list without its account set", "账套数据库打不开",
         [this](const ProgramWindows &w) {
             // The folder 无 is not created, so the path cannot be opened. The login state outlives
             // the window, so the real path is put back for the cases after this one.
             const QString kept = loginState().accountSetPath;
             loginState().accountSetPath = folder.filePath("无/店.mdb");
             (new IncomeListWindow(w.window))->onCreated();
             loginState().accountSetPath = kept;
         }},
        {"income entry", "请输入金额！",
         [](const ProgramWindows &w) {
             // No stored entry is handed over, so this adds one. Kind and item are set and the
             // amount is left empty, which brings up the amount message.
             auto *entry =
                 new IncomeEntryWindow(w.frame->connection(), {}, std::nullopt, {}, w.window);
             entry->onCreated();
             entry->ui()->其它收支_组合框_类别_添加->setCurrentIndex(0);
             entry->ui()->其它收支_组合框_事项_添加->setEditText("房租");
             entry->SaveIncomeEntry();
         }},
        {"user added", "用户添加成功！",
         [](const ProgramWindows &w) {
             auto *users = new UserWindow(w.window);
             users->onCreated();
             users->ui()->编辑框5->setText("李四");
             users->ui()->编辑框6->setText("1");
             users->ui()->编辑框7->setText("1");
             users->ui()->组合框_用户组1->setCurrentIndex(0);
             users->AddUser();
         }},
        {"password changed", "密码修改成功！",
         [](const ProgramWindows &w) {
             auto *password = new PasswordWindow(w.window);
             password->onCreated();
             password->ui()->编辑框1->setText("846");
             password->ui()->编辑框2->setText("1");
             password->ui()->编辑框3->setText("1");
             password->ChangePassword();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openMainWindow();
        dialogs.clear();
        goneDuring(c.goneAt, [&] { c.step(program); });
    }
}

TEST_F(WindowGoneTest, DeletingAnIncomeEntry)
{
    ASSERT_TRUE(shop.execute("INSERT INTO 收支管理 (类别, 事项, 金额, 日期) VALUES ('收入', "
                             "'房租', 5, '2012-10-15 00:00:00')"));
    auto *list = new IncomeListWindow(main);
    list->onCreated();
    list->ui()->其它收支_表格->CellSetFocus(1, 0);
    dialogs.clear();
    dialogs.answer(true);
    goneDuring("确认删除该记录？", [&] { list->DeleteIncomeEntry(); });
    EXPECT_EQ(count("收支管理"), 1);
}

// File and folder choices and the restore question of the backup window.
TEST_F(WindowGoneTest, BackupWindowChoices)
{
    const QString copy = folder.filePath("旧.bak");
    ASSERT_TRUE(QFile::copy(shopPath, copy));
    // Added after the copy was made, so account set and copy differ and a restore would change the
    // bytes compared at the end.
    addLot();
    const QByteArray before = folder.readFile("店.mdb");
    const struct {
        const char *name;
        std::function<void(BackupWindow &)> step;
    } cases[] = {
        {"folder",
         [&](BackupWindow &b) {
             dialogs.answerFolder(folder.path());
             goneAt = "选择目录";
             b.ChooseBackupFolder();
         }},
        {"file",
         [&](BackupWindow &b) {
             dialogs.answerFile(copy);
             goneAt = "备份文件名";
             b.ChooseRestoreFile();
         }},
        {"restore",
         [&](BackupWindow &b) {
             b.ui()->编辑框2->setText(copy);
             dialogs.answer(true);
             goneAt = "数据恢复操作将会删除";
             b.RestoreDatabase();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openMainWindow();
        dialogs.clear();
        auto *backup = new BackupWindow(*program.frame, main);
        goneDuring(QString(), [&] { c.step(*backup); });
    }
    EXPECT_EQ(folder.readFile("店.mdb"), before) << "nothing restored";
}

// The import window's file choice: the workbook is neither read nor reported on.
TEST_F(WindowGoneTest, ImportFileChoice)
{
    auto *import = new ImportWindow(*program.stock, main);
    import->onCreated();
    dialogs.clear();
    // The workbook does not exist, so an attempt to read it could not succeed, and a message about
    // that would be counted as a dialog too many.
    dialogs.answerFile(folder.filePath("不存在.xlsx"));
    goneDuring("*.xlsx", [&] { import->ChooseImportFile(); });
}

// The login window's account-set list: a new or deleted account set after its window went.
TEST_F(WindowGoneTest, AccountSetListOfAGoneWindow)
{
    QPointer<QWidget> host = new QWidget;
    QPointer<QComboBox> list = new QComboBox(host);
    // Replaces the hook from SetUp: here whichever dialog comes destroys the host and its list,
    // while the main window stays. host is captured by reference, so the second half's new host is
    // meant too.
    dialogs.setCallHook([&](const DialogCall &) { delete host.data(); });
    dialogs.answerInput("新店");
    NewAccountSet(nullptr, *list);
    EXPECT_TRUE(list.isNull());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("新店.mdb")));

    host = new QWidget;
    list = new QComboBox(host);
    list->addItem("店.mdb");
    list->setCurrentIndex(0);
    // With the answer no the file stays anyway; this half shows that DeleteAccountSet returns
    // without using the list that went.
    dialogs.answer(false);
    DeleteAccountSet(nullptr, *list);
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(QFileInfo::exists(shopPath));
}

TEST_F(WindowGoneTest, ExportOfAGoneList)
{
    addLot();
    QueryStock(*program.stock);
    ASSERT_GT(program.stock->ui->表格_库存->RowGetCount(), 2);
    const QString path = folder.filePath("库存.xlsx");
    dialogs.answerFile(path);
    goneDuring("*.xlsx", [&] { exportList(main, *program.stock->ui->表格_库存); });
    EXPECT_FALSE(QFileInfo::exists(path));
}
