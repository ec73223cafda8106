/*
 * Works the user window's add and edit pages through their widgets and checks three things after
 * each action: the message shown, the rows in the users table and the window's own lists. The
 * fixture fills the table before open() loads it, so rows added later appear only after a refresh.
 * Edit actions need a picked user first, which pick() supplies. Further tests cover another copy
 * deleting a user, writes the database refuses, and a login with a reset password.
 */
#include "users_fixture.h"

#include "accounts/account_set_files.h"
#include "core/ini_file.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "startup/login_window.h"
#include "test_program.h"
#include "ui/modal_driver.h"
#include "ui_login_window.h"
#include "ui_user_window.h"
#include "users/user_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace mireva;

namespace {

// The group names as the table stores them. In both group boxes this one has index 0 and the next
// has index 1.
const QString kOrdinary = QStringLiteral("普通用户");
const QString kAdmin = QStringLiteral("管理员");

// The users are added out of login order, so a list in insertion order would differ from the
// expected one: 超级管理员 goes in first but has the latest login.
class UserWindowTest : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        addUser("超级管理员", "846", kAdmin, "2012-05-01 08:00:00");
        addUser("admin", "a1", kOrdinary, "2012-01-01 08:00:00");
        addUser("李四", "l4", kOrdinary, "2012-03-01 08:00:00");
    }

    // The window is loaded but not shown. Tests that need focus, typed keys or real item positions
    // show it themselves.
    std::unique_ptr<UserWindow> open()
    {
        auto window = std::make_unique<UserWindow>();
        window->onCreated();
        return window;
    }

    // Gives the lines from top to bottom, so comparing the result checks the order as well as the
    // content.
    static QStringList lines(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Picks a user as a double-click on its line does.
    static void pick(UserWindow &w, const QString &name)
    {
        QListWidget *list = w.ui()->列表框1;
        // The exact match matters where "admin" and "Admin" are both listed.
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        // A failure leaves only this helper and not the calling test, which goes on with nothing
        // newly picked.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
        // PickUser gets no argument and works from the current line, so that line has to be set
        // first.
        w.PickUser();
    }
};

} // namespace

// The expected order follows the login dates: January for admin, March for 李四, May for 超级管理员. The
// second list holds the groups line by line in the same order.
TEST_F(UserWindowTest, ListsTheUsersByLastLoginWithTheirGroups)
{
    auto w = open();
    Ui::UserWindow &ui = *w->ui();
    EXPECT_EQ(w->windowTitle(), "用户管理");
    EXPECT_EQ(w->size(), QSize(364, 247));
    EXPECT_EQ(ui.选择夹1->tabText(0), " 添加用户 ");
    EXPECT_EQ(ui.选择夹1->tabText(1), " 编辑用户 ");
    EXPECT_EQ(ui.组合框_用户组1->currentIndex(), -1);
    EXPECT_EQ(lines(ui.列表框1), (QStringList{"admin", "李四", "超级管理员"}));
    EXPECT_EQ(lines(ui.列表框2), (QStringList{kOrdinary, kOrdinary, kAdmin}));
    // The third line carries the number 3, although its user was inserted first.
    EXPECT_EQ(ui.列表框1->item(2)->data(Qt::UserRole).toInt(), 3);
    // The group list is filled but hidden. isVisibleTo can tell this before the window itself is
    // shown.
    EXPECT_FALSE(ui.列表框2->isVisibleTo(w.get()));

    // A real double-click picks.
    w->show();
    // Places inside the tab control, page headers included.
    EXPECT_EQ(ui.按钮3->mapTo(ui.选择夹1, QPoint(0, 0)), QPoint(136, 168));
    EXPECT_EQ(ui.列表框1->mapTo(ui.选择夹1, QPoint(0, 0)), QPoint(8, 32));
    // The list sits on the second page, which must be in front to take the mouse.
    ui.选择夹1->setCurrentIndex(1);
    const QRect line = ui.列表框1->visualItemRect(ui.列表框1->item(2));
    // Mouse events of a list go to its viewport, and visualItemRect gives its place in the same
    // coordinates.
    QTest::mouseClick(ui.列表框1->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(ui.列表框1->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(ui.编辑框4->text(), "超级管理员");
    EXPECT_EQ(ui.组合框_用户组2->currentText(), kAdmin);
    // Going from an administrator to an ordinary user shows that each pick sets the group box
    // anew.
    pick(*w, "李四");
    EXPECT_EQ(ui.组合框_用户组2->currentText(), kOrdinary);
}

// The order of the checks is name, group, duplicate, empty password, repeat. Each refusal must
// leave the table and the inputs as they were. Only after all refusals does one valid entry go
// through, in the same window.
TEST_F(UserWindowTest, AddingChecksEachInputInTurn)
{
    struct Case {
        const char *label;
        QString name, password, repeat;
        // Index in the group box: 0 ordinary, 1 administrator, -1 nothing chosen.
        int group;
        QString message;
    };
    const Case cases[] = {
        {"no name", "", "p", "p", 0, "用户名不能为空！"},
        {"no group", "王五", "p", "p", -1, "请选择用户组！"},
        {"same name", "李四", "p", "p", 0, "该用户已存在！"},
        {"same name in other letter case", "ADMIN", "p", "p", 1, "该用户已存在！"},
        {"empty password", "王五", "", "", 0, "密码不能为空！"},
        {"repeat differs", "王五", "abc", "abd", 0, "两次输入的新密码不相同！"},
        // Two inputs wrong at once: the earlier check speaks.
        {"no name, no group", "", "p", "p", -1, "用户名不能为空！"},
        {"no group, same name", "李四", "p", "p", -1, "请选择用户组！"},
        {"same name, empty password", "李四", "", "", 0, "该用户已存在！"},
        {"empty password, repeat differs", "王五", "", "x", 0, "密码不能为空！"},
    };
    // One window serves all the cases, so each row sets all four inputs and leaves nothing over
    // from the row before.
    auto w = open();
    Ui::UserWindow &ui = *w->ui();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.clear();
        ui.编辑框5->setText(c.name);
        ui.编辑框6->setText(c.password);
        ui.编辑框7->setText(c.repeat);
        ui.组合框_用户组1->setCurrentIndex(c.group);
        QTest::mouseClick(ui.按钮3, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        // The three users of SetUp.
        EXPECT_EQ(users().size(), 3) << "nothing added";
        EXPECT_EQ(ui.编辑框5->text(), c.name) << "the inputs stay";
    }

    dialogs.clear();
    ui.编辑框5->setText("王五");
    ui.编辑框6->setText("w5");
    ui.编辑框7->setText("w5");
    ui.组合框_用户组1->setCurrentIndex(1);
    QTest::mouseClick(ui.按钮3, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"用户添加成功！"});
    // users() sorts by login time, so the new row comes last only if it was given a time later
    // than those of 2012.
    EXPECT_EQ(users().last(), "王五/管理员") << "the newest login time is last";
    EXPECT_EQ(passwordsOf("王五"), QStringList{"w5"});
    EXPECT_EQ(lines(ui.列表框1).last(), "王五");
    // A successful add empties the boxes, whereas a refusal keeps what was typed.
    EXPECT_TRUE(ui.编辑框5->text().isEmpty());
    EXPECT_TRUE(ui.编辑框6->text().isEmpty());
    EXPECT_TRUE(ui.编辑框7->text().isEmpty());
}

// The ten-character limit holds for the name as well, but only the two password boxes hide their
// text.
TEST_F(UserWindowTest, InputsHoldTenCharactersAndMaskPasswords)
{
    auto w = open();
    w->show();
    Ui::UserWindow &ui = *w->ui();
    for (QLineEdit *box : {ui.编辑框5, ui.编辑框6, ui.编辑框7}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        QTest::keyClicks(box, "abcdefghijkl");
        EXPECT_EQ(box->text(), "abcdefghij");
    }
    EXPECT_EQ(ui.编辑框5->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(ui.编辑框6->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ui.编辑框7->echoMode(), QLineEdit::Password);
}

TEST_F(UserWindowTest, TypingStartsInTheUserNameAndTabsThroughTheAddPage)
{
    auto w = open();
    w->show();
    w->activateWindow();
    // Without an active window there is no focus widget, and the key presses below would have no
    // target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    Ui::UserWindow &ui = *w->ui();
    EXPECT_EQ(QApplication::focusWidget(), ui.编辑框5);
    QWidget *const chain[] = {ui.编辑框6, ui.编辑框7, ui.组合框_用户组1, ui.按钮3};
    for (QWidget *next : chain) {
        // The key goes to whichever widget has the focus now, so each step starts where the one
        // before ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

// The three buttons of the edit page are 按钮5 for the group, 按钮8 for the password reset and 按钮6 for
// deletion. Each is tried with no user, with a picked user and with a name that is gone, and
// "admin" must stay untouched while "Admin" changes.
TEST_F(UserWindowTest, ChangesNeedAPickedUserAndActOnTheExactName)
{
    // A second row whose name differs from "admin" in letter case only.
    addUser("Admin", "A2", kAdmin, "2012-02-01 08:00:00");
    // Opened after the extra row is stored, so that "Admin" is in the list to be picked.
    auto w = open();
    Ui::UserWindow &ui = *w->ui();

    ui.组合框_用户组2->setCurrentIndex(-1); // no group either: the pick is checked first
    for (QPushButton *button : {ui.按钮5, ui.按钮6, ui.按钮8}) {
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{"请双击列表选择一个用户！"});
    }
    ui.编辑框4->setText("Admin");
    // The name is set directly above and not through a pick, which would also choose a group and
    // hide the message wanted here.
    ui.组合框_用户组2->setCurrentIndex(-1);
    dialogs.clear();
    QTest::mouseClick(ui.按钮5, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"请用户组！"});

    pick(*w, "Admin");
    ui.组合框_用户组2->setCurrentIndex(0);
    dialogs.clear();
    QTest::mouseClick(ui.按钮5, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"权限修改成功！"});
    // Only the second row has changed, from administrator to ordinary user. Its February login
    // keeps it between admin and 李四.
    EXPECT_EQ(users(), (QStringList{"admin/普通用户", "Admin/普通用户", "李四/普通用户",
                                    "超级管理员/管理员"}));
    EXPECT_EQ(ui.编辑框4->text(), "Admin") << "the pick stays";

    dialogs.clear();
    QTest::mouseClick(ui.按钮8, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"密码已重置为‘zx906’，请尽快登录修改！"});
    // This is the reset password in force when config.ini names none.
    EXPECT_EQ(passwordsOf("Admin"), QStringList{"zx906"});
    EXPECT_EQ(passwordsOf("admin"), QStringList{"a1"}) << "letter case counts";

    dialogs.clear();
    // Deletion comes last because the group change and the reset need the row. It also empties the
    // name box, so no pick is left over.
    QTest::mouseClick(ui.按钮6, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"用户删除成功！"});
    EXPECT_EQ(users(), (QStringList{"admin/普通用户", "李四/普通用户", "超级管理员/管理员"}));
    EXPECT_TRUE(ui.编辑框4->text().isEmpty());
    EXPECT_EQ(lines(ui.列表框1), (QStringList{"admin", "李四", "超级管理员"}));

    // A name that is no longer there: said, not silently skipped.
    ui.编辑框4->setText("Admin");
    for (QPushButton *button : {ui.按钮5, ui.按钮6, ui.按钮8}) {
        dialogs.clear();
        // A chosen group keeps 按钮5 from stopping at the missing-group message.
        ui.组合框_用户组2->setCurrentIndex(1);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{"该用户不存在！"});
    }
    EXPECT_EQ(users().size(), 3);
}

// The test's own database connection plays the other copy: it removes the row behind the window's
// back, between the pick and the click.
TEST_F(UserWindowTest, AUserDeletedByAnotherCopyIsSaidGoneAndLeavesTheList)
{
    auto w = open();
    Ui::UserWindow &ui = *w->ui();
    QPushButton *const buttons[] = {ui.按钮5, ui.按钮6, ui.按钮8};
    for (QPushButton *button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        // Added again in each round, because the row is deleted below. Its April login puts it
        // between 李四 and 超级管理员.
        addUser("王五", "w5", kOrdinary, "2012-04-01 08:00:00");
        ui.按钮7->click(); // the list as it is now
        pick(*w, "王五");
        // The other running copy deletes the user meanwhile.
        ASSERT_TRUE(db.execute("DELETE FROM 用户 WHERE 用户名 = '王五'"));
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{"该用户不存在！"});
        // The failed action reloads the list without any refresh by the user. The hidden group
        // list must shrink with it, as the two are matched line by line.
        EXPECT_EQ(lines(ui.列表框1), (QStringList{"admin", "李四", "超级管理员"}));
        EXPECT_EQ(ui.列表框2->count(), 3);
    }
}

// A refused add has just looked up 超级管理员. The edits that follow must find their own rows and not
// depend on where that lookup ended.
TEST_F(UserWindowTest, ARefusedDuplicateLeavesTheOtherUsersWithinReach)
{
    auto w = open();
    Ui::UserWindow &ui = *w->ui();
    ui.编辑框5->setText("超级管理员");
    ui.编辑框6->setText("x");
    ui.编辑框7->setText("x");
    ui.组合框_用户组1->setCurrentIndex(0);
    QTest::mouseClick(ui.按钮3, Qt::LeftButton);
    // The rest proves something only if the duplicate check really ran and refused.
    ASSERT_EQ(dialogs.messages(), QStringList{"该用户已存在！"});

    // The users other than the one the check found are changed as well.
    pick(*w, "李四");
    dialogs.clear();
    QTest::mouseClick(ui.按钮8, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"密码已重置为‘zx906’，请尽快登录修改！"});
    EXPECT_EQ(passwordsOf("李四"), QStringList{"zx906"});
    pick(*w, "admin");
    dialogs.clear();
    QTest::mouseClick(ui.按钮6, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"用户删除成功！"});
    EXPECT_EQ(users(), (QStringList{"李四/普通用户", "超级管理员/管理员"}));
}

TEST_F(UserWindowTest, AResetUserLogsInWithTheResetPasswordOfTheSettings)
{
    ASSERT_TRUE(writeIniEntry(folder.filePath("config.ini"), "设置", "重置密码", "Qz7!k"));
    // The changed file takes effect only when the settings are read again.
    reloadSettingsForTests();
    // The login window needs an account set to choose, so one is created in the program folder.
    ASSERT_TRUE(writeAccountSetFromTemplate(folder.filePath("店.mdb")));
    {
        // In a block of its own, so the user window is gone before the program state is reset and
        // the login begins.
        auto w = open();
        pick(*w, "李四");
        QTest::mouseClick(w->ui()->按钮8, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{"密码已重置为‘Qz7!k’，请尽快登录修改！"});
    }
    // Drops the login made by the fixture. Otherwise loggedIn would already be 1, and the check
    // after the refused password would fail.
    resetProgramState();
    // The old password goes first and must be refused, which shows that the reset replaced it. The
    // new one then logs in.
    for (const QString password : {"l4", "Qz7!k"}) {
        dialogs.clear();
        LoginWindow login(nullptr);
        login.onCreated();
        // The account set can be looked up only after onCreated has filled the box.
        login.ui()->组合框_套账->setCurrentIndex(login.ui()->组合框_套账->findText("店.mdb"));
        login.ui()->组合框_用户名->setCurrentText("李四");
        login.ui()->编辑框_密码->setText(password);
        // Called directly, so the test does not wait for the timer.
        login.loginTimerTick();
        QTest::mouseClick(login.ui()->按钮_登录, Qt::LeftButton);
        if (password == "l4") {
            EXPECT_EQ(dialogs.messages(), QStringList{"密码不对！"});
            EXPECT_EQ(loginState().loggedIn, 0);
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(',').toStdString();
            EXPECT_EQ(loginState().loggedIn, 1);
            EXPECT_EQ(loginState().userName, "李四");
        }
    }
}

// The fixture is logged in as 超级管理员, the very user deleted here. The row goes, but the running
// session keeps its name and its login.
TEST_F(UserWindowTest, DeletingTheLoggedInUserLeavesTheLoginStateAlone)
{
    auto w = open();
    pick(*w, "超级管理员");
    QTest::mouseClick(w->ui()->按钮6, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"用户删除成功！"});
    EXPECT_EQ(users(), (QStringList{"admin/普通用户", "李四/普通用户"}));
    EXPECT_EQ(loginState().userName, "超级管理员");
    EXPECT_EQ(loginState().loggedIn, 1);
}

TEST_F(UserWindowTest, AFailedWriteSaysSoAndChangesNothing)
{
    // The triggers abort each insert, update and delete on the table, while reading still works.
    // The window can therefore load and pick as usual and fails only when it writes.
    ASSERT_TRUE(db.executeScript(
        "CREATE TRIGGER 只读 BEFORE DELETE ON 用户 BEGIN SELECT RAISE(ABORT, 'locked'); END;"
        "CREATE TRIGGER 只读2 BEFORE UPDATE ON 用户 BEGIN SELECT RAISE(ABORT, 'locked'); END;"
        "CREATE TRIGGER 只读3 BEFORE INSERT ON 用户 BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    auto w = open();
    Ui::UserWindow &ui = *w->ui();
    pick(*w, "李四");
    // A group other than the one 李四 has, so a write that slipped through would show in users().
    ui.组合框_用户组2->setCurrentIndex(1);
    const std::pair<QPushButton *, QString> actions[] = {
        {ui.按钮5, "权限修改失败！"}, {ui.按钮6, "用户删除失败！"}, {ui.按钮8, "密码重置失败！"}};
    for (const auto &[button, message] : actions) {
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{message});
    }
    // A valid new user, so the add gets past all the input checks and reaches the failing insert.
    ui.编辑框5->setText("王五");
    ui.编辑框6->setText("w");
    ui.编辑框7->setText("w");
    ui.组合框_用户组1->setCurrentIndex(0);
    dialogs.clear();
    QTest::mouseClick(ui.按钮3, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"用户添加失败！"});
    EXPECT_EQ(users(), (QStringList{"admin/普通用户", "李四/普通用户", "超级管理员/管理员"}));
    EXPECT_EQ(passwordsOf("李四"), QStringList{"l4"});
}

TEST_F(UserWindowTest, TheNavigationOpensItOverTheMainWindow)
{
    test::TestProgram program;
    QWidget &main = *program.window();
    QStringList listed;
    // Must be in place before the window opens, since the opening call waits until the modal
    // window is closed, which happens at the end of this function.
    actOnNextModal([&](QWidget *modal) {
        EXPECT_EQ(modal->parentWidget(), &main);
        // The lines are copied out because the window may no longer exist once the call returns.
        listed = lines(modal->findChild<QListWidget *>("列表框1"));
        modal->close();
    });
    OpenUserWindow(program.frame());
    EXPECT_EQ(listed, (QStringList{"admin", "李四", "超级管理员"}));
}
