#include "accounts/account_set_files.h"

#include "core/file_write.h"
#include "core/program_folder.h"

#include <QFile>

// The resource is compiled into an object of its own; naming its initialiser keeps the linker from
// dropping it from the static library.
static void initTemplateResource()
{
    Q_INIT_RESOURCE(mireva_template_database);
}

namespace mireva {

QString userDatabasePath()
{
    return programFilePath(kUserDatabaseFileName.toString());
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
    return !bytes.isEmpty() && writeFileAtomically(filePath, bytes);
}

} // namespace mireva
