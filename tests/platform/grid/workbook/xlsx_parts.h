#pragma once

// Workbooks built by hand, part by part, for the reader tests and the fuzz seeds.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

using XlsxParts = std::vector<std::pair<QString, QByteArray>>;

// A zip of the parts, deflated or stored, or empty when it could not be written.
QByteArray zipParts(const XlsxParts &parts, bool deflate = true);

// The parts of a workbook with one sheet (or more) : the package and workbook relationships,
// the workbook, each sheet's XML with `sheetData` inside its worksheet element, and the shared
// strings and styles when not empty (the text inside <sst> and <styleSheet>).
XlsxParts workbookParts(const std::vector<QString> &sheetData, const QString &sharedStrings = {},
                        const QString &styles = {}, const QString &workbookProperties = {});
