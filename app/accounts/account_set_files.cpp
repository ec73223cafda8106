/*
 * Creates, lists, copies and removes account sets, treating a database and its side files as one
 * unit. New sets come from a template compiled into the program, whose bytes are read once and
 * then shared. Keeping a copy takes one of two routes, depending on whether the source can be
 * prepared as a database: a staged database copy or a verified copy of each file.
 */
#include "accounts/account_set_files.h"

#include "accounts/staged_copy.h"
#include "core/file_write.h"
#include "core/program_folder.h"
#include "db/database_check.h"
#include "db/database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The resource is compiled into an object of its own; naming its initialiser keeps the linker from
// dropping it from the static library.
static void initTemplateResource()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, which is why this helper stands outside
    // mireva.
    Q_INIT_RESOURCE(mireva_template_database);
}

namespace mireva {

QString userDatabasePath()
{
    return programFilePath(kUserDatabaseFileName.toString());
}

QStringList listAccountSetFiles(const QString &folder)
{
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("data.mdb"));
    return names;
}

QString accountSetPath(const QString &fileName)
{
    return programFilePath(fileName);
}

QByteArray templateDatabaseBytes()
{
    static const QByteArray bytes = [] {
        initTemplateResource();
        QFile file(QStringLiteral(":/accounts/template.mdb"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

bool writeAccountSetFromTemplate(const QString &filePath)
{
    const QByteArray bytes = templateDatabaseBytes();
    // The order matters: empty template bytes end the call before anything on disk is touched, and
    // old side files are gone before the new database appears.
    return !bytes.isEmpty() && db::removeSideFiles(filePath) &&
           writeFileAtomically(filePath, bytes);
}

bool removeAccountSetFiles(const QString &path)
{
    return db::removeDatabaseFiles(path);
}

db::CopyResult keepAccountSetCopy(const QString &path, const QString &target,
                                  const db::BackupProgress &progress)
{
    const db::FileProblem problem = db::prepareDatabaseFile(path);
    if (problem == db::FileProblem::Locked)
        return db::CopyResult::Busy;
    if (problem == db::FileProblem::None) {
        StagedCopy copy(target);
        const db::CopyResult result = copy.copyFrom(path, progress);
        if (result != db::CopyResult::Copied)
            return result;
        return copy.commit() ? result : db::CopyResult::TargetUnwritable;
    }
    // A missing source or a folder ends here, before the target is touched.
    if (!QFileInfo(path).isFile())
        return db::CopyResult::SourceUnreadable;
    const QStringList sides = db::databaseSideFiles(path);
    const QStringList targetSides = db::databaseSideFiles(target);
    bool copied = copyFileVerified(path, target);
    // The two lists are paired by index, so both must name the side files in the same order. A
    // side file the source lacks counts as copied, and the first failure ends the loop.
    for (qsizetype i = 0; copied && i < sides.size(); ++i)
        copied = !QFileInfo::exists(sides[i]) || copyFileVerified(sides[i], targetSides[i]);
    if (copied)
        return db::CopyResult::Copied;
    db::removeDatabaseFiles(target);
    return db::CopyResult::TargetUnwritable;
}

} // namespace mireva
