/*
 * Drives the login window without a real main window or real message boxes: a fake host records
 * what it is told, and scripted dialogs collect the messages. A test fills the temporary folder
 * with a user database, account sets and ini entries, opens the window, sets or types the fields,
 * and logs in by a call or by Enter. It then compares the messages, the login state and the files.
 * The folder must be filled first, because the window reads it when it is created.
 */
#include "startup/login_window.h"

#include "core/ini_file.h"
#include "db/connection.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "startup/login_counters.h"
#include "startup/login_host.h"
#include "temp_program_folder.h"
#include "ui/html_view.h"
#include "ui/scripted_dialogs.h"
#include "ui_login_window.h"
#include "users/password_cipher.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// Stands in for the main window. A status part holds its last text, while the caption grows with
// each call, so a second append would show in the comparison.
class FakeHost : public LoginHost {
public:
    void setStatusPart(int part, const QString &text) override { parts[part] = text; }
    void appendToCaption(const QString &text) override { caption += text; }
    void destroyHost() override { ++destroyed; }

    QMap<int, QString> parts;
    QString caption = QStringLiteral("Mireva免费进销存");
    int destroyed = 0;
};

struct User {
    QString name;
    QString password; // enciphered with the password key unless raw
    QString group;
    QString loginTime;
    // Stores the password as given, so that a record can hold text which is no valid cipher text.
    bool raw = false;
};

// The folder, dialogs and host are new for each test, but the program state and the settings
// outlive a test, so SetUp resets them. The folder has been made by then, since members are
// constructed before SetUp runs.
class LoginWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        reloadSettingsForTests();
    }

    // Creates the table, so it can run once per folder, and must run before open(), which fills
    // the user list. A failing ASSERT ends only this helper; the test itself goes on.
    void makeUsers(const QList<User> &users)
    {
        db::Connection db(folder.filePath("data.mdb"), db::OpenMode::CreateIfMissing);
        // With COLLATE NOCASE a plain = on 用户名 takes PU and pu as equal, so the tests with names
        // differing in case need a login that does not rest on that comparison alone.
        ASSERT_TRUE(db.executeScript("CREATE TABLE 用户 (用户名 TEXT COLLATE NOCASE, 密码 TEXT, "
                                     "用户组 TEXT, 登录时间 DATETIME);"));
        for (const User &u : users) {
            const QString stored = u.raw ? u.password : EncryptText(u.password, "vomter587$%&");
            ASSERT_TRUE(db.execute("INSERT INTO 用户 VALUES (?, ?, ?, ?)",
                                   {u.name, stored, u.group, u.loginTime}));
        }
    }

    // Calls onCreated() by hand and runs no event loop, so the login timer is still waiting when
    // the test gets the window.
    std::unique_ptr<LoginWindow> open()
    {
        auto window = std::make_unique<LoginWindow>(&host);
        window->onCreated();
        return window;
    }

    // An account set that is not listed makes findText give -1, which leaves none selected. The
    // user name is set as text and need not be in the list.
    static void choose(LoginWindow &w, const QString &accountSet, const QString &user,
                       const QString &password)
    {
        w.ui()->组合框_套账->setCurrentIndex(w.ui()->组合框_套账->findText(accountSet));
        w.ui()->组合框_用户名->setCurrentText(user);
        w.ui()->编辑框_密码->setText(password);
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    // Holds a reference to dialogs, so it must be declared after it; it is then also destroyed
    // first.
    ScopedDialogs scoped{dialogs};
    FakeHost host;
};

// 小王 comes second here but has the later login time, so the order in the user list shows whether
// it was sorted.
const QList<User> kShopUsers = {
    {"超级管理员", "846", "管理员", "2011-05-01 09:00:00"},
    {"小王", "123", "普通用户", "2011-06-01 09:00:00"},
};

} // namespace

TEST_F(LoginWindowTest, ChecksRunInOrderAndKeepTheWindowOpen)
{
    makeUsers(kShopUsers);
    auto w = open();
    w->ui()->组合框_用户名->setCurrentText("");
    w->ui()->编辑框_密码->clear();
    // The account set, user name and password are all missing, yet one message comes: the first
    // failed check ends the attempt.
    w->login();
    EXPECT_EQ(dialogs.messages(), QStringList({"请选择一个套账！"}));

    // The account sets are listed when the window is created: reopen with one.
    folder.writeFile("店.mdb", "");
    w.reset();
    dialogs.clear();
    w = open();
    choose(*w, "店.mdb", "", "");
    w->login();
    choose(*w, "店.mdb", "小王", "");
    w->login();
    choose(*w, "店.mdb", "小李", "1");
    w->login();
    choose(*w, "店.mdb", "小王", "846");
    w->login();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"请选择用户名！", "请输入密码！", "用户名不存在！", "密码不对！"}));
    EXPECT_EQ(loginState().loggedIn, 0);
    // The account set is recorded before the password check and stays after a failure.
    EXPECT_EQ(loginState().accountSetName, "店.mdb");
    EXPECT_EQ(loginState().accountSetPath, folder.filePath("店.mdb"));
}

TEST_F(LoginWindowTest, SuccessfulLoginRecordsStateCountersAndTitle)
{
    makeUsers(kShopUsers);
    folder.writeFile("2011年[测试].mdb", "");
    writeCounter(folder.filePath("config.ini"), "b1", 7, "QJTV");
    auto w = open();
    EXPECT_EQ(w->ui()->编辑框_密码->text(), "846") << "initial password pre-filled";
    EXPECT_EQ(w->ui()->标签5->text(), "初始密码：846");
    w->ui()->日期框_操作日期->setDate(QDate(2011, 7, 15));
    choose(*w, "2011年[测试].mdb", "超级管理员", "846");
    // A second of margin on both sides allows for a login time stored in whole seconds:
    // 09:00:00.700 kept as 09:00:00 would otherwise lie before the start.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    w->login();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    EXPECT_TRUE(dialogs.messages().isEmpty());
    const LoginState &s = loginState();
    EXPECT_EQ(s.loggedIn, 1);
    EXPECT_EQ(s.userName, "超级管理员");
    EXPECT_EQ(s.userGroup, "管理员");
    EXPECT_EQ(s.operationDate, QDate(2011, 7, 15));
    EXPECT_EQ(host.parts[0], "操作员：超级管理员[管理员]");
    EXPECT_EQ(host.parts[1], "操作日期：2011-07-15");
    EXPECT_EQ(host.caption, "Mireva免费进销存v3.01 [2011年[测试].mdb]");
    EXPECT_EQ(w->result(), QDialog::Accepted);

    const QString ini = folder.filePath("config.ini");
    EXPECT_EQ(readIniEntry(ini, "数据库", "文件名"), "2011年[测试].mdb");
    EXPECT_EQ(readCounter(ini, "b1", "QJTV"), 8);
    EXPECT_EQ(s.loginCounter, 7) << "the counter in memory stays";

    db::Connection db(folder.filePath("data.mdb"));
    auto rs = db.query("SELECT 登录时间 FROM 用户 WHERE 用户名 = '超级管理员'");
    EXPECT_GE(rs.dateTime(0), before) << "the login time is now";
    EXPECT_LE(rs.dateTime(0), after);

    w.reset();
    EXPECT_EQ(host.destroyed, 0) << "a logged-in close leaves the main window";
}

TEST_F(LoginWindowTest, UsersAreListedLatestLoginFirstAndTheAccountSetIsRemembered)
{
    makeUsers(kShopUsers);
    folder.writeFile("a.mdb", "");
    folder.writeFile("b.mdb", "");
    writeIniEntry(folder.filePath("config.ini"), "数据库", "文件名", "b.mdb");
    auto w = open();
    EXPECT_EQ(w->ui()->组合框_用户名->itemText(0), "小王");
    EXPECT_EQ(w->ui()->组合框_用户名->itemText(1), "超级管理员");
    EXPECT_EQ(w->ui()->组合框_套账->currentText(), "b.mdb");
}

namespace {

// Gives the widget the keyboard focus the way a click would, and takes it from the widget
// that had it (offscreen windows need not be active for this).
void moveFocus(QWidget *from, QWidget *to)
{
    if (from) {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(from, &out);
    }
    to->setFocus(Qt::MouseFocusReason);
    // setFocus() sends no event while the window is inactive, so the event is sent by hand. In an
    // active window the widget may get it twice.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(to, &in);
}

} // namespace

// The user name box keeps exactly what was typed: no completion, no case folding on leaving it,
// no new items on Enter, and nobody is preselected when the remembered account set is found.
TEST_F(LoginWindowTest, UserNameIsTakenExactlyAsTypedInTheBox)
{
    struct Case {
        const char *name;
        QString typed;
        bool enterInBox;
        QString password;
        QString expectedMessage; // "" for a login
        QString expectedUser;
        QString expectedGroup;
    };
    const QList<Case> cases = {
        {"lower case name of two differing in case", "pu", false, "777", "", "pu", "普通用户"},
        {"upper case name of two differing in case", "PU", false, "777", "", "PU", "管理员"},
        {"prefix is not completed", "p", false, "777", "用户名不存在！", "", ""},
        {"prefix with Enter in the box", "P", true, "777", "用户名不存在！", "", ""},
        {"name in other case than any user", "Pu", true, "777", "用户名不存在！", "", ""},
    };
    // PU and pu share a password, so the group in the login state is what shows which record was
    // taken.
    makeUsers({{"PU", "777", "管理员", "2011-01-03 00:00:00"},
               {"pu", "777", "普通用户", "2011-01-02 00:00:00"},
               {"超级管理员", "846", "管理员", "2011-01-01 00:00:00"}});
    folder.writeFile("a.mdb", "");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        dialogs.clear();
        auto w = open();
        w->show();
        QComboBox *box = w->ui()->组合框_用户名;
        QLineEdit *password = w->ui()->编辑框_密码;
        // The folder is shared by the cases, and a login writes the account set's name to
        // config.ini. The first case therefore opens with none selected and later ones with a.mdb;
        // choosing the single entry puts them on the same footing.
        w->ui()->组合框_套账->setCurrentIndex(0);
        moveFocus(nullptr, box);
        // On a first start the box already shows 超级管理员, which would mix with the typed name.
        box->clearEditText();
        QTest::keyClicks(box, c.typed);
        if (c.enterInBox)
            QTest::keyClick(box, Qt::Key_Return);
        moveFocus(box, password);
        EXPECT_EQ(box->currentText(), c.typed);
        EXPECT_EQ(box->count(), 3) << "the list holds the users only";
        // The box opens with the initial password 846, and the typed 777 would be added to it.
        password->clear();
        QTest::keyClicks(password, c.password);
        QTest::keyClick(password, Qt::Key_Return);
        EXPECT_EQ(dialogs.messages(),
                  c.expectedMessage.isEmpty() ? QStringList() : QStringList{c.expectedMessage});
        EXPECT_EQ(loginState().userName, c.expectedUser);
        EXPECT_EQ(loginState().userGroup, c.expectedGroup);
    }
}

TEST_F(LoginWindowTest, RememberedAccountSetPreselectsNoUser)
{
    makeUsers(kShopUsers);
    folder.writeFile("a.mdb", "");
    writeIniEntry(folder.filePath("config.ini"), "数据库", "文件名", "a.mdb");
    auto w = open();
    EXPECT_EQ(w->ui()->组合框_套账->currentText(), "a.mdb");
    // Differs from a first start, where no account set is remembered and the box shows 超级管理员.
    EXPECT_EQ(w->ui()->组合框_用户名->currentIndex(), -1);
    EXPECT_EQ(w->ui()->组合框_用户名->currentText(), "");
    EXPECT_EQ(w->ui()->组合框_用户名->count(), 2);
    QTest::keyClick(w->ui()->编辑框_密码, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList({"请选择用户名！"}))
        << "a bare Enter with the initial password logs nobody in";
    EXPECT_EQ(loginState().loggedIn, 0);
}

TEST_F(LoginWindowTest, FirstStartSelectsNoAccountSetAndReadsZeroCounters)
{
    makeUsers(kShopUsers);
    folder.writeFile("a.mdb", "");
    auto w = open();
    EXPECT_EQ(w->ui()->组合框_套账->currentIndex(), -1);
    EXPECT_EQ(w->ui()->组合框_套账->count(), 1) << "data.mdb is not an account set";
    EXPECT_EQ(loginState().loginCounter, 0);
    EXPECT_EQ(loginState().webViewCounter, 0);
    EXPECT_EQ(w->ui()->组合框_用户名->currentText(), "超级管理员");
}

TEST_F(LoginWindowTest, NamesDifferingInCaseAreDifferentUsers)
{
    // Boss comes first both by insertion and by login time, so a match blind to case would meet
    // password 111 and refuse 222.
    makeUsers({{"Boss", "111", "管理员", "2011-01-02 00:00:00"},
               {"boss", "222", "普通用户", "2011-01-01 00:00:00"}});
    folder.writeFile("a.mdb", "");
    auto w = open();
    choose(*w, "a.mdb", "boss", "222");
    w->login();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(",").toStdString();
    EXPECT_EQ(loginState().userName, "boss");
    EXPECT_EQ(loginState().userGroup, "普通用户");
}

TEST_F(LoginWindowTest, FirstMatchingRecordDecidesAndBadCipherNeverMatches)
{
    // The second 张三 record would fit 846 but is not tried. For 李四 the typed text equals the stored
    // text to the letter and is still refused, since what is stored has to decipher first.
    makeUsers({{"张三", "wrong", "管理员", "2011-02-01 00:00:00"},
               {"张三", "846", "管理员", "2011-01-01 00:00:00"},
               {"李四", "12!garbage!1?", "管理员", "2011-01-01 00:00:00", true},
               {"王五", "Pass", "管理员", "2011-01-01 00:00:00"}});
    folder.writeFile("a.mdb", "");
    auto w = open();
    choose(*w, "a.mdb", "张三", "846");
    w->login();
    choose(*w, "a.mdb", "李四", "12!garbage!1?");
    w->login();
    choose(*w, "a.mdb", "王五", "pass"); // the password is compared exactly, letter case too
    w->login();
    EXPECT_EQ(dialogs.messages(), QStringList({"密码不对！", "密码不对！", "密码不对！"}));
    EXPECT_EQ(loginState().loggedIn, 0);
}

TEST_F(LoginWindowTest, MissingUserDatabaseListsNobodyAndCreatesNothing)
{
    folder.writeFile("a.mdb", "");
    auto w = open();
    EXPECT_EQ(w->ui()->组合框_用户名->count(), 0);
    choose(*w, "a.mdb", "超级管理员", "846");
    w->login();
    EXPECT_EQ(dialogs.messages(), QStringList({"用户名不存在！"}));
    EXPECT_FALSE(QFile::exists(folder.filePath("data.mdb")));
}

TEST_F(LoginWindowTest, TimerEnablesLoginOnceAndEnterWorksBeforeIt)
{
    makeUsers(kShopUsers);
    folder.writeFile("a.mdb", "");
    auto w = open();
    EXPECT_FALSE(w->ui()->按钮_登录->isEnabled());
    EXPECT_TRUE(w->loginTimer().isActive());
    EXPECT_EQ(w->loginTimer().interval(), 2000);

    choose(*w, "a.mdb", "超级管理员", "846");
    QTest::keyClick(w->ui()->编辑框_密码, Qt::Key_Return);
    EXPECT_EQ(loginState().loggedIn, 1) << "Enter logs in while the button is disabled";

    // The tick is called directly, which saves waiting the 2000 ms.
    w->loginTimerTick();
    EXPECT_FALSE(w->loginTimer().isActive());
    EXPECT_TRUE(w->ui()->按钮_登录->isEnabled());
    EXPECT_EQ(w->ui()->状态条1->currentMessage(), "请登录！");
    EXPECT_EQ(w->ui()->超文本浏览框1->address(), settings().loginPageUrl)
        << "long past the 90 days the page is fetched";
}

TEST_F(LoginWindowTest, TimerShowsTheWebViewWhetherOrNotThePageArrives)
{
    makeUsers(kShopUsers);
    writeCounter(folder.filePath("config.ini"), "b1", 31, "QJTV");
    auto w = open();
    HtmlView *view = w->ui()->超文本浏览框1;
    // isHidden() reads the view's own flag. isVisible() would be false throughout, as the window
    // itself is not shown in this test.
    EXPECT_TRUE(view->isHidden()) << "hidden until the timer";
    w->loginTimerTick();
    EXPECT_FALSE(view->isHidden());
    emit view->loadFinished(false);
    EXPECT_FALSE(view->isHidden()) << "a page that cannot be fetched leaves the view shown";
}

TEST_F(LoginWindowTest, WebViewCounterGrowsByOnePerRun)
{
    makeUsers(kShopUsers);
    writeCounter(folder.filePath("config.ini"), "b2", 4, "QJTVK");
    auto w = open();
    // Two events in one run take the counter from 4 to 5, not to 6.
    w->webViewEvent();
    w->webViewEvent();
    EXPECT_EQ(readCounter(folder.filePath("config.ini"), "b2", "QJTVK"), 5);
}

TEST_F(LoginWindowTest, ClosingWithoutLoginEndsTheProgram)
{
    makeUsers(kShopUsers);
    auto *w = new LoginWindow(&host);
    // Queued before loadModal() blocks, the click runs inside its event loop. With w as the
    // context object, the call is dropped if the window is destroyed earlier.
    QTimer::singleShot(0, w, [w] { w->ui()->按钮_退出->click(); });
    loadModal(w, nullptr);
    EXPECT_EQ(host.destroyed, 1);
    EXPECT_EQ(loginState().loggedIn, 0);
}
