#pragma once

#include <QByteArray>
#include <QString>

namespace mireva {

// Replaces the file's contents with `bytes`: they are written to a temporary file in the same
// folder, which is then renamed over the old file, so a failed write leaves the old file intact.
// False when the folder is missing or the file cannot be written.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace mireva
