#include "file_write.h"

#include <QSaveFile>

namespace mireva {

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // write() may only buffer, and commit() renames the file even when its own flush fails:
    // every byte must be on disk before the old file is replaced.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace mireva
