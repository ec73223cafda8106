/*
 * Builds the settings by laying the non-empty entries of config.ini over the built-in defaults.
 * The first call of settings() loads them into one shared object under a mutex, and later calls
 * return that same object.
 */
#include "program/settings.h"

#include "core/ini_file.h"
#include "core/program_folder.h"

#include <QMutex>

namespace mireva {

namespace {

// Pairs a key of the ini section with the member it fills, so that load() can treat every setting
// alike. A new setting needs a row in the table below as well as a default.
struct Entry {
    const char16_t *key;
    QString Settings::*field;
};

const Entry kEntries[] = {
    {u"密码密钥", &Settings::passwordKey},      {u"登录计数密钥", &Settings::counterKeyB1},
    {u"网页计数密钥", &Settings::counterKeyB2}, {u"初始密码", &Settings::initialPassword},
    {u"重置密码", &Settings::resetPassword},    {u"主页地址", &Settings::homePageUrl},
    {u"版本文件地址", &Settings::versionUrl},   {u"登录页地址", &Settings::loginPageUrl},
    {u"主窗口页地址", &Settings::mainPageUrl},
};

QMutex settingsMutex;
Settings current;
bool loaded = false;

} // namespace

Settings Settings::defaults()
{
    Settings s;
    s.passwordKey = QStringLiteral("vomter587$%&");
    s.counterKeyB1 = QStringLiteral("QJTV");
    s.counterKeyB2 = QStringLiteral("QJTVK");
    s.initialPassword = QStringLiteral("846");
    s.resetPassword = QStringLiteral("zx906");
    s.homePageUrl = QStringLiteral("http://127.0.0.1/");
    s.versionUrl = QStringLiteral("http://127.0.0.1/tongji/mrv/banben.txt");
    s.loginPageUrl = QStringLiteral("http://127.0.0.1/d/mrv.html");
    s.mainPageUrl = QStringLiteral("http://127.0.0.1/d/mrv1.html");
    return s;
}

Settings Settings::load(const QString &configIniPath)
{
    Settings s = defaults();
    const QString section = QStringLiteral("设置");
    for (const Entry &e : kEntries) {
        const QString value = readIniEntry(configIniPath, section, QString::fromUtf16(e.key));
        // An empty value counts as missing: a line "主页地址=" leaves the default address in place.
        if (!value.isEmpty())
            s.*e.field = value;
    }
    return s;
}

const Settings &settings()
{
    // The lock covers both the test and the load, so two threads arriving first together cannot
    // both fill the object.
    QMutexLocker locker(&settingsMutex);
    if (!loaded) {
        current = Settings::load(programFilePath(QStringLiteral("config.ini")));
        loaded = true;
    }
    return current;
}

void reloadSettingsForTests()
{
    QMutexLocker locker(&settingsMutex);
    // Assigns into the same object, so references obtained from settings() earlier show the new
    // values.
    current = Settings::load(programFilePath(QStringLiteral("config.ini")));
    loaded = true;
}

} // namespace mireva
