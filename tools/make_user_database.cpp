// Builds the user database with its one administrator, whose password is the initial password
// enciphered under the password cipher key.
// Usage: mireva_make_users <user_database.sql> <output data.mdb>

#include "program/settings.h"
#include "sqlite_file.h"
#include "users/password_cipher.h"

#include <iostream>

namespace {

// A fixed salt keeps the file the same on every build.
constexpr int kBuildSalt = 517;

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: mireva_make_users <user_database.sql> <data.mdb>\n";
        return 2;
    }
    return mireva::tools::runTool("mireva_make_users", [&] {
        const mireva::Settings settings = mireva::Settings::defaults();
        const QString password =
            mireva::EncryptTextWithSalt(settings.initialPassword, settings.passwordKey, kBuildSalt);
        const std::string script = mireva::tools::readWholeFile(argv[1]);
        mireva::tools::buildDatabaseFile(argv[2], {}, [&](mireva::tools::SqliteFile &db) {
            db.exec(script);
            db.run("INSERT INTO 用户 (用户名, 密码, 用户组, 登录时间) VALUES (?, ?, ?, ?)",
                   {std::string("超级管理员"), password.toStdString(), std::string("管理员"),
                    std::string("2011-03-01 08:00:00")});
        });
    });
}
