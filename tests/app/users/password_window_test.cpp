/*
 * Drives the password window through its own boxes and buttons, then checks the messages caught by
 * the scripted dialogs and the passwords deciphered from the users table. The login name is set
 * before a window is made, because the window works on the logged-in user. Most tests go through
 * open(), which types the three texts and hands back a guarded pointer, as a successful change
 * closes the window and lets it delete itself.
 */
#include "users_fixture.h"

#include "program/program_state.h"
#include "test_program.h"
#include "ui/modal_driver.h"
#include "ui_password_window.h"
#include "users/password_window.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace mireva;

namespace {

// "Boss" and "boss" differ in letter case only and have different passwords, so a lookup that
// ignores case would show up as a wrong match or a change to the wrong row.
class PasswordWindowTest : public UsersTest {
protected:
    void SetUp() override
    {
        // Must come first: it opens the database that addUser writes to, and it logs in 超级管理员,
        // which the last line here replaces.
        UsersTest::SetUp();
        addUser("Boss", "x", "管理员", "2012-01-01 08:00:00");
        addUser("超级管理员", "846", "管理员", "2012-05-01 08:00:00");
        addUser("boss", "old", "普通用户", "2012-06-01 08:00:00");
        loginState().userName = QStringLiteral("boss");
    }

    // A shown window whose three boxes get the texts typed into them.
    QPointer<PasswordWindow> open(const QString &oldPassword, const QString &newPassword,
                                  const QString &repeat)
    {
        // The pointer turns null once the window deletes itself, so a later delete of it is
        // harmless whether or not the window closed.
        QPointer<PasswordWindow> w = new PasswordWindow;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->onCreated();
        w->show();
        const std::pair<QLineEdit *, QString> boxes[] = {{w->ui()->编辑框1, oldPassword},
                                                         {w->ui()->编辑框2, newPassword},
                                                         {w->ui()->编辑框3, repeat}};
        for (const auto &[box, text] : boxes) {
            // The text arrives key by key, as from a user, so the box's length limit applies while
            // typing.
            box->setFocus();
            QTest::keyClicks(box, text);
        }
        return w;
    }
};

} // namespace

// The checks run in a fixed order: empty boxes, then the two new passwords against each other,
// then the old password. The rows with two faults at once pin this: an empty old password hides
// the differing new ones, and these hide a wrong old password.
TEST_F(PasswordWindowTest, RefusalsLeaveThePasswordAndTheWindow)
{
    struct Case {
        const char *label;
        QString oldPassword, newPassword, repeat;
        QString message;
    };
    const Case cases[] = {
        {"no old password", "", "new1", "new1", "密码不能为空！"},
        {"no new password", "old", "", "new1", "密码不能为空！"},
        {"no repetition", "old", "new1", "", "密码不能为空！"},
        {"two different new ones", "old", "new1", "new2", "两次输入的新密码不相同！"},
        {"no old password and two different new ones", "", "new1", "new2", "密码不能为空！"},
        {"a wrong old password and two different new ones", "Old", "new1", "new2",
         "两次输入的新密码不相同！"},
        {"wrong old password", "Old", "new1", "new1", "原密码不对！"},
        {"another user's password", "x", "new1", "new1", "原密码不对！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.clear();
        QPointer<PasswordWindow> w = open(c.oldPassword, c.newPassword, c.repeat);
        EXPECT_EQ(w->ui()->编辑框8->text(), "boss");
        QTest::mouseClick(w->ui()->按钮1, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        // A window that had closed would be null here, and the lines below would dereference it.
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->ui()->编辑框2->text(), c.newPassword) << "the typed texts stay";
        delete w;
    }
    // Read once after all the cases, so a write by an earlier refusal would show as well.
    EXPECT_EQ(passwordsOf("boss"), QStringList{"old"});
}

TEST_F(PasswordWindowTest, AChangeStoresTheNewPasswordOfTheExactUserAndCloses)
{
    QPointer<PasswordWindow> w = open("old", "new1", "new1");
    EXPECT_EQ(w->size(), QSize(317, 204));
    EXPECT_EQ(w->windowTitle(), "修改密码");
    EXPECT_FALSE(w->ui()->编辑框8->isEnabled());
    // The raw column, still enciphered. COLLATE BINARY makes the match exact, so the row of "Boss"
    // is not taken.
    const QString before =
        db.query("SELECT 密码 FROM 用户 WHERE 用户名 = 'boss' COLLATE BINARY").text(0);
    QTest::mouseClick(w->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"密码修改成功！"});
    // Deletion on close is deferred to the event loop, so the window may be gone or just hidden by
    // now. The next check accepts both.
    QCoreApplication::processEvents();
    EXPECT_TRUE(!w || !w->isVisible()) << "the window closes";
    EXPECT_EQ(passwordsOf("boss"), QStringList{"new1"});
    EXPECT_EQ(passwordsOf("Boss"), QStringList{"x"}) << "letter case counts";
    delete w;

    // The same password again is stored in a new enciphered form.
    dialogs.clear();
    w = open("new1", "new1", "new1");
    QTest::mouseClick(w->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"密码修改成功！"});
    EXPECT_EQ(passwordsOf("boss"), QStringList{"new1"});
    EXPECT_NE(db.query("SELECT 密码 FROM 用户 WHERE 用户名 = 'boss' COLLATE BINARY").text(0),
              before);
    delete w;
}

// Twelve characters are typed into each box. The first ten stay and "kl" is dropped.
TEST_F(PasswordWindowTest, BoxesHoldTenMaskedCharacters)
{
    QPointer<PasswordWindow> w = open("abcdefghijkl", "abcdefghijkl", "abcdefghijkl");
    for (QLineEdit *box : {w->ui()->编辑框1, w->ui()->编辑框2, w->ui()->编辑框3}) {
        EXPECT_EQ(box->text(), "abcdefghij");
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    }
    delete w;
}

TEST_F(PasswordWindowTest, AStoredPasswordThatDoesNotDecipherNeverMatches)
{
    // Puts plain text where an enciphered one belongs. Typing that very text must still be
    // refused, so the stored value is never compared as it stands.
    ASSERT_TRUE(
        db.execute("UPDATE 用户 SET 密码 = 'garbage' WHERE 用户名 = 'boss' COLLATE BINARY"));
    QPointer<PasswordWindow> w = open("garbage", "n", "n");
    QTest::mouseClick(w->ui()->按钮1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"原密码不对！"});
    delete w;

    // A user that is gone: nothing happens.
    dialogs.clear();
    loginState().userName = QStringLiteral("gone");
    w = open("a", "b", "b");
    QTest::mouseClick(w->ui()->按钮1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    delete w;
}

TEST_F(PasswordWindowTest, CancelClosesAndTheNavigationOpensItOverTheMainWindow)
{
    test::TestProgram program;
    QWidget &main = *program.window();
    QString shown;
    // Set up before the window opens, because the opening call returns only after the modal window
    // has closed. The checks inside therefore run while that call is still waiting.
    actOnNextModal([&](QWidget *modal) {
        EXPECT_EQ(modal->parentWidget(), &main);
        // Copied out while the window exists, to be compared after the call returns.
        shown = modal->findChild<QLineEdit *>("编辑框8")->text();
        QTest::mouseClick(modal->findChild<QPushButton *>("按钮2"), Qt::LeftButton);
    });
    OpenPasswordWindow(program.frame());
    EXPECT_EQ(shown, "boss");
    EXPECT_EQ(passwordsOf("boss"), QStringList{"old"});
}
