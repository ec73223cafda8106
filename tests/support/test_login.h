#pragma once

// For the app's tests (header only: the support library does not link the app).

#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "program/program_state.h"
#include "users/password_cipher.h"

#include <QDate>
#include <QFileInfo>
#include <QString>

namespace mireva::test {

// Starts a test as a successful login would leave the program: fresh program-wide values, a new
// account set written from the template, and the user logged in on it as "管理员". The operation
// date is set only when given. False when the account set cannot be written.
[[nodiscard]] inline bool
logInOnNewAccountSet(const QString &accountSetPath,
                     const QString &userName = QStringLiteral("超级管理员"),
                     QDate operationDate = QDate())
{
    resetProgramState();
    if (!writeAccountSetFromTemplate(accountSetPath))
        return false;
    LoginState &login = loginState();
    login.loggedIn = 1;
    login.userName = userName;
    login.userGroup = QStringLiteral("管理员");
    login.accountSetPath = accountSetPath;
    login.accountSetName = QFileInfo(accountSetPath).fileName();
    if (operationDate.isValid())
        login.operationDate = operationDate;
    return true;
}

// Writes a user database at `path` with the one user "超级管理员" of the group "管理员", whose
// password is the default initial password "846" under the default cipher key. False when it
// cannot be written.
[[nodiscard]] inline bool writeAdministratorUserDatabase(const QString &path)
{
    db::Connection users(path, db::OpenMode::CreateIfMissing);
    return users.executeScript(QStringLiteral(
               "CREATE TABLE 用户 (用户名 TEXT, 密码 TEXT, 用户组 TEXT, 登录时间 DATETIME);")) &&
           users.execute(
               QStringLiteral("INSERT INTO 用户 VALUES ('超级管理员', ?, '管理员', NULL)"),
               {EncryptText(QStringLiteral("846"), QStringLiteral("vomter587$%&"))});
}

} // namespace mireva::test
