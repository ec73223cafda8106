#pragma once

// .xls workbooks built by hand for the reader tests and the fuzz seeds: BIFF8 records in a
// compound document of 512-byte sectors.

#include <QByteArray>
#include <QString>

// One BIFF record: its type, its length and the data.
QByteArray biffRecord(quint16 type, const QByteArray &data);

// A 16-bit number and a 64-bit float, least significant byte first.
QByteArray le16(quint16 value);
QByteArray le64(double value);

// The globals of a workbook with one sheet: BOF, the given records (formats, cell formats, date
// mode), the sheet's BOUNDSHEET and EOF; then the sheet: BOF, its records and EOF. The Workbook
// stream is padded to 4096 bytes, so it lives in the container's ordinary sectors.
QByteArray xlsWorkbookStream(const QByteArray &globalRecords, const QByteArray &sheetRecords);

// The compound document that holds that stream under the name "Workbook".
QByteArray xlsFile(const QByteArray &workbookStream);
