#pragma once

// For the app's tests (header only: the support library does not link the app).

#include "accounts/account_set_files.h"
#include "startup/program_state.h"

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

} // namespace mireva::test
