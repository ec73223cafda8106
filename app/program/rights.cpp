/*
 * Compares the login state's group text with the one refused name; callers need only stop on
 * false, since the message has been shown by then.
 */
#include "program/rights.h"

#include "program/program_state.h"
#include "ui/dialogs.h"

namespace mireva {

bool isRefusedGroup(const QString &userGroup)
{
    return userGroup == QStringLiteral("普通用户");
}

bool checkAdminRights(QWidget *parent)
{
    if (!isRefusedGroup(loginState().userGroup))
        return true;
    dialogs().message(parent, QStringLiteral("此操作需管理员权限！"));
    return false;
}

} // namespace mireva
