#pragma once

#include <QString>

namespace mireva {

// A user name made safe as a file name: every character that a file name must not hold (folder
// separators, control characters, < > : " | ? * and "%" itself) becomes "%" and its four hex
// digits, and so does every dot of a run of two or more dots. Other characters stay as they are,
// so ordinary Chinese and Latin names keep readable files, and two names never share a file.
QString encodeUserFileName(const QString &userName);

// The per-user tips file: program folder/ini/<encoded user name>.ini.
QString tipsFilePath(const QString &userName);

// The folder that holds the tips files.
QString tipsFolderPath();

} // namespace mireva
