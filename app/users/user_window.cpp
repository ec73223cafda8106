/*
 * Connects the buttons and the user list to handlers that check the input, call the user store and
 * report the outcome in a message. The picked user passes between handlers through 编辑框4: PickUser
 * fills it and the group, delete and reset handlers read it back. After a successful change the
 * lists are read again from the database. A message can outlive the window, so code that touches
 * members afterwards first checks a QPointer.
 */
#include "users/user_window.h"

#include "accounts/account_set_files.h"
#include "frame/program_frame.h"
#include "program/settings.h"
#include "ui/dialogs.h"
#include "ui_user_window.h"
#include "users/password_cipher.h"
#include "users/user_store.h"

#include <QDateTime>
#include <QPointer>
#include <QTabWidget>

namespace mireva {

namespace {

// Index 0 is the ordinary group and any other index the administrator group, -1 included, so
// callers must turn away a combo box without a selection first.
QString groupOfIndex(int index)
{
    return index == 0 ? kGroupOrdinary : kGroupAdministrator;
}

} // namespace

UserWindow::UserWindow(QWidget *parent) : Window(parent), m_ui(std::make_unique<Ui::UserWindow>())
{
    m_ui->setupUi(this);
    connect(m_ui->按钮3, &QPushButton::clicked, this, &UserWindow::AddUser);
    connect(m_ui->列表框1, &QListWidget::itemDoubleClicked, this, &UserWindow::PickUser);
    connect(m_ui->按钮5, &QPushButton::clicked, this, &UserWindow::SetUserGroup);
    connect(m_ui->按钮6, &QPushButton::clicked, this, &UserWindow::DeleteUser);
    connect(m_ui->按钮8, &QPushButton::clicked, this, &UserWindow::ResetUserPassword);
    connect(m_ui->按钮7, &QPushButton::clicked, this, &UserWindow::LoadUserList);
    // Typing starts in the user name, not on the page headers.
    m_ui->编辑框5->setFocus();
}

// Defined here, where Ui::UserWindow is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
UserWindow::~UserWindow() = default;

void UserWindow::showEvent(QShowEvent *event)
{
    Window::showEvent(event);
    // The move is relative to the present position, so a second show without this flag would shift
    // the controls again.
    if (m_pagesPlaced)
        return;
    m_pagesPlaced = true;
    // Every page has the place of the current one.
    QTabWidget *tabs = m_ui->选择夹1;
    // With the current page at (4, 24) inside the tab control, a child at (20, 50) moves to (16,
    // 26) on its page and so appears at (20, 50) of the tab control.
    const QPoint offset = tabs->currentWidget()->mapTo(tabs, QPoint(0, 0));
    for (int i = 0; i < tabs->count(); ++i) {
        // Direct children only: deeper widgets move along with their parent, and moving them too
        // would shift them twice.
        for (QWidget *child : tabs->widget(i)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() - offset);
    }
}

void UserWindow::onCreated()
{
    m_connection.open(userDatabasePath());
    LoadUserList();
}

// Fills both lists in one pass, so that the same line in each belongs to the same user; PickUser
// relies on this. Each item also carries its line number, counted from 1, under Qt::UserRole.
void UserWindow::LoadUserList()
{
    m_ui->列表框1->clear();
    m_ui->列表框2->clear();
    int number = 0;
    for (const UserEntry &user : listUsers(m_connection)) {
        ++number;
        // An item constructed with a list widget is appended to it and owned by it, so nothing
        // here deletes it; clear() does.
        auto *name = new QListWidgetItem(user.name, m_ui->列表框1);
        name->setData(Qt::UserRole, number);
        auto *group = new QListWidgetItem(user.group, m_ui->列表框2);
        group->setData(Qt::UserRole, number);
    }
}

void UserWindow::AddUser()
{
    const QString name = m_ui->编辑框5->text();
    const QString password = m_ui->编辑框6->text();
    const int group = m_ui->组合框_用户组1->currentIndex();
    if (name.isEmpty()) {
        dialogs().message(this, QStringLiteral("用户名不能为空！"));
        return;
    }
    if (group < 0) {
        dialogs().message(this, QStringLiteral("请选择用户组！"));
        return;
    }
    // Compares without letter case: with "Bob" stored, "bob" is refused here, although the store's
    // changes would tell the two apart.
    if (userNameTaken(m_connection, name)) {
        dialogs().message(this, QStringLiteral("该用户已存在！"));
        return;
    }
    // The login refuses an empty password, so such a user could never log in.
    if (password.isEmpty()) {
        dialogs().message(this, QStringLiteral("密码不能为空！"));
        return;
    }
    if (password != m_ui->编辑框7->text()) {
        dialogs().message(this, QStringLiteral("两次输入的新密码不相同！"));
        return;
    }
    // Checked before addUser, which enciphers the password and stores the result.
    if (!isStorablePassword(password)) {
        dialogs().message(this, unstorablePasswordMessage());
        return;
    }
    if (addUser(m_connection, name, password, groupOfIndex(group), QDateTime::currentDateTime()) !=
        UserChange::Done) {
        dialogs().message(this, QStringLiteral("用户添加失败！"));
        return;
    }
    // The window may be destroyed while the message is open; self then becomes null and m_ui must
    // not be touched.
    const QPointer<UserWindow> self(this);
    dialogs().message(this, QStringLiteral("用户添加成功！"));
    if (!self)
        return;
    m_ui->编辑框5->clear();
    m_ui->编辑框6->clear();
    m_ui->编辑框7->clear();
    LoadUserList();
}

void UserWindow::PickUser()
{
    const int line = m_ui->列表框1->currentRow();
    if (line < 0)
        return;
    m_ui->编辑框4->setText(m_ui->列表框1->item(line)->text());
    const QListWidgetItem *group = m_ui->列表框2->item(line);
    // A missing line or a group text other than the administrator's selects index 0, the ordinary
    // group.
    m_ui->组合框_用户组2->setCurrentIndex(group && group->text() == kGroupAdministrator ? 1 : 0);
}

void UserWindow::showThenReload(const QString &message)
{
    const QPointer<UserWindow> self(this);
    dialogs().message(this, message);
    if (self)
        LoadUserList();
}

QString UserWindow::pickedUser()
{
    const QString name = m_ui->编辑框4->text();
    if (name.isEmpty())
        dialogs().message(this, QStringLiteral("请双击列表选择一个用户！"));
    return name;
}

// On false the window may already be gone, because a message was shown, so callers must return at
// once without touching members. On true no message was shown and the window is still there.
bool UserWindow::reportChange(UserChange change, const QString &failure)
{
    const QPointer<UserWindow> self(this);
    switch (change) {
    case UserChange::Done:
        return true;
    case UserChange::NotFound:
        dialogs().message(this, QStringLiteral("该用户不存在！"));
        // Another running copy removed the user: the list shows what is left.
        if (self)
            LoadUserList();
        return false;
    case UserChange::Failed:
        dialogs().message(this, failure);
        return false;
    }
    return false;
}

void UserWindow::SetUserGroup()
{
    const QString name = pickedUser();
    if (name.isEmpty())
        return;
    const int group = m_ui->组合框_用户组2->currentIndex();
    if (group < 0) {
        dialogs().message(this, QStringLiteral("请用户组！"));
        return;
    }
    if (!reportChange(setUserGroup(m_connection, name, groupOfIndex(group)),
                      QStringLiteral("权限修改失败！")))
        return;
    showThenReload(QStringLiteral("权限修改成功！"));
}

void UserWindow::DeleteUser()
{
    const QString name = pickedUser();
    if (name.isEmpty())
        return;
    if (!reportChange(deleteUser(m_connection, name), QStringLiteral("用户删除失败！")))
        return;
    // Cleared before the message, while the window is certain to exist; the next delete or reset
    // then asks for a new pick.
    m_ui->编辑框4->clear();
    showThenReload(QStringLiteral("用户删除成功！"));
}

void UserWindow::ResetUserPassword()
{
    const QString name = pickedUser();
    if (name.isEmpty())
        return;
    // One copy serves both the write and the message, so the text shown is the password that was
    // stored.
    const QString password = settings().resetPassword;
    if (!reportChange(setUserPassword(m_connection, name, password),
                      QStringLiteral("密码重置失败！")))
        return;
    showThenReload(QStringLiteral("密码已重置为‘") + password +
                   QStringLiteral("’，请尽快登录修改！"));
}

void OpenUserWindow(ProgramFrame &frame)
{
    loadModal(new UserWindow, frame.frameWindow());
}

} // namespace mireva
