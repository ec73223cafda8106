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

// A FORMULA record at (row, column) with cell format xf and the 8 bytes of its result.
QByteArray formula(int row, int column, int xf, const QByteArray &result);

// The result bytes of a formula whose value is not a number: kind 0 text, 1 truth value,
// 2 error, 3 empty text.
QByteArray special(quint8 kind, quint8 value = 0);

// An 8-bit (Latin-1) or 16-bit string of the STRING and FORMAT records.
QByteArray chars(const QString &text, bool wide);

// An XF record of that number format.
QByteArray xf(quint16 format);
