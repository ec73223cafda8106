/*
 * Turns workbooks into tables of strings by having a headless soffice convert them to CSV and
 * parsing the result. One process run converts all paths, then each .csv is read back in the order
 * of the paths.
 */
#include "workbook_csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

CsvTable parseCsv(const QString &text)
{
    CsvTable rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one: "a""b",c gives the cells a"b and c.
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                cell += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            row << cell;
            cell.clear();
        } else if (ch == u'\n') {
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
        } else if (ch != u'\r') {
            cell += ch;
        }
    }
    // Takes in a last line without a line feed; after "a,b\n" both are empty, so no extra row
    // appears.
    if (!cell.isEmpty() || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

QList<CsvTable> workbooksAsCsv(const QStringList &paths, QString *error)
{
    // A profile of its own keeps the run apart from a soffice already open on the user's profile.
    QTemporaryDir profile;
    QTemporaryDir out;
    QStringList arguments = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
        // Comma, double quotes, UTF-8, from line 1; cells as shown.
        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"),
        out.path()};
    arguments << paths;
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStringLiteral("soffice"), arguments);
    if (!soffice.waitForFinished(180000) && error)
        *error =
            QStringLiteral("soffice did not finish: ") + QString::fromLocal8Bit(soffice.readAll());
    else if (error && soffice.exitCode() != 0)
        *error = QString::fromLocal8Bit(soffice.readAll());
    QList<CsvTable> tables;
    for (const QString &path : paths) {
        // The output is named after the base name alone, "x.y.xlsx" giving "x.y.csv", so the paths
        // need distinct base names. A missing file adds an empty table, which keeps the result
        // aligned with paths.
        QFile csv(
            QDir(out.path()).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
        tables << (csv.open(QIODevice::ReadOnly) ? parseCsv(QString::fromUtf8(csv.readAll()))
                                                 : CsvTable{});
    }
    return tables;
}
