#pragma once

#include "db/connection.h"
#include "db/record_set.h"
#include "ui/window_loading.h"

#include <QTimer>
#include <memory>

namespace Ui {
class LoginWindow;
}

namespace mireva {

class LoginHost;

// The window "系统登录": picks the user and the account set and records the login state.
class LoginWindow : public Window {
    Q_OBJECT
public:
    explicit LoginWindow(LoginHost *host, QWidget *parent = nullptr);
    ~LoginWindow() override;

    void onCreated() override;

    // The handlers, callable from tests.
    void loginTimerTick();
    void login();
    void webViewEvent();

    Ui::LoginWindow *ui() const { return m_ui.get(); }
    QTimer &loginTimer() { return m_timer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::LoginWindow> m_ui;
    LoginHost *m_host;
    db::Connection m_connection;
    db::RecordSet m_users;
    QTimer m_timer;
};

} // namespace mireva
