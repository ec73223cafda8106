#pragma once

#include <QByteArray>
#include <QString>

namespace mireva {

// Replaces the file's contents with `bytes`: they are written to a temporary file in the same
// folder, flushed, and only then renamed over the old file, so a failed write (a full disk, a
// missing folder) leaves the old file byte for byte and no temporary file. False on any failure.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace mireva

namespace mireva {

// Copies the file `from` to `to` through a temporary file beside `to`, which is read back and
// compared with the source before it is renamed into place (replacing a file of that name).
// False when the source cannot be read or the copy cannot be written or does not match; `to` is
// then as it was and no temporary file is left.
bool copyFileVerified(const QString &from, const QString &to);

// Renames `from` over `to` in one step, replacing a file of that name. False when it cannot.
bool renameOver(const QString &from, const QString &to);

// Gives a temporary file that is to be renamed over `target` the permissions a file written
// there in place would have: those of `target` when it exists, else those of a new file (the
// process's umask applied). Temporary files are created private to their owner.
bool givePermissionsOfTarget(const QString &temporary, const QString &target);

} // namespace mireva
