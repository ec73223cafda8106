/*
 * Turns "description|pattern" filter text into Qt name filters and completes file names that lack
 * an extension.
 */
#include "ui/file_filters.h"

#include <QFileInfo>

namespace mireva {

QStringList qtNameFilters(const QString &filter)
{
    if (filter.isEmpty())
        return {};
    if (!filter.contains(u'|'))
        return {filter};
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs: "Text|*.txt;*.log" gives "Text (*.txt *.log)". A last part without
    // a partner serves as its own pattern, and a pair with no pattern is dropped.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1] : description;
        patterns = patterns.split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (patterns.isEmpty())
            continue;
        filters << QStringLiteral("%1 (%2)").arg(description.isEmpty() ? patterns : description,
                                                 patterns);
    }
    return filters;
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    QString ext = extension.trimmed();
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (path.isEmpty() || ext.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return path;
    if (name.endsWith(u'.'))
        return path + ext;
    // Whatever follows the last dot counts as an extension: with "txt", "v1.2" stays as it is,
    // while "data" becomes "data.txt".
    if (!QFileInfo(name).suffix().isEmpty())
        return path;
    return path + u'.' + ext;
}

} // namespace mireva
