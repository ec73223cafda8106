#pragma once

// One sheet of a workbook as the import reads it: the cells that hold a value, each a text or a
// number, with the bounds that keep a hostile file from making us hold more than a shop's sheet
// needs. The readers (xlsx_reader.h, xls_reader.h) fill a Sheet through a SheetBuilder.

#include "sheet_storage.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace mireva {

struct Sheet {
    // The rectangle from A1 to the last row and column that hold a value.
    int rowCount = 0;
    int columnCount = 0;
    // In reading order; of two cells at one position the later one counts.
    SheetCells cells;
    // The texts of the cells, each held once however many cells show it. A date cell holds its
    // date text ("2012-10-01", "2012-10-01 08:30:00").
    SheetTexts texts;

    QStringView textView(const SheetCell &cell) const { return texts.at(cell.text); }
    QString text(const SheetCell &cell) const { return textView(cell).toString(); }
};

// What a workbook may make the readers hold. The defaults are the format's own sheet size and
// text length, with the rectangle and the unpacked parts kept to what memory allows.
struct WorkbookLimits {
    qint64 maxFileBytes = qint64(200) << 20;
    qint64 maxPartBytes = qint64(200) << 20; // one unpacked part: sheet, strings or styles
    int maxRows = 1048576;
    int maxColumns = 16384;
    qint64 maxCells = 4000000; // rows x columns of the rectangle
    int maxTextLength = 32767; // held to SheetTexts::kMaxLength
    // The characters of all the cells' texts, a text counted for each cell that shows it (what
    // the grid shows and the import may store), and, apart, of all the texts held.
    qint64 maxTotalText = qint64(64) << 20;
    int maxXmlDepth = 256; // elements inside each other in one part
    // The XML reader holds a token (a text, a tag, a comment) whole before it gives it out, and
    // checks the attributes of a tag against each other: both are kept well above what an office
    // program writes (a cell text of the longest length with every character escaped).
    int maxXmlTokenBytes = 256 * 1024;
    int maxXmlAttributes = 256;
    qint64 maxSharedStrings = 2000000;
    int maxStyles = 65536;
};

enum class WorkbookError {
    None,
    Unreadable,  // not a workbook, damaged, encrypted, or without the sheet asked for
    TooLarge,    // a sheet, part, file, total of texts or XML beyond the limits
    TextTooLong, // a text beyond maxTextLength
};

struct SheetReadResult {
    Sheet sheet;
    WorkbookError error = WorkbookError::None;
    QString reason; // why it failed, for tests and diagnostics; the user sees a message

    bool ok() const { return error == WorkbookError::None; }
};

// Collects the cells of a sheet and refuses, once and for all, the first one beyond the limits.
class SheetBuilder {
public:
    explicit SheetBuilder(const WorkbookLimits &limits) : m_limits(limits)
    {
        m_recentTexts.fill(-1);
    }

    // False (and the builder failed) when the cell lies beyond the limits or its text is too
    // long. Empty texts are left out; a text equal to one added lately is held once for both.
    bool addText(int row, int column, QStringView text);
    bool addNumber(int row, int column, double number);
    // Holds a text that cells may show later (a shared string): its index for addHeldText(),
    // or -1 (and the builder failed) when it is too long or the texts held are too many.
    qint64 holdText(QStringView text);
    // A cell that shows a text held before, without another copy of it. An empty text is left
    // out; an index never given out fails the builder as unreadable.
    bool addHeldText(int row, int column, qint64 index);
    // Fails the builder with a reason; the first failure stays.
    void fail(WorkbookError error, const QString &reason);
    bool failed() const { return m_error != WorkbookError::None; }
    const WorkbookLimits &limits() const { return m_limits; }

    // The sheet read, or the failure.
    SheetReadResult finish();

private:
    bool place(int row, int column);

    WorkbookLimits m_limits;
    Sheet m_sheet;
    qint64 m_heldChars = 0;  // of the texts held
    qint64 m_shownChars = 0; // of the cells' texts
    // The texts added lately, by a hash of theirs: a sheet's rows repeat their categories,
    // units and suppliers.
    std::array<qint64, 256> m_recentTexts;
    WorkbookError m_error = WorkbookError::None;
    QString m_reason;
};

// How a number format shows a number: plainly, as a date (with its time when it has one), or as
// a time of day.
enum class NumberFormatKind { Plain, Date, Time };
// The kind of a built-in format id (14 to 22, 27 to 36, 45 to 47, 50 to 58 are dates and times).
NumberFormatKind builtInFormatKind(int id);
// The kind of a format code, read outside quotes, escapes and brackets: a date when it has y or
// d, a time when it has h or s but neither, a date (a month) when it has m alone.
NumberFormatKind formatCodeKind(const QString &code);

// The date text of a serial date: days since 1899-12-30 (the 1900 system, whose day 60 is the
// non-existent 1900-02-29) or since 1904-01-01, the fraction being the time of day. Midnight
// gives "YYYY-MM-DD", other times "YYYY-MM-DD HH:MM:SS"; a Time format gives "HH:MM:SS". Empty
// for a serial outside the years 1900 to 9999.
QString serialDateText(double serial, bool date1904, NumberFormatKind kind);

// Column letters: 0 -> "A", 25 -> "Z", 26 -> "AA".
QString columnLetters(int column);

} // namespace mireva
