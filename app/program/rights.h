#pragma once

#include <QString>

class QWidget;

namespace mireva {

// The one rights rule: administrative operations are refused to the group "普通用户" and allowed
// to every other group text.
bool isRefusedGroup(const QString &userGroup);

// Applies the rule to the logged-in user. When refused, shows "此操作需管理员权限！" and returns
// false.
bool checkAdminRights(QWidget *parent);

} // namespace mireva
