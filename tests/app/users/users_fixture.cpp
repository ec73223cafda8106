/*
 * Builds a fresh users database for each test and reads it back in plain form. SetUp resets the
 * state, loads the settings, creates the tables and logs in 超级管理员. Passwords pass through the
 * cipher with the key from the settings both on the way in and on the way out, so the settings
 * must be loaded before a user is added.
 */
#include "users_fixture.h"

#include "program/program_state.h"
#include "program/settings.h"
#include "users/password_cipher.h"

#include <QFile>

using namespace mireva;

void UsersTest::SetUp()
{
    resetProgramState();
    reloadSettingsForTests();
    QFile schema(QStringLiteral(MIREVA_TEST_USERS_SQL));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    ASSERT_TRUE(db.open(folder.filePath("data.mdb"), db::OpenMode::CreateIfMissing));
    ASSERT_TRUE(db.executeScript(QString::fromUtf8(schema.readAll())));
    loginState().loggedIn = 1;
    loginState().userName = QStringLiteral("超级管理员");
    loginState().userGroup = QStringLiteral("管理员");
    scoped = std::make_unique<ScopedDialogs>(dialogs);
}

void UsersTest::TearDown()
{
    // The scripted dialogs are uninstalled before the check for messages no test expected.
    scoped.reset();
    EXPECT_FALSE(dialogs.hasUnexpected());
}

void UsersTest::addUser(const QString &name, const QString &password, const QString &group,
                        const QString &loginTime)
{
    ASSERT_TRUE(
        db.execute("INSERT INTO 用户 (用户名, 密码, 用户组, 登录时间) VALUES (?, ?, ?, ?)",
                   {name, EncryptText(password, settings().passwordKey), group, loginTime}));
}

QStringList UsersTest::passwordsOf(const QString &name)
{
    QStringList passwords;
    // rowid settles the order of rows with equal login times.
    db::RecordSet rows = db.query("SELECT 用户名, 密码 FROM 用户 ORDER BY 登录时间, rowid");
    for (bool more = rows.first(); more; more = rows.next()) {
        // Compared here and not in the query, so that letter case counts.
        if (rows.text(0) == name)
            passwords << DecryptText(rows.text(1), settings().passwordKey);
    }
    return passwords;
}

QStringList UsersTest::users()
{
    QStringList list;
    db::RecordSet rows = db.query("SELECT 用户名, 用户组 FROM 用户 ORDER BY 登录时间, rowid");
    for (bool more = rows.first(); more; more = rows.next())
        list << rows.text(0) + u'/' + rows.text(1);
    return list;
}
