// Texts and numbers typed or pasted into the windows, each followed to what is stored and said.
#include "accounts/account_set_management.h"
#include "core/numbers.h"
#include "db/connection.h"
#include "finance/income_entry_window.h"
#include "finance/income_list_window.h"
#include "grid/grid.h"
#include "grid_templates.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "sales/sale_window.h"
#include "stock/stock_entry_window.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_login.h"
#include "test_program.h"
#include "ui/number_entry.h"
#include "ui/scripted_dialogs.h"
#include "ui_income_entry_window.h"
#include "ui_income_list_window.h"
#include "ui_password_window.h"
#include "ui_sale_window.h"
#include "ui_stock_entry_window.h"
#include "ui_user_window.h"
#include "users/password_cipher.h"
#include "users/password_window.h"
#include "users/user_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace mireva;

// Readable texts in the failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QChar kHigh(0xD83D); // the first half of a surrogate pair, alone
const QChar kLow(0xDE00);  // the second half, alone
// U+FFFD. The cases below expect it in the store once for each lone half, with the characters
// around it kept.
const QString kReplacement(QChar::ReplacementCharacter);
// The kinds of the income entry window's list.
constexpr int kExpense = 0;
constexpr int kIncome = 1;

// Drives the real windows against two database files in a temporary folder: the shop's, with
// income, stock and sales, and data.mdb with the users. The windows write, and the stored...()
// helpers read the tables back through this fixture's own connections, so a case checks what
// reached the file and not what a box still shows.
class InputBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // First, because the password key used further down comes from these settings.
        reloadSettingsForTests();
        const QString shopPath = folder.filePath("店.mdb");
        ASSERT_TRUE(test::logInOnNewAccountSet(shopPath, "超级管理员", QDate(2012, 10, 15)));
        ASSERT_TRUE(shop.open(shopPath));
        templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
        QFile schema(QStringLiteral(MIREVA_TEST_USERS_SQL));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        // With the shop's file this makes two .mdb files in the folder, the number that the
        // account-set cases start from.
        ASSERT_TRUE(users.open(folder.filePath("data.mdb"), db::OpenMode::CreateIfMissing));
        ASSERT_TRUE(users.executeScript(QString::fromUtf8(schema.readAll())));
        // The only user at the start. The password is stored encrypted, as the changed-password
        // case decrypts it again and expects 846.
        ASSERT_TRUE(
            users.execute("INSERT INTO 用户 (用户名, 密码, 用户组) VALUES (?, ?, ?)",
                          {"超级管理员", EncryptText("846", settings().passwordKey), "管理员"}));
        main = std::make_unique<test::TestProgram>();
        // A second connection to the same shop file, for the windows that take theirs from the
        // frame; the helpers go on reading through shop.
        ASSERT_TRUE(main->frame().connection().open(shopPath));
    }

    // Types into a box with real key events, as a user would.
    static void type(QLineEdit *box, const QString &text)
    {
        // One key event per character, so the box can refuse in the middle of the text. setText
        // would pass by a validator.
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // Pastes into a box through the clipboard and Ctrl+V.
    static void paste(QLineEdit *box, const QString &text)
    {
        // The whole text arrives as one insertion, unlike typing, so the box has to judge all of
        // it at once.
        QApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    // An income entered in the entry window: item, remark and the amount typed or pasted.
    void enterIncome(const QString &item, const QString &remark,
                     const std::function<void(QLineEdit *)> &enterAmount, int kind = kIncome)
    {
        // Item and remark are set directly, so that halves of surrogate pairs reach the window
        // without a keyboard event for each. Only the amount goes through the function given,
        // since its box is the one whose reaction to typing and pasting is tested.
        IncomeEntryWindow window(shop, {}, std::nullopt, {}, main->window());
        window.onCreated();
        Ui::IncomeEntryWindow &ui = *window.ui();
        ui.其它收支_组合框_类别_添加->setCurrentIndex(kind);
        ui.其它收支_组合框_事项_添加->setEditText(item);
        ui.其它收支_编辑框_备注->setPlainText(remark);
        enterAmount(ui.其它收支_编辑框_金额);
        QCoreApplication::processEvents(); // a refusal is told from the event loop
        window.SaveIncomeEntry();
    }
    void enterUser(const QString &name, const std::function<void(QLineEdit *)> &enterPassword)
    {
        // The same function fills both password boxes, so the two entries cannot be told apart by
        // how they were made, and a refusal is about the password itself.
        UserWindow window(main->window());
        window.onCreated();
        window.ui()->编辑框5->setText(name);
        enterPassword(window.ui()->编辑框6);
        enterPassword(window.ui()->编辑框7);
        window.ui()->组合框_用户组1->setCurrentIndex(0);
        window.AddUser();
    }
    QString storedIncome()
    {
        // One "item|amount|remark" for each row, in the order of entry, joined with ";". An
        // expense comes back negative: 0.01 entered as kExpense reads -0.01. An empty table gives
        // "", which is how a refused entry is recognised.
        db::RecordSet rows = shop.query("SELECT 事项, 金额, 备注 FROM 收支管理 ORDER BY ID");
        QStringList texts;
        for (bool more = rows.first(); more; more = rows.next())
            texts << rows.text("事项") + "|" + rows.text("金额") + "|" + rows.text("备注");
        return texts.join(";");
    }
    QString storedUsers()
    {
        // Leaves out the user made in SetUp, so "" means that no user was added.
        db::RecordSet rows = users.query("SELECT 用户名 FROM 用户 WHERE 用户名 <> '超级管理员'");
        QStringList names;
        for (bool more = rows.first(); more; more = rows.next())
            names << rows.text("用户名");
        return names.join(";");
    }
    QString storedCounts()
    {
        // Counts whole tables, which the loop below does not empty. The lot inserted by the sale
        // case is therefore still there in the purchase case, and "1 lots" means there that no
        // second one was added.
        return QString("%1 lots, %2 sales")
            .arg(shop.query("SELECT COUNT(*) AS n FROM 库存").number("n"))
            .arg(shop.query("SELECT COUNT(*) AS n FROM 销售明细").number("n"));
    }

    // Members are destroyed from the last to the first: the program and the connections go before
    // the folder that holds their files. For the same reason dialogs stands before scoped, which
    // refers to it.
    TempProgramFolder folder;
    db::Connection shop;
    db::Connection users;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    std::unique_ptr<test::TestProgram> main;
};

} // namespace

// Each case enters something, then compares what is stored and the exact list of messages. The
// cases run in order in one fixture and some build on earlier ones, so adding, moving or removing
// one can change the counts expected after it.
TEST_F(InputBoundsTest, TextsAndNumbersAreStoredSoundOrRefusedWithAMessage)
{
    const QString tooLarge = tooLargeNumberMessage();
    // As a number this is about 7.8e399, beyond the largest double of about 1.8e308.
    const QString digits400(400, u'7');
    const QString longName(10000, u'店');
    const auto typed = [](const QString &text) {
        // Captures the text by value, as the returned function runs long after the argument is
        // gone.
        return [text](QLineEdit *box) { type(box, text); };
    };
    const auto pasted = [](const QString &text) {
        return [text](QLineEdit *box) { paste(box, text); };
    };
    // enter and stored are functions, so nothing happens while the table is built; the loop runs
    // them case by case. In the case of 14 digits the box holds 1234567890123 when the last 4 is
    // refused, so two messages are expected: the refusal and then the success of the save.
    const struct Case {
        const char *name;
        std::function<void()> enter;
        std::function<QString()> stored;
        QString expectedStored;
        QStringList expectedMessages;
    } cases[] = {
        {"the largest income keeps a cent of expense in the net total",
         [&] {
             enterIncome("房租", "", typed("9999999999999.99"));
             enterIncome("电费", "", typed("0.01"), kExpense);
             IncomeListWindow list(main->window());
             list.onCreated();
             const Grid &grid = *list.ui()->其它收支_表格;
             // The last row holds the totals and column 3 the amounts: 9999999999999.99 - 0.01 =
             // 9999999999999.98. Doubles of this size lie about 0.002 apart, so a cent can still
             // be told.
             EXPECT_EQ(grid.CellGetValue(grid.RowGetCount() - 1, 3), "9999999999999.98");
         },
         [&] { return storedIncome(); },
         "房租|9999999999999.99|;电费|-0.01|",
         {"成功！", "成功！"}},
        {"a lone high surrogate before a character of an income item",
         [&] { enterIncome(QString(kHigh) + "孤", "", typed("5")); },
         [&] { return storedIncome(); },
         kReplacement + "孤|5|",
         {"成功！"}},
        {"a lone low surrogate in an income remark",
         [&] { enterIncome("房租", "备" + QString(kLow) + "注", typed("5")); },
         [&] { return storedIncome(); },
         "房租|5|备" + kReplacement + "注",
         {"成功！"}},
        {"a high surrogate at the end, and a sound pair that stays",
         [&] { enterIncome("😀" + QString(kHigh), "", typed("5")); },
         [&] { return storedIncome(); },
         "😀" + kReplacement + "|5|",
         {"成功！"}},
        {"a lone surrogate in a user name",
         [&] { enterUser(QString(kHigh) + "张", typed("1")); },
         [&] { return storedUsers(); },
         kReplacement + "张",
         {"用户添加成功！"}},
        {"400 digits pasted into an amount",
         [&] { enterIncome("房租", "", pasted(digits400)); },
         [&] { return storedIncome(); },
         "",
         {tooLarge, "请输入金额！"}},
        {"14 digits typed into an amount keep the first 13, told once",
         [&] { enterIncome("房租", "", typed("12345678901234")); },
         [&] { return storedIncome(); },
         "房租|1234567890123|",
         {tooLarge, "成功！"}},
        {"the largest amount keeps its cents",
         [&] { enterIncome("房租", "", typed("9999999999999.99")); },
         [&] { return storedIncome(); },
         "房租|9999999999999.99|",
         {"成功！"}},
        {"a sale whose amount goes over the bound",
         [&] {
             // 100 in stock, so that the 10 sold below are not refused for lack of stock.
             ASSERT_TRUE(shop.execute("INSERT INTO 库存 (编码, 名称, 单位, 进货量, 进货价, 销售价, "
                                      "销售量, 库存量) VALUES ('A1', '可乐', '瓶', 100, 1, 1, 0, "
                                      "100)"));
             SaleSource source;
             source.product.code = "A1";
             source.product.name = "可乐";
             source.product.unit = "瓶";
             // Read straight after the INSERT, before another one on this connection replaces it.
             source.lot = shop.lastInsertId();
             source.stockLimit = 100;
             SaleWindow window(main->stock(), source);
             window.onCreated();
             // Selected first, so that typing replaces what the box holds instead of adding to it.
             window.ui()->编辑框_销售价->selectAll();
             type(window.ui()->编辑框_销售价, "9999999999999");
             window.ui()->编辑框_销售数量->selectAll();
             // 10 x 9999999999999 = 99999999999990: each factor is accepted in its box and only
             // the product is over the bound, so the refusal comes when the sale is confirmed.
             type(window.ui()->编辑框_销售数量, "10");
             window.ConfirmSale();
         },
         [&] { return storedCounts(); },
         "1 lots, 0 sales",
         {tooLarge}},
        {"a purchase whose amount goes over the bound",
         [&] {
             // The mode is shared program state, so it is set before the window is made.
             programState().stockEntryMode = "添加";
             StockEntryWindow window(main->stock(), main->window());
             window.onCreated();
             Ui::StockEntryWindow &ui = *window.ui();
             for (QComboBox *box : {ui.类别, ui.名称, ui.单位})
                 box->setEditText("x");
             ui.编码->setText("B1");
             type(ui.进货价, "9999999999"); // the box takes 10 characters
             type(ui.销售价, "1");
             // 9999999999 x 10000 = 99999999990000, over the bound although neither number is.
             // With a price of 10 characters at most, it takes a quantity this large to get there.
             type(ui.进货量, "10000");
             window.ConfirmStockEntry();
         },
         [&] { return storedCounts(); },
         "1 lots, 0 sales",
         {tooLarge}},
        {"a NUL pasted into a new user's password",
         [&] { enterUser("李四", pasted(QString("ab") + QChar(0) + "cd")); },
         [&] { return storedUsers(); },
         "",
         {unstorablePasswordMessage()}},
        {"a NUL pasted into a changed password",
         [&] {
             PasswordWindow window(main->window());
             window.onCreated();
             // The right old password, so that the refusal can only concern the new one.
             window.ui()->编辑框1->setText("846");
             paste(window.ui()->编辑框2, QString("ab") + QChar(0) + "cd");
             paste(window.ui()->编辑框3, QString("ab") + QChar(0) + "cd");
             window.ChangePassword();
         },
         [&] {
             // Needs no WHERE: the loop has deleted the other users, so the row read is the one
             // from SetUp. 846 means that the old password still holds.
             return DecryptText(users.query("SELECT 密码 FROM 用户").text("密码"),
                                settings().passwordKey);
         },
         "846",
         {unstorablePasswordMessage()}},
        {"a 10,000-character account-set name",
         [&] {
             QComboBox list;
             // Given before the call, because the name is asked for while NewAccountSet runs.
             dialogs.answerInput(longName);
             NewAccountSet(main->window(), list);
         },
         [&] { return QString::number(QDir(folder.path()).entryList({"*.mdb"}).size()); },
         "2",
         {"套账名字太长，最多50个字！"}},
        {"a 50-character account-set name",
         [&] {
             QComboBox list;
             // Exactly the longest name allowed: no message, and the .mdb files go from 2 to 3.
             // The new file stays in the folder, so this case has to come after the one that
             // expects 2.
             dialogs.answerInput(QString(50, u'店'));
             NewAccountSet(main->window(), list);
         },
         [&] { return QString::number(QDir(folder.path()).entryList({"*.mdb"}).size()); },
         "3",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Incomes, added users and messages are cleared before each case; stock, sales and files
        // are not.
        shop.execute("DELETE FROM 收支管理");
        users.execute("DELETE FROM 用户 WHERE 用户名 <> '超级管理员'");
        dialogs.clear();
        c.enter();
        // Delivers messages still waiting in the event loop, which would otherwise be missed here
        // and turn up in the next case.
        QCoreApplication::processEvents();
        EXPECT_EQ(c.stored(), c.expectedStored);
        EXPECT_EQ(dialogs.messages(), c.expectedMessages);
        // The 10,000-character name, for example, must not be repeated in the message that refuses
        // it.
        for (const QString &text : dialogs.texts())
            EXPECT_LT(text.size(), 200) << "a message stays readable";
    }
    EXPECT_FALSE(dialogs.hasUnexpected());
}
