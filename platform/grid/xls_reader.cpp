/*
 * Reads one sheet of an .xls file through freexl into a SheetBuilder, then adds the formula
 * results taken from the file's own bytes. The checks run before the costly steps they guard: file
 * size and declared dimensions come before the full open, and encryption, sheet number and
 * dimensions before the cells. If no cell has failed, the file is read again for
 * addXlsFormulaResults(). Each way out goes through builder.finish(), which gives either the sheet
 * or the failure.
 */
#include "xls_reader.h"

#include "core/date_text.h"
#include "xls_formulas.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <unordered_map>

namespace mireva {

namespace {

// The freexl handle, closed on every path.
class XlsHandle {
public:
    ~XlsHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void *get() const { return m_handle; }
    // Where freexl stores the handle it opens. To be used once per object, since a second open
    // would overwrite the first handle without closing it.
    const void **out() { return &m_handle; }

private:
    const void *m_handle = nullptr;
};

QString freexlReason(const char *what, int code)
{
    return QStringLiteral("%1 failed (%2)").arg(QLatin1StringView(what)).arg(code);
}

} // namespace

SheetReadResult readXlsSheet(const QString &path, int sheetNumber, const WorkbookLimits &limits)
{
    SheetBuilder builder(limits);
    const QFileInfo file(path);
    if (!file.isFile()) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("no such file"));
        return builder.finish();
    }
    if (file.size() > limits.maxFileBytes) {
        builder.fail(WorkbookError::TooLarge, QStringLiteral("file of %1 bytes").arg(file.size()));
        return builder.finish();
    }

    // Kept in a variable because both opens below use a pointer into its bytes.
    const QByteArray name = QFile::encodeName(path);
    // freexl sizes its cell table by the sheet's declared dimensions when it opens the file for
    // reading; its metadata mode reads them without that table, so they are checked first.
    {
        // The inner scope closes this handle before the file is opened in full.
        XlsHandle info;
        unsigned int rows = 0;
        unsigned short columns = 0;
        // A step that fails here is passed over, and the full open below reports it. The test for
        // sheetNumber >= 1 comes before the cast, which would turn 0 - 1 into 65535.
        if (freexl_open_info(name.constData(), info.out()) == FREEXL_OK && sheetNumber >= 1 &&
            freexl_select_active_worksheet(info.get(), (unsigned short)(sheetNumber - 1)) ==
                FREEXL_OK &&
            freexl_worksheet_dimensions(info.get(), &rows, &columns) == FREEXL_OK &&
            qint64(rows) * columns > limits.maxCells) {
            // The product is taken in 64 bits. A sheet declaring 65536 rows and 256 columns makes
            // 16777216 cells, over the default of 4000000.
            builder.fail(
                WorkbookError::TooLarge,
                QStringLiteral("sheet declares %1 rows and %2 columns").arg(rows).arg(columns));
            return builder.finish();
        }
    }
    XlsHandle xls;
    int rc = freexl_open(name.constData(), xls.out());
    if (rc != FREEXL_OK) {
        builder.fail(WorkbookError::Unreadable, freexlReason("open", rc));
        return builder.finish();
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK ||
        info == FREEXL_BIFF_OBFUSCATED) {
        builder.fail(WorkbookError::Unreadable, QStringLiteral("encrypted"));
        return builder.finish();
    }
    unsigned int sheets = 0;
    // If this call fails, sheets stays 0 and the next check refuses any sheet number.
    freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (sheetNumber < 1 || unsigned(sheetNumber) > sheets ||
        (rc = freexl_select_active_worksheet(xls.get(), (unsigned short)(sheetNumber - 1))) !=
            FREEXL_OK) {
        builder.fail(WorkbookError::Unreadable,
                     QStringLiteral("no sheet %1 of %2").arg(sheetNumber).arg(sheets));
        return builder.finish();
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_worksheet_dimensions(xls.get(), &rows, &columns);
    if (rc != FREEXL_OK) {
        builder.fail(WorkbookError::Unreadable, freexlReason("dimensions", rc));
        return builder.finish();
    }
    // Checked again because the metadata pass may have ended early without an answer.
    if (qint64(rows) * columns > limits.maxCells) {
        builder.fail(WorkbookError::TooLarge,
                     QStringLiteral("sheet of %1 rows and %2 columns").arg(rows).arg(columns));
        return builder.finish();
    }

    // The cells of one shared string get the same text from freexl: it is held once for all.
    std::unordered_map<const char *, qint64> sharedTexts;
    for (unsigned int r = 0; r < rows && !builder.failed(); ++r) {
        for (unsigned short c = 0; c < columns && !builder.failed(); ++c) {
            FreeXL_CellValue cell;
            rc = freexl_get_cell_value(xls.get(), r, c, &cell);
            if (rc != FREEXL_OK) {
                builder.fail(WorkbookError::Unreadable, freexlReason("cell", rc));
                break;
            }
            switch (cell.type) {
            case FREEXL_CELL_INT:
                builder.addNumber(int(r), c, cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                builder.addNumber(int(r), c, cell.value.double_value);
                break;
            case FREEXL_CELL_SST_TEXT: {
                // The key is the address of the text, not its characters, so a lookup costs the
                // same for a long text as for a short one. The addresses hold while xls stays
                // open.
                const auto [held, isNew] = sharedTexts.try_emplace(cell.value.text_value, -1);
                if (isNew)
                    held->second = builder.holdText(QString::fromUtf8(cell.value.text_value));
                // When holdText() has failed, the index is -1, but the failure recorded first
                // stays and both loops end.
                builder.addHeldText(int(r), c, held->second);
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_TIME:
                builder.addText(int(r), c, QString::fromUtf8(cell.value.text_value));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                // "YYYY-MM-DD HH:MM:SS" at midnight is shown as the date alone.
                builder.addText(int(r), c,
                                storedDateTextToText(QString::fromUtf8(cell.value.text_value)));
                break;
            // Empty cells add nothing. Formula cells come here too and get their values from
            // addXlsFormulaResults() below.
            default:
                break;
            }
        }
    }
    if (!builder.failed()) {
        QFile bytes(path);
        // Left to the end, so that a sheet that has already failed does not cost a second reading
        // of the whole file.
        if (!bytes.open(QIODevice::ReadOnly))
            builder.fail(WorkbookError::Unreadable, bytes.errorString());
        else
            addXlsFormulaResults(bytes.readAll(), sheetNumber, builder);
    }
    return builder.finish();
}

} // namespace mireva
