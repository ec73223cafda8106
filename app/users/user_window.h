#pragma once

#include "db/connection.h"
#include "ui/window_loading.h"
#include "users/user_store.h"

#include <memory>

namespace Ui {
class UserWindow;
}

namespace mireva {

class ProgramFrame;

// The window "用户管理": adds users to data.mdb and, for a user picked from the list, changes
// the group, resets the password to the reset password of the settings, or deletes the user. It
// has its own connection to data.mdb.
class UserWindow : public Window {
    Q_OBJECT
public:
    explicit UserWindow(QWidget *parent = nullptr);
    ~UserWindow() override;

    // Opens data.mdb and lists the users.
    void onCreated() override;

    // Lists the users in 列表框1, their groups in the hidden 列表框2, oldest last login first.
    void LoadUserList();
    void AddUser();
    // Takes the user of the double-clicked line into 编辑框4 and its group into 组合框_用户组2.
    void PickUser();
    void SetUserGroup();
    void DeleteUser();
    void ResetUserPassword();

    Ui::UserWindow *ui() const { return m_ui.get(); }

protected:
    // The controls of the pages are placed relative to the whole tab control, page headers
    // included: once the pages have their place, they move up by it.
    void showEvent(QShowEvent *event) override;

private:
    // The picked user, or "" after telling the user to pick one.
    QString pickedUser();
    // Tells the user why a change to the picked user did not happen; true when it did.
    bool reportChange(UserChange change, const QString &failure);
    // Shows the message, then lists the users again unless the window went away meanwhile.
    void showThenReload(const QString &message);

    std::unique_ptr<Ui::UserWindow> m_ui;
    db::Connection m_connection;
    bool m_pagesPlaced = false;
};

// 用户管理 of the navigation bar, over the main window.
void OpenUserWindow(ProgramFrame &frame);

} // namespace mireva
