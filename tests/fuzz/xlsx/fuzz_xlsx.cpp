// Fuzz target of the .xlsx reader. The first byte chooses what the rest is: a whole file, or the
// XML of a sheet, its shared strings and its styles (split at NUL bytes) packed into a workbook,
// so the mutations reach the XML readers past the zip checksums. First bytes 0xFE and 0xFF feed
// the .xls formula reader instead: a whole compound document, or a Workbook stream put in one.
#include "grid/xls_formulas.h"
#include "grid/xlsx_reader.h"
#include "xls_parts.h"
#include "xlsx_parts.h"

#include <QByteArrayList>
#include <QList>

#include <cstdint>
#include <cstdlib>

using namespace mireva;

namespace {

WorkbookLimits fuzzLimits()
{
    WorkbookLimits limits;
    limits.maxPartBytes = 4 << 20;
    limits.maxCells = 200000;
    limits.maxTextLength = 4096;
    return limits;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkResult(const SheetReadResult &result, const WorkbookLimits &limits)
{
    if (!result.ok()) {
        check(result.sheet.cells.empty());
        return;
    }
    const Sheet &sheet = result.sheet;
    check(qint64(sheet.rowCount) * sheet.columnCount <= limits.maxCells);
    for (const SheetCell &cell : sheet.cells) {
        check(cell.row >= 0 && cell.row < sheet.rowCount);
        check(cell.column >= 0 && cell.column < sheet.columnCount);
        check(cell.kind == SheetCell::Kind::Number ||
              (cell.text < sheet.texts.size() && sheet.text(cell).size() <= limits.maxTextLength));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const WorkbookLimits limits = fuzzLimits();
    const QByteArray rest =
        QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] >= 0xFE) {
        SheetBuilder builder(limits);
        addXlsFormulaResults(data[0] == 0xFE ? rest : xlsFile(rest), 1, builder);
        checkResult(builder.finish(), limits);
        return 0;
    }
    QByteArray file;
    if (data[0] % 2 == 0) {
        file = rest;
    } else {
        const QList<QByteArray> pieces = rest.split('\0');
        auto piece = [&](int i) {
            return i < pieces.size() ? QString::fromUtf8(pieces[i]) : QString();
        };
        file = zipParts(workbookParts({piece(0)}, piece(1), piece(2)), false);
    }
    checkResult(readXlsxSheet(file, 1 + data[0] % 3 / 2, limits), limits);
    return 0;
}
