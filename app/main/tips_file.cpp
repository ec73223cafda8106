/*
 * Builds the path of a user's tips file, escaping characters of the user name that could not stand
 * in a file name.
 */
#include "main/tips_file.h"

#include "core/program_folder.h"

#include <QDir>

namespace mireva {

namespace {

bool mustEncode(QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
        return true;
    // The percent sign is included so that a name holding "%002F" as text differs from the encoded
    // form of "/".
    return QStringView(u"/\\<>:\"|?*%").contains(c);
}

// "/" becomes "%002F"; the fixed four digits show where the code ends.
QString encodeChar(QChar c)
{
    return QStringLiteral("%") +
           QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString encodeUserFileName(const QString &userName)
{
    QString out;
    out.reserve(userName.size());
    for (qsizetype i = 0; i < userName.size(); ++i) {
        const QChar c = userName[i];
        // Neighbours are read from the input, so the first dot of a run counts too: "a.b" stays,
        // ".." becomes "%002E%002E".
        const bool inDotRun = c == QLatin1Char('.') &&
                              ((i > 0 && userName[i - 1] == QLatin1Char('.')) ||
                               (i + 1 < userName.size() && userName[i + 1] == QLatin1Char('.')));
        out += (inDotRun || mustEncode(c)) ? encodeChar(c) : QString(c);
    }
    return out;
}

QString tipsFolderPath()
{
    return programFilePath(QStringLiteral("ini"));
}

QString tipsFilePath(const QString &userName)
{
    return tipsFolderPath() + QDir::separator() + encodeUserFileName(userName) +
           QStringLiteral(".ini");
}

} // namespace mireva
