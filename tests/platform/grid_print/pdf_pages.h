#pragma once

#include <QString>

// The page count of a PDF file's page tree; -1 when the file cannot be read or has none.
int pdfPageCount(const QString &path);
