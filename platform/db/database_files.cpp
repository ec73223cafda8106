/*
 * Finds and removes the files SQLite keeps beside a database, and the database itself.
 */
#include "database_files.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace mireva::db {

namespace {

bool removeIfPresent(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link with no target reads as missing; isSymLink() catches it,
    // and the link is removed.
    return (!info.exists() && !info.isSymLink()) || QFile::remove(path);
}

} // namespace

QStringList databaseSideFiles(const QString &path)
{
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
            path + QStringLiteral("-shm")};
}

bool hasSideFiles(const QString &path)
{
    const QStringList sides = databaseSideFiles(path);
    return std::any_of(sides.begin(), sides.end(),
                       [](const QString &side) { return QFileInfo::exists(side); });
}

bool removeSideFiles(const QString &path)
{
    bool removed = true;
    for (const QString &side : databaseSideFiles(path))
        removed = removeIfPresent(side) && removed;
    return removed;
}

bool removeDatabaseFiles(const QString &path)
{
    const bool main = removeIfPresent(path);
    return removeSideFiles(path) && main;
}

} // namespace mireva::db
