#pragma once

// The users of the user database data.mdb (table 用户): listing, adding, and the changes that
// user management and the password change make to one user. Passwords are stored enciphered
// under the password key of the settings.
//
// A user is found by its name exactly, letter case included, although the column compares
// without case: of several rows with that name the first in list order (oldest last login
// first) is the one. Every write runs in a transaction and changes exactly that one row.

#include <QDateTime>
#include <QList>
#include <QString>

namespace mireva {

namespace db {
class Connection;
}

inline const QString kGroupOrdinary = QStringLiteral("普通用户");
inline const QString kGroupAdministrator = QStringLiteral("管理员");

struct UserEntry {
    QString name;
    QString group;
};

// The outcome of a change to one user.
enum class UserChange {
    Done,
    NotFound, // no user of that name
    Failed,   // the database refused the write; nothing changed
};

// Every user, oldest last login first.
QList<UserEntry> listUsers(db::Connection &users);

// True when a user of that name exists, compared as the column compares (letter case ignored).
bool userNameTaken(db::Connection &users, const QString &name);

// Adds a user with the enciphered password and the login time `now`.
UserChange addUser(db::Connection &users, const QString &name, const QString &password,
                   const QString &group, const QDateTime &now);

UserChange deleteUser(db::Connection &users, const QString &name);
UserChange setUserPassword(db::Connection &users, const QString &name, const QString &password);
UserChange setUserGroup(db::Connection &users, const QString &name, const QString &group);

// The deciphered password of the user (`found` false when there is no such user). A stored text
// that does not decipher gives "", which no typed password equals.
struct StoredPassword {
    bool found = false;
    QString password;
};
StoredPassword userPassword(db::Connection &users, const QString &name);

} // namespace mireva
