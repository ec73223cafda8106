#pragma once

// The files of an account set. An account set is one SQLite database: its `.mdb` file and what
// SQLite keeps beside it (`-journal`, `-wal`, `-shm`). Everything that writes, copies or removes
// an account set goes through here, so that no file of it is left behind or taken alone.

#include "db/online_backup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace mireva {

// The user database and the demo account set that come with the program.
inline constexpr QStringView kUserDatabaseFileName = u"data.mdb";
inline constexpr QStringView kDemoAccountSetFileName = u"2011年[测试].mdb";

// program folder + "data.mdb".
QString userDatabasePath();

// The account-set files of a folder: every "*.mdb" except "data.mdb", sorted by name.
QStringList listAccountSetFiles(const QString &folder);

// program folder + the account-set file name as listed (with ".mdb").
QString accountSetPath(const QString &fileName);

// The empty account-set database carried by the program: four empty tables whose IDs start at 1.
QByteArray templateDatabaseBytes();

// Writes the template bytes to `filePath` through a temporary file renamed into place, replacing
// a file of that name; side files left there by an earlier account set of that name are removed
// first, so none of them is replayed onto the new one. False when the file cannot be written;
// nothing is left behind then.
bool writeAccountSetFromTemplate(const QString &filePath);

// Removes the account set at `path` with its side files. True when none of them is left.
bool removeAccountSetFiles(const QString &path);

// Keeps a copy of the account set at `path` under the name `target` (replaced when it exists):
// its committed content, read after a hot journal was rolled back, when it reads as a database;
// otherwise its files as they are, byte for byte, the side files under `target` + "-journal" and
// so on, so that nothing of a set that does not read is lost. A copy that fails leaves no file;
// a set another program keeps locked is not copied (Busy).
db::CopyResult keepAccountSetCopy(const QString &path, const QString &target,
                                  const db::BackupProgress &progress = {});

} // namespace mireva
