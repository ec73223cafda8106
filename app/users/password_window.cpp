#include "users/password_window.h"

#include "accounts/account_set_files.h"
#include "frame/program_frame.h"
#include "program/program_state.h"
#include "ui/dialogs.h"
#include "ui_password_window.h"
#include "users/password_cipher.h"
#include "users/user_store.h"

#include <QPointer>

namespace mireva {

PasswordWindow::PasswordWindow(QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::PasswordWindow>())
{
    m_ui->setupUi(this);
    connect(m_ui->按钮1, &QPushButton::clicked, this, &PasswordWindow::ChangePassword);
    connect(m_ui->按钮2, &QPushButton::clicked, this, &PasswordWindow::close);
}

PasswordWindow::~PasswordWindow() = default;

void PasswordWindow::onCreated()
{
    m_connection.open(userDatabasePath());
    m_ui->编辑框8->setText(loginState().userName);
}

void PasswordWindow::ChangePassword()
{
    const QString oldPassword = m_ui->编辑框1->text();
    const QString newPassword = m_ui->编辑框2->text();
    if (oldPassword.isEmpty() || newPassword.isEmpty() || m_ui->编辑框3->text().isEmpty()) {
        dialogs().message(this, QStringLiteral("密码不能为空！"));
        return;
    }
    if (newPassword != m_ui->编辑框3->text()) {
        dialogs().message(this, QStringLiteral("两次输入的新密码不相同！"));
        return;
    }
    if (!isStorablePassword(newPassword)) {
        dialogs().message(this, unstorablePasswordMessage());
        return;
    }
    const QString name = m_ui->编辑框8->text();
    const StoredPassword stored = userPassword(m_connection, name);
    if (!stored.found)
        return;
    if (stored.password != oldPassword) {
        dialogs().message(this, QStringLiteral("原密码不对！"));
        return;
    }
    if (setUserPassword(m_connection, name, newPassword) != UserChange::Done) {
        dialogs().message(this, QStringLiteral("密码修改失败！"));
        return;
    }
    const QPointer<PasswordWindow> self(this);
    dialogs().message(this, QStringLiteral("密码修改成功！"));
    if (self)
        close();
}

void OpenPasswordWindow(ProgramFrame &frame)
{
    loadModal(new PasswordWindow, frame.frameWindow());
}

} // namespace mireva
