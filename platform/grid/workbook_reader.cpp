/*
 * Picks a reader by the file's first four bytes and passes its result on; a file refused here gets
 * its error through a SheetBuilder that holds no cells. A compound document is reopened by path in
 * a child process, while a zip is loaded whole and parsed from memory.
 */
#include "workbook_reader.h"

#include "reader_process.h"
#include "xls_reader.h"
#include "xlsx_reader.h"

#include <QFile>

namespace mireva {

SheetReadResult readWorkbookSheet(const QString &path, int sheetNumber,
                                  const WorkbookLimits &limits)
{
    SheetBuilder builder(limits);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        builder.fail(WorkbookError::Unreadable, file.errorString());
        return builder.finish();
    }
    // peek() leaves the read position at the start, so readAll() below still returns these bytes
    // too.
    const QByteArray head = file.peek(4);
    if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0")) {
        file.close();
        // freexl trusts much of what a file says: a damaged one can crash it.
        return readInChildProcess([&] { return readXlsSheet(path, sheetNumber, limits); }, limits);
    }
    if (head != QByteArrayLiteral("PK\x03\x04")) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("not a workbook"));
        return builder.finish();
    }
    // Checked before readAll(), so that a file over the limit is never loaded.
    if (file.size() > limits.maxFileBytes) {
        builder.fail(WorkbookError::TooLarge, QStringLiteral("file of %1 bytes").arg(file.size()));
        return builder.finish();
    }
    const QByteArray bytes = file.readAll();
    // readAll() reports no error itself; a differing size shows it.
    if (bytes.size() != file.size()) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("file cannot be read whole"));
        return builder.finish();
    }
    return readXlsxSheet(bytes, sheetNumber, limits);
}

QString workbookErrorMessage(WorkbookError error)
{
    switch (error) {
    case WorkbookError::None:
        return {};
    case WorkbookError::TooLarge:
        return QStringLiteral("Excel文件的表格过大，无法读取！");
    case WorkbookError::TextTooLong:
        return QStringLiteral("Excel文件中有单元格的文字过长，无法读取！");
    case WorkbookError::Unreadable:
        break;
    }
    return QStringLiteral("无法读取该Excel文件，文件可能已损坏或不是Excel工作簿！");
}

} // namespace mireva
