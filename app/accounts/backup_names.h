#pragma once

#include <QDateTime>
#include <QString>

namespace mireva {

// The folder "backup" of the program folder, where backups go by default and deleted account
// sets leave their copies.
QString backupFolderPath();

// The date and time as the program writes them with their unit characters, every field of two
// digits but the year: "2011年05月01日09时05分03秒".
QString unitDateTimeText(const QDateTime &dateTime);

// The date-time stamp of a backup name: the first "年", "月", "日", "时" and "分" of the text
// each become "-" and "秒" is dropped: "2011年05月01日09时05分03秒" -> "2011-05-01-09-05-03".
QString MakeBackupStamp(const QString &dateTimeText);

// account-set name (with its ".mdb") + "-" + stamp of `now`.
QString backupFileStem(const QString &accountSetName, const QDateTime &now);

// folder + backupFileStem + ".bak". A folder without a trailing separator gets one.
QString backupFilePath(const QString &folder, const QString &accountSetName, const QDateTime &now);

// folder + stem + suffix, or when that is taken, folder + stem + "(2)" + suffix, "(3)" and so on.
QString firstFreePath(const QString &folder, const QString &stem, const QString &suffix);

} // namespace mireva
