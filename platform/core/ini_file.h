#pragma once

#include <QString>

namespace mireva {

// Entries of INI files in UTF-8. Section and key names are matched without regard to letter case
// and with blanks around them ignored; Chinese names are used as they are. Values are read with
// the blanks around them removed. Lines that start with ";" or "#" are comments.

// The value of `key` in `section`, or `defaultValue` when the file, the section or the key is
// missing. A key that is present with an empty value gives the empty text.
QString readIniEntry(const QString &path, const QString &section, const QString &key,
                     const QString &defaultValue = QString());

// Sets one entry and keeps every other byte of the file as it was. A missing file, section or key
// is created; the new file is written next to the old one and renamed into place. Refuses (false)
// names and values that would change the file's structure: an empty section or key, a line break
// anywhere, "]" in a section name, "=" in a key, and keys starting with "[", ";" or "#". False also
// when the file cannot be written.
bool writeIniEntry(const QString &path, const QString &section, const QString &key,
                   const QString &value);

} // namespace mireva
