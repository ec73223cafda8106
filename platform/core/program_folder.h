#pragma once

#include <QString>

namespace mireva {

// The program folder: MIREVA_HOME when set, otherwise the executable's folder. No trailing
// separator.
QString programFolder();

// A bare name resolved against the program folder.
QString programFilePath(const QString &name);

} // namespace mireva
