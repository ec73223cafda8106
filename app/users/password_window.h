#pragma once

#include "db/connection.h"
#include "ui/window_loading.h"

#include <memory>

namespace Ui {
class PasswordWindow;
}

namespace mireva {

class ProgramFrame;

// The window "修改密码": the logged-in user changes the own password in data.mdb after giving
// the old one. It has its own connection to data.mdb and closes after a change.
class PasswordWindow : public Window {
    Q_OBJECT
public:
    explicit PasswordWindow(QWidget *parent = nullptr);
    ~PasswordWindow() override;

    // InitPasswordWindow: opens data.mdb and shows the user name of the login state.
    void onCreated() override;
    void ChangePassword();

    Ui::PasswordWindow *ui() const { return m_ui.get(); }

private:
    std::unique_ptr<Ui::PasswordWindow> m_ui;
    db::Connection m_connection;
};

// 修改密码 of the navigation bar, over the main window.
void OpenPasswordWindow(ProgramFrame &frame);

} // namespace mireva
