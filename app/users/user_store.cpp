/*
 * Reads and writes the rows of 用户 through a connection that the caller supplies, and keeps no
 * connection of its own. The three changes to an existing user and the password lookup find their
 * row with the same rowid subquery, so they agree on which of several rows is meant. The writes
 * hand their SQL and values to one helper, which turns the number of changed rows into a
 * UserChange.
 */
#include "users/user_store.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "program/settings.h"
#include "users/password_cipher.h"

namespace mireva {

namespace {

// The rowid of the first user of that name in list order, compared exactly.
const QString kFirstExactMatch = QStringLiteral(
    "(SELECT rowid FROM 用户 WHERE 用户名 = ? COLLATE BINARY ORDER BY 登录时间, rowid LIMIT 1)");

// Runs one write on the user of that name in its own transaction; Done when it changed one row.
UserChange changeOne(db::Connection &users, const QString &sql, QList<db::Value> params)
{
    db::Transaction transaction(users);
    if (!transaction.isActive())
        return UserChange::Failed;
    if (!users.execute(sql, params))
        return UserChange::Failed;
    // When the subquery finds no user it gives NULL, and rowid = NULL matches no row: the
    // statement succeeds with 0 changed rows, which becomes NotFound.
    const qint64 changed = users.changedRows();
    if (changed == 0)
        return UserChange::NotFound;
    // A count other than 1 returns before commit() is reached, so a change of several rows is not
    // committed.
    if (changed != 1 || !transaction.commit())
        return UserChange::Failed;
    return UserChange::Done;
}

} // namespace

QList<UserEntry> listUsers(db::Connection &users)
{
    db::RecordSet rows =
        users.query(QStringLiteral("SELECT 用户名, 用户组 FROM 用户 ORDER BY 登录时间, rowid"));
    QList<UserEntry> list;
    list.reserve(rows.recordCount());
    for (bool more = rows.first(); more; more = rows.next())
        list.append({rows.text(0), rows.text(1)});
    return list;
}

bool userNameTaken(db::Connection &users, const QString &name)
{
    return users.query(QStringLiteral("SELECT 1 FROM 用户 WHERE 用户名 = ? LIMIT 1"), {name})
               .recordCount() > 0;
}

UserChange addUser(db::Connection &users, const QString &name, const QString &password,
                   const QString &group, const QDateTime &now)
{
    return changeOne(
        users,
        QStringLiteral("INSERT INTO 用户 (用户名, 密码, 登录时间, 用户组) VALUES (?, ?, ?, ?)"),
        {name, EncryptText(password, settings().passwordKey), now, group});
}

UserChange deleteUser(db::Connection &users, const QString &name)
{
    return changeOne(users, QStringLiteral("DELETE FROM 用户 WHERE rowid = ") + kFirstExactMatch,
                     {name});
}

UserChange setUserPassword(db::Connection &users, const QString &name, const QString &password)
{
    // The name comes last because its placeholder is in the appended subquery, after the one for
    // the new value.
    return changeOne(users,
                     QStringLiteral("UPDATE 用户 SET 密码 = ? WHERE rowid = ") + kFirstExactMatch,
                     {EncryptText(password, settings().passwordKey), name});
}

UserChange setUserGroup(db::Connection &users, const QString &name, const QString &group)
{
    return changeOne(users,
                     QStringLiteral("UPDATE 用户 SET 用户组 = ? WHERE rowid = ") + kFirstExactMatch,
                     {group, name});
}

StoredPassword userPassword(db::Connection &users, const QString &name)
{
    db::RecordSet row = users.query(
        QStringLiteral("SELECT 密码 FROM 用户 WHERE rowid = ") + kFirstExactMatch, {name});
    if (row.recordCount() == 0)
        return {};
    // Needs the same key under which addUser or setUserPassword enciphered the text.
    return {true, DecryptText(row.text(0), settings().passwordKey)};
}

} // namespace mireva
