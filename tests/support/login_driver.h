#pragma once

// For the app's tests (header only): the login window, answered as a user would when it comes up.

#include "startup/login_window.h"
#include "ui/modal_driver.h"
#include "ui_login_window.h"

#include <gtest/gtest.h>

namespace mireva::test {

// When the next modal window opens (the login of the main window's creation), chooses the
// account set `accountSet` and the user "超级管理员" and logs in with the password it shows.
inline void logInAsAdministratorOnNextLogin(const QString &accountSet)
{
    actOnNextModal([accountSet](QWidget *w) {
        auto *login = qobject_cast<LoginWindow *>(w);
        ASSERT_TRUE(login);
        login->ui()->组合框_套账->setCurrentText(accountSet);
        login->ui()->组合框_用户名->setCurrentText(QStringLiteral("超级管理员"));
        login->login();
    });
}

} // namespace mireva::test
