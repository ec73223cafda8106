/*
 * Builds backup names from an account set's name and a time given by the caller, deriving the
 * stamp from the date text with its unit characters. Only firstFreePath looks at the disk, and its
 * answer holds just for that moment; backupFilePath may name a file that exists.
 */
#include "accounts/backup_names.h"

#include "core/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace mireva {

QString backupFolderPath()
{
    return programFilePath(QStringLiteral("backup"));
}

QString unitDateTimeText(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
}

QString MakeBackupStamp(const QString &dateTimeText)
{
    QString stamp = dateTimeText;
    for (const QChar unit : {u'年', u'月', u'日', u'时', u'分'}) {
        const qsizetype at = stamp.indexOf(unit);
        if (at >= 0)
            stamp.replace(at, 1, u'-');
    }
    stamp.remove(u'秒');
    return stamp;
}

QString backupFileStem(const QString &accountSetName, const QDateTime &now)
{
    return accountSetName + u'-' + MakeBackupStamp(unitDateTimeText(now));
}

QString backupFilePath(const QString &folder, const QString &accountSetName, const QDateTime &now)
{
    QString path = folder;
    if (!path.endsWith(u'/') && !path.endsWith(QDir::separator()))
        path += u'/';
    return path + backupFileStem(accountSetName, now) + QStringLiteral(".bak");
}

QString firstFreePath(const QString &folder, const QString &stem, const QString &suffix)
{
    const QDir dir(folder);
    QString path = dir.filePath(stem + suffix);
    // QFileInfo::exists follows links and is false for a dangling one, so isSymLink keeps that
    // name taken too. With "a.bak" and "a(2).bak" present, the loop ends at "a(3).bak".
    for (int number = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++number)
        path = dir.filePath(stem + QStringLiteral("(%1)").arg(number) + suffix);
    return path;
}

} // namespace mireva
