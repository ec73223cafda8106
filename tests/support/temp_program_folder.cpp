/*
 * Redirects MIREVA_HOME to a temporary folder and offers file helpers inside it; the variable is
 * process-wide, so nested objects must end in reverse order.
 */
#include "temp_program_folder.h"

#include <QFile>

TempProgramFolder::TempProgramFolder()
{
    // Kept apart from the value, because qgetenv gives an empty array for unset and empty alike.
    m_hadHome = qEnvironmentVariableIsSet("MIREVA_HOME");
    m_previousHome = qgetenv("MIREVA_HOME");
    qputenv("MIREVA_HOME", m_dir.path().toUtf8());
}

TempProgramFolder::~TempProgramFolder()
{
    if (m_hadHome)
        qputenv("MIREVA_HOME", m_previousHome);
    else
        qunsetenv("MIREVA_HOME");
}

bool TempProgramFolder::copyIn(const QString &source, const QString &name) const
{
    // QFile::copy does not overwrite an existing file.
    QFile::remove(filePath(name));
    return QFile::copy(source, filePath(name));
}

bool TempProgramFolder::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(filePath(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray TempProgramFolder::readFile(const QString &name) const
{
    QFile f(filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
