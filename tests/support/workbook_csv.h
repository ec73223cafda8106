#pragma once

// Workbooks read back by LibreOffice: each file converted to CSV (UTF-8, cells as shown) by
// `soffice --headless` with a private profile, so parallel runs do not clash.

#include <QList>
#include <QString>
#include <QStringList>

using CsvTable = QList<QStringList>;

// The first sheet of each workbook as rows of cells, in the order of the paths; an empty table
// for a file LibreOffice could not convert. *error (when given) tells what went wrong.
QList<CsvTable> workbooksAsCsv(const QStringList &paths, QString *error = nullptr);

// Rows of CSV text (comma, double quotes).
CsvTable parseCsv(const QString &text);
