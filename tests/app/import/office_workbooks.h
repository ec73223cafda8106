#pragma once

// Workbooks written by an office program for the import tests: LibreOffice converting a CSV
// text, with a profile of its own, so parallel runs do not meet.

#include <QString>
#include <QTemporaryDir>

// Converts the CSV file (UTF-8, comma-separated, dates and numbers recognised as LibreOffice
// recognises them when typed) to "xlsx" or "xls" in the same folder. The path of the workbook,
// or "" when LibreOffice is missing or failed; *why (when given) tells which.
QString convertWithOffice(const QString &csvPath, const QString &format, QString *why = nullptr);
