#pragma once

#include <QString>
#include <QStringList>

namespace mireva {

// Turns a filter "description|pattern[|description|pattern...]" (patterns joined by ';') into Qt
// name filters "description (pattern pattern)". A text without '|' is taken as one Qt filter; a
// trailing description without pattern serves as its own pattern.
QStringList qtNameFilters(const QString &filter);

// The path with "." + extension appended when its file name has no extension. An empty path or
// extension leaves the path as it is; a leading '.' of the extension is ignored.
QString withDefaultExtension(const QString &path, const QString &extension);

} // namespace mireva
