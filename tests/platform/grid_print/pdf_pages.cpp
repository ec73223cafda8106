/*
 * Reads the whole PDF file and takes the page total from the first page tree node that a text
 * pattern finds.
 */
#include "pdf_pages.h"

#include <QFile>
#include <QRegularExpression>

int pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so binary streams do no harm, and `[^>]*` keeps the
    // match inside one dictionary.
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("/Type /Pages\\s[^>]*/Count (\\d+)"))
            .match(QString::fromLatin1(file.readAll()));
    return count.hasMatch() ? count.captured(1).toInt() : -1;
}
