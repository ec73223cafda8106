// Fuzz target of the workbook readers. The first byte chooses what the rest is: a whole file, or
// the XML of a sheet, its shared strings and its styles (split at NUL bytes) packed into a
// workbook, so the mutations reach the XML readers past the zip checksums. First bytes 0xFE and
// 0xFF feed the .xls formula reader instead: a whole compound document, or a Workbook stream put
// in one; 0xFC and 0xFD feed the same to the .xls reader through freexl, and 0xFB feeds the
// decoder of what the reader's child process sends back.
//
// freexl trusts its input (a few dozen mutations of an office file find it crashing or
// overrunning a buffer, and it reads memory it never wrote, so two runs on one file may differ),
// so the program runs it in a child process, and so does this target: a freexl defect is then
// the refusal it is in the program, not a finding. What the child's sanitizer reports in our own
// code is a finding: the child ends with kOurFault, which the target turns into a crash of its
// own. The child's coverage stays in the child; the parent's side (the pipe, the decoding, the
// limits) is what guides the fuzzing there.
#include "grid/reader_process.h"
#include "grid/sheet_transfer.h"
#include "grid/xls_formulas.h"
#include "grid/xls_reader.h"
#include "grid/xlsx_reader.h"
#include "xls_parts.h"
#include "xlsx_parts.h"

#include <QByteArrayList>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace mireva;

extern "C" void __asan_set_error_report_callback(void (*callback)(const char *));
extern "C" void __sanitizer_set_death_callback(void (*callback)());

namespace {

WorkbookLimits fuzzLimits()
{
    WorkbookLimits limits;
    limits.maxPartBytes = 4 << 20;
    limits.maxCells = 200000;
    limits.maxTextLength = 4096;
    return limits;
}

void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed on line %d\n", line);
        std::abort();
    }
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

constexpr int kOurFault = 77;
bool inChild = false;
long xlsInputs = 0; // read through freexl, told at the end of the run

void tellXlsInputs()
{
    if (!inChild)
        std::fprintf(stderr, "inputs read through freexl: %ld\n", xlsInputs);
}

// A sanitizer report in the child: freexl's own defects (freexl among the first three frames:
// a fault in it, or in the C library or an interceptor it called) end the child as any crash
// would; any other is ours.
void onReport(const char *report)
{
    if (!inChild)
        return;
    const char *frames = std::strstr(report, "#0 ");
    std::string top = frames ? frames : "";
    top = top.substr(0, top.find("#3 "));
    if (top.find("libfreexl") == std::string::npos)
        _exit(kOurFault);
}

// The bytes as a file that freexl can open by its path: a file in memory, written over each time.
QString asFile(const QByteArray &bytes)
{
    static const int fd = memfd_create("xls", 0);
    check(fd >= 0);
    check(ftruncate(fd, 0) == 0);
    check(pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) == bytes.size());
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const WorkbookLimits limits = fuzzLimits();
    const QByteArray rest =
        QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] == 0xFB) {
        checkResult(decodeSheetResult(rest, limits), limits);
        return 0;
    }
    if (data[0] == 0xFC || data[0] == 0xFD) {
        static const bool reporting =
            (__asan_set_error_report_callback(onReport), std::atexit(tellXlsInputs), true);
        Q_UNUSED(reporting);
        ++xlsInputs;
        const QString path = asFile(data[0] == 0xFC ? rest : xlsFile(rest));
        ReaderProcessLimits process;
        process.milliseconds = 250; // freexl loops forever on some damaged files
        const SheetReadResult isolated = readInChildProcess(
            [&] {
                inChild = true;
                __sanitizer_set_death_callback(nullptr); // no crash file of the fuzzer's
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, 2); // the reports of freexl's defects
                return readXlsSheet(path, 1, limits);
            },
            limits, process);
        check(isolated.reason != QStringLiteral("the reader failed (%1)").arg(kOurFault));
        checkResult(isolated, limits);
        // What came through the pipe goes through again unchanged.
        const SheetReadResult back = decodeSheetResult(encodeSheetResult(isolated), limits);
        check(back.error == isolated.error && back.reason == isolated.reason.left(1000));
        check(back.sheet.rowCount == isolated.sheet.rowCount &&
              back.sheet.columnCount == isolated.sheet.columnCount &&
              back.sheet.cells.size() == isolated.sheet.cells.size());
        for (std::size_t i = 0; i < back.sheet.cells.size(); ++i) {
            const SheetCell &a = isolated.sheet.cells[i], &b = back.sheet.cells[i];
            check(a.row == b.row && a.column == b.column && a.kind == b.kind);
            check(a.kind == SheetCell::Kind::Number
                      ? std::memcmp(&a.number, &b.number, sizeof a.number) == 0
                      : isolated.sheet.text(a) == back.sheet.text(b));
        }
        return 0;
    }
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
