// The child process that runs the .xls reader: a sheet comes back whole, and a reader that
// crashes, hangs, runs out of memory or sends damaged bytes gives a refusal, never takes the
// test down.
#include "grid/reader_process.h"
#include "grid/sheet_transfer.h"

#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

using namespace mireva;

// Builds the sheet that the process and transfer tests share: four cells, added out of row order,
// with a number, one text held once for two cells, and a text of its own.
SheetReadResult smallSheet()
{
    SheetBuilder builder{WorkbookLimits{}};
    const qint64 shared = builder.holdText(QStringLiteral("共用的文字"));
    builder.addHeldText(0, 0, shared);
    builder.addHeldText(3, 0, shared);
    builder.addNumber(1, 2, -12.5);
    // UTF-8 can't carry half of a surrogate pair, so this text comes back equal only if its UTF-16
    // units are sent as they are.
    builder.addText(2, 1, QString(1, QChar(0xD83D)) + QStringLiteral("孤")); // a lone surrogate
    return builder.finish();
}

// Writes a sheet as its size and one "row,column:value" per cell, in stored order. Texts are
// looked up, so two sheets compare by what the cells show and not by text index.
QStringList describe(const SheetReadResult &result)
{
    QStringList out{
        QStringLiteral("%1x%2").arg(result.sheet.rowCount).arg(result.sheet.columnCount)};
    for (const SheetCell &cell : result.sheet.cells)
        out << QStringLiteral("%1,%2:").arg(cell.row).arg(cell.column) +
                   (cell.kind == SheetCell::Kind::Number ? QString::number(cell.number)
                                                         : result.sheet.text(cell));
    return out;
}

TEST(ReaderProcess, ASheetComesBackWholeWithItsTextsHeldOnce)
{
    const SheetReadResult sent = smallSheet();
    const SheetReadResult back = readInChildProcess(smallSheet, WorkbookLimits{});
    ASSERT_TRUE(back.ok()) << back.reason.toStdString();
    EXPECT_EQ(describe(back), describe(sent));
    // Three cells show text but two of them share one, so two texts must come back.
    EXPECT_EQ(back.sheet.texts.size(), 2u);

    // A refusal made by the reader itself must cross the process boundary with its error and
    // reason unchanged.
    const SheetReadResult refused = readInChildProcess(
        [&] {
            SheetBuilder b{WorkbookLimits{}};
            b.fail(WorkbookError::TextTooLong, QStringLiteral("why"));
            return b.finish();
        },
        WorkbookLimits{});
    EXPECT_EQ(refused.error, WorkbookError::TextTooLong);
    EXPECT_EQ(refused.reason, "why");
}

TEST(ReaderProcess, AReaderThatDiesHangsOrOverreachesIsRefused)
{
    struct Case {
        const char *name;
        SheetReader reader;
        WorkbookError error;
    };
    const Case cases[] = {
        {"crash",
         [] {
             // The signal ends the child here; the return below gives the lambda its result type.
             std::raise(SIGSEGV);
             return smallSheet();
         },
         WorkbookError::Unreadable},
        {"abort", []() -> SheetReadResult { std::abort(); }, WorkbookError::Unreadable},
        {"exit without a result", []() -> SheetReadResult { _exit(0); }, WorkbookError::Unreadable},
        {"hang",
         [] {
             // `pause` returns after a handled signal, so the loop keeps the child hanging.
             for (;;)
                 pause();
             return smallSheet();
         },
         WorkbookError::Unreadable},
        {"memory without end",
         [] {
             // Filling each 64 MB block with 'x' touches its memory instead of only reserving it.
             // Four blocks already make up the 256 MB allowed below.
             std::vector<std::vector<char>> hog;
             for (;;)
                 hog.emplace_back(std::size_t(64) << 20, 'x');
             return smallSheet();
         },
         WorkbookError::TooLarge},
    };
    // Tightened so that the hang ends after two seconds and the hog soon meets its limit.
    ReaderProcessLimits process;
    process.milliseconds = 2000;
    process.memoryBytes = qint64(256) << 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        const SheetReadResult result = readInChildProcess(c.reader, WorkbookLimits{}, process);
        EXPECT_EQ(result.error, c.error) << result.reason.toStdString();
        EXPECT_TRUE(result.sheet.cells.empty());
        // Far above the two-second limit, to allow for a slow machine, yet it still shows that the
        // parent doesn't wait for the child without end.
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

TEST(SheetTransfer, ReadsTheLayoutBuiltByHand)
{
    // Lowest byte first: le(0x5B57, 2) gives the bytes 57 5B.
    const auto le = [](quint64 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    double number = 2.5;
    quint64 bits = 0;
    std::memcpy(&bits, &number, 8);
    // The bytes are spelled out because a round trip alone would still pass if encoder and decoder
    // changed together. Each cell takes 17 bytes: two 4-byte position numbers, a kind byte (0
    // text, 1 number) and 8 bytes holding a text index or a double's bits.
    QByteArray bytes("MSH1");
    bytes += le(0, 4) + le(0, 4);                              // no error, empty reason
    bytes += le(1, 4) + le(2, 4) + le('a', 2) + le(0x5B57, 2); // one text, "a字"
    bytes += le(2, 4);                                         // two cells
    bytes += le(0, 4) + le(0, 4) + le(0, 1) + le(0, 8);        // A1: text 0
    bytes += le(1, 4) + le(1, 4) + le(1, 1) + le(bits, 8);     // B2: 2.5
    const SheetReadResult result = decodeSheetResult(bytes, WorkbookLimits{});
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    EXPECT_EQ(describe(result), QStringList({"2x2", "0,0:a字", "1,1:2.5"}));
    EXPECT_EQ(encodeSheetResult(result), bytes);

    QByteArray refused("MSH1");
    // The length counts UTF-16 units, so 3 stands before six bytes. A refusal ends after its
    // reason, with no counts of texts or cells.
    refused += le(2, 4) + le(3, 4) + le('w', 2) + le('h', 2) + le('y', 2); // too large, "why"
    const SheetReadResult error = decodeSheetResult(refused, WorkbookLimits{});
    EXPECT_EQ(error.error, WorkbookError::TooLarge);
    EXPECT_EQ(error.reason, "why");
}

TEST(SheetTransfer, DamagedBytesAreRefusedAndLimitsHoldAgain)
{
    const QByteArray good = encodeSheetResult(smallSheet());
    ASSERT_TRUE(decodeSheetResult(good, WorkbookLimits{}).ok());
    // Every shorter beginning, the empty one included, must be refused, so a child that dies while
    // sending can't pass off part of a sheet as a whole one.
    for (qsizetype n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(decodeSheetResult(QByteArrayView(good).first(n), WorkbookLimits{}).error,
                  WorkbookError::Unreadable);
    }
    EXPECT_EQ(decodeSheetResult(good + "x", WorkbookLimits{}).error, WorkbookError::Unreadable);

    // The cells' limits are applied again on this side.
    WorkbookLimits small;
    // The sheet has four cells. Each limit is tried alone, with the others back at their defaults.
    small.maxCells = 3;
    EXPECT_EQ(decodeSheetResult(good, small).error, WorkbookError::TooLarge);
    small = WorkbookLimits{};
    small.maxTextLength = 4;
    EXPECT_EQ(decodeSheetResult(good, small).error, WorkbookError::TextTooLong);
    small = WorkbookLimits{};
    // Held once, the texts have 5 + 2 = 7 characters, which would fit; counted for each cell that
    // shows them they have 5 + 5 + 2 = 12, which is over 10.
    small.maxTotalText = 10;
    EXPECT_EQ(decodeSheetResult(good, small).error, WorkbookError::TooLarge);
    EXPECT_LE(good.size(), maxEncodedSheetBytes(WorkbookLimits{}));

    // Every byte changed in turn: refused or read, within the limits either way.
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray changed = good;
        // XOR with a value other than zero changes the byte every time. Some changes, such as one
        // inside a text, still give a readable sheet, so neither outcome is demanded.
        changed[i] = char(changed[i] ^ 0xA5);
        const SheetReadResult result = decodeSheetResult(changed, WorkbookLimits{});
        if (!result.ok())
            continue;
        for (const SheetCell &cell : result.sheet.cells) {
            // A damaged index must not get through, since looking up the cell's text would then
            // reach past the list.
            EXPECT_TRUE(cell.kind == SheetCell::Kind::Number ||
                        cell.text < result.sheet.texts.size());
        }
    }
}

} // namespace
