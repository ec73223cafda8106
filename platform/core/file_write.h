#pragma once

#include <QByteArray>
#include <QString>

namespace mireva {

// Replaces the file's contents with `bytes`: they are written to a temporary file in the same
// folder, flushed, and only then renamed over the old file, so a failed write (a full disk, a
// missing folder) leaves the old file byte for byte and no temporary file. False on any failure.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace mireva
