/*
 * Runs one soffice process per call, waits for it to end, and returns the path of the workbook it
 * wrote beside the CSV file, or "" with the reason in *why.
 */
#include "office_workbooks.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QString convertWithOffice(const QString &csvPath, const QString &format, QString *why)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        if (why)
            *why = QStringLiteral("soffice not found");
        return {};
    }
    // Declared before the process, so it is destroyed after it: the profile folder is there for as
    // long as the process object lives.
    QTemporaryDir profile;
    const QFileInfo csv(csvPath);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(
        soffice,
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
         QStringLiteral("--headless"), QStringLiteral("--norestore"),
         // comma, double quote, UTF-8, from line 1, standard language, special
         // numbers (dates) detected
         QStringLiteral("--infilter=CSV:44,34,76,1,,0,false,true"), QStringLiteral("--convert-to"),
         format, QStringLiteral("--outdir"), csv.absolutePath(), csv.absoluteFilePath()});
    const bool finished = process.waitForFinished(120000);
    // Only the last suffix is replaced: with "xlsx", a.b.csv gives a.b.xlsx.
    const QString out = csv.absolutePath() + u'/' + csv.completeBaseName() + u'.' + format;
    if (!finished || process.exitCode() != 0 || !QFileInfo::exists(out)) {
        if (why)
            *why = QString::fromLocal8Bit(process.readAll());
        process.kill();
        return {};
    }
    return out;
}
