#pragma once

#include <QString>

namespace mireva {

// The program's settings: section "设置" of config.ini in the program folder, read once at start
// and never written by the program. Keys (a missing key, or one with an empty value, keeps the
// default):
//   密码密钥       passwordKey      cipher key of the user passwords
//   登录计数密钥   counterKeyB1     cipher key of the login counter (b1)
//   网页计数密钥   counterKeyB2     cipher key of the web-view counter (b2)
//   初始密码       initialPassword  password shown and pre-filled at login
//   重置密码       resetPassword    password given by a password reset
//   主页地址       homePageUrl      the maker's home page
//   版本文件地址   versionUrl       the version file of the update check
//   登录页地址     loginPageUrl     the page of the login window's web view
//   主窗口页地址   mainPageUrl      the page of the main window's web view
// The addresses default to this machine, so nothing leaves it until a user sets them.
struct Settings {
    QString passwordKey;     // default "vomter587$%&"
    QString counterKeyB1;    // default "QJTV"  (login counter b1)
    QString counterKeyB2;    // default "QJTVK" (web-view counter b2)
    QString initialPassword; // default "846"
    QString resetPassword;   // default "zx906"
    QString homePageUrl;     // default "http://127.0.0.1/"
    QString versionUrl;      // default "http://127.0.0.1/tongji/mrv/banben.txt"
    QString loginPageUrl;    // default "http://127.0.0.1/d/mrv.html"
    QString mainPageUrl;     // default "http://127.0.0.1/d/mrv1.html"

    static Settings defaults();
    static Settings load(const QString &configIniPath); // missing keys -> defaults
};

// Loaded once from programFilePath("config.ini"), on first use; safe to call from any thread.
const Settings &settings();
// Tests: re-reads the settings after MIREVA_HOME or config.ini changed.
void reloadSettingsForTests();

} // namespace mireva
