/*
 * Looks the folder up afresh on each call; a relative MIREVA_HOME is resolved against the current
 * working directory.
 */
#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace mireva {

QString programFolder()
{
    const QString home = qEnvironmentVariable("MIREVA_HOME");
    QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    return folder;
}

QString programFilePath(const QString &name)
{
    // filePath() returns an absolute name unchanged.
    return QDir(programFolder()).filePath(name);
}

} // namespace mireva
