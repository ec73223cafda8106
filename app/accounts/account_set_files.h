#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace mireva {

// The user database and the demo account set that come with the program.
inline constexpr QStringView kUserDatabaseFileName = u"data.mdb";
inline constexpr QStringView kDemoAccountSetFileName = u"2011年[测试].mdb";

// program folder + "data.mdb".
QString userDatabasePath();

// program folder + the account-set file name as listed (with ".mdb").
QString accountSetPath(const QString &fileName);

// The empty account-set database carried by the program: four empty tables whose IDs start at 1.
QByteArray templateDatabaseBytes();

// Writes the template bytes to `filePath` through a temporary file renamed into place, replacing
// a file of that name. False when the file cannot be written; nothing is left behind then.
bool writeAccountSetFromTemplate(const QString &filePath);

} // namespace mireva
