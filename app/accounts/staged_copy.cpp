#include "accounts/staged_copy.h"

#include "core/file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace mireva {

StagedCopy::StagedCopy(const QString &target) : m_target(target) {}

StagedCopy::~StagedCopy()
{
    discard();
}

bool StagedCopy::copyFrom(const QString &source, const db::BackupProgress &progress)
{
    discard();
    const QFileInfo target(m_target);
    QTemporaryFile reserved(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
    if (!reserved.open())
        return false;
    reserved.setAutoRemove(false);
    m_temporary = reserved.fileName();
    reserved.close();
    if (db::copyDatabase(source, m_temporary, progress))
        return true;
    discard();
    return false;
}

bool StagedCopy::commit()
{
    if (m_temporary.isEmpty())
        return false;
    if (!renameOver(m_temporary, m_target)) {
        discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void StagedCopy::discard()
{
    if (m_temporary.isEmpty())
        return;
    QFile::remove(m_temporary);
    QFile::remove(m_temporary + QStringLiteral("-journal"));
    m_temporary.clear();
}

} // namespace mireva
