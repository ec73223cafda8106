/*
 * Collects the cells of one sheet under limits, and turns Excel's number formats and date serials
 * into kinds and text. Texts are held in the sheet's own list and cells refer to them by index;
 * place() checks a cell's position and grows the sheet's extent before the cell is appended. The
 * first failure is final: later adds return false, and finish() gives out the error with an empty
 * sheet. The format and date functions keep no state.
 */
#include "workbook_sheet.h"

#include "core/date_text.h"

#include <QDate>
#include <QHash>
#include <QTime>

#include <cmath>
#include <limits>

namespace mireva {

bool SheetBuilder::place(int row, int column)
{
    if (failed())
        return false;
    // A cell keeps its column in 16 bits.
    const int maxColumns = std::min(m_limits.maxColumns, int(std::numeric_limits<qint16>::max()));
    if (row < 0 || column < 0 || row >= m_limits.maxRows || column >= maxColumns) {
        fail(WorkbookError::TooLarge,
             QStringLiteral("cell at row %1, column %2 lies beyond the sheet's limits")
                 .arg(qint64(row) + 1)
                 .arg(qint64(column) + 1));
        return false;
    }
    // The extent reaches from cell (0, 0) to the farthest one, so a single cell at row 999999,
    // column 99 counts as 100,000,000. The cells are counted as well, because repeated ones at the
    // same position do not widen the extent.
    const qint64 rows = std::max<qint64>(m_sheet.rowCount, qint64(row) + 1);
    const qint64 columns = std::max<qint64>(m_sheet.columnCount, qint64(column) + 1);
    if (rows * columns > m_limits.maxCells || qint64(m_sheet.cells.size()) >= m_limits.maxCells) {
        fail(WorkbookError::TooLarge,
             QStringLiteral("sheet of %1 rows and %2 columns is too large").arg(rows).arg(columns));
        return false;
    }
    m_sheet.rowCount = int(rows);
    m_sheet.columnCount = int(columns);
    return true;
}

bool SheetBuilder::addText(int row, int column, QStringView text)
{
    // An empty text makes no cell, and its position is neither checked nor counted in the extent.
    if (text.isEmpty())
        return !failed();
    // One remembered index per hash bucket. The comparison below decides, so a collision only
    // means that a text is stored again.
    qint64 &recent = m_recentTexts[qHash(text) % m_recentTexts.size()];
    if (recent >= 0 && !failed() && m_sheet.texts.at(std::size_t(recent)) == text)
        return addHeldText(row, column, recent);
    const qint64 index = holdText(text);
    if (index >= 0)
        recent = index;
    return index >= 0 && addHeldText(row, column, index);
}

qint64 SheetBuilder::holdText(QStringView text)
{
    if (failed())
        return -1;
    if (text.size() > std::min(m_limits.maxTextLength, SheetTexts::kMaxLength)) {
        fail(WorkbookError::TextTooLong,
             QStringLiteral("text of %1 characters is too long").arg(text.size()));
        return -1;
    }
    m_heldChars += text.size();
    // The count stays within 32 bits because a cell keeps its text's index in a quint32.
    if (m_heldChars > m_limits.maxTotalText ||
        qint64(m_sheet.texts.size()) >= std::numeric_limits<quint32>::max()) {
        fail(WorkbookError::TooLarge,
             QStringLiteral("texts of more than %1 characters").arg(m_limits.maxTotalText));
        return -1;
    }
    m_sheet.texts.add(text);
    return qint64(m_sheet.texts.size()) - 1;
}

bool SheetBuilder::addHeldText(int row, int column, qint64 index)
{
    if (failed())
        return false;
    if (index < 0 || index >= qint64(m_sheet.texts.size())) {
        fail(WorkbookError::Unreadable, QStringLiteral("no text %1").arg(index));
        return false;
    }
    const qsizetype size = m_sheet.texts.at(std::size_t(index)).size();
    // holdText() gives an empty text an index like any other; it is here that its cell is dropped.
    if (size == 0)
        return true;
    // Counted once per cell, unlike m_heldChars: 1,000 characters held once and shown by 500 cells
    // count as 500,000.
    m_shownChars += size;
    if (m_shownChars > m_limits.maxTotalText) {
        fail(WorkbookError::TooLarge, QStringLiteral("cells with more than %1 characters of text")
                                          .arg(m_limits.maxTotalText));
        return false;
    }
    if (!place(row, column))
        return false;
    SheetCell cell;
    cell.row = row;
    cell.column = qint16(column);
    cell.kind = SheetCell::Kind::Text;
    cell.text = quint32(index);
    m_sheet.cells.push_back(cell);
    return true;
}

bool SheetBuilder::addNumber(int row, int column, double number)
{
    if (!std::isfinite(number)) {
        fail(WorkbookError::Unreadable, QStringLiteral("number is not finite"));
        return false;
    }
    if (!place(row, column))
        return false;
    SheetCell cell;
    cell.row = row;
    cell.column = qint16(column);
    cell.kind = SheetCell::Kind::Number;
    cell.number = number;
    m_sheet.cells.push_back(cell);
    return true;
}

void SheetBuilder::fail(WorkbookError error, const QString &reason)
{
    if (failed())
        return;
    m_error = error;
    m_reason = reason;
}

// Moves the sheet out but resets neither the error nor the counters, so a builder serves for one
// sheet.
SheetReadResult SheetBuilder::finish()
{
    SheetReadResult result;
    result.error = m_error;
    result.reason = m_reason;
    if (!failed())
        result.sheet = std::move(m_sheet);
    m_sheet = Sheet();
    return result;
}

NumberFormatKind builtInFormatKind(int id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || id == 36 ||
        (id >= 50 && id <= 58))
        return NumberFormatKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47))
        return NumberFormatKind::Time;
    return NumberFormatKind::Plain;
}

NumberFormatKind formatCodeKind(const QString &code)
{
    // An m can be a month or minutes, so it is noted apart and decides only when nothing else
    // does: "h:mm" is Time, "yyyy-mm" and "mmm" are Date.
    bool date = false, time = false, month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            // Quoted text is skipped, as its letters are no date parts; an unclosed quote ends the
            // scan with what was found so far.
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0)
                break;
            i = close;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                break;
            // [h], [mm], [ss]: elapsed time; any other bracket is a colour or a locale
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            // The counts add up to the size only when every character is h, m or s: 2 of 2 for
            // "hh", 0 of 3 for "red".
            if (!inside.isEmpty() &&
                inside.count(u'h') + inside.count(u'm') + inside.count(u's') == inside.size())
                time = true;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown or repeated as it is
        } else if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'm') {
            month = true;
        }
    }
    if (date)
        return NumberFormatKind::Date;
    if (time)
        return NumberFormatKind::Time;
    return month ? NumberFormatKind::Date : NumberFormatKind::Plain;
}

QString serialDateText(double serial, bool date1904, NumberFormatKind kind)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.999999)
        return {};
    qint64 days = qint64(std::floor(serial));
    qint64 seconds = qint64(std::llround((serial - double(days)) * 86400.0));
    // Rounding can fill the day: 1.999999 gives 86400 seconds, which becomes day 2 at 00:00:00.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    // Whole days are dropped here: 1.5 gives 12:00:00.
    if (kind == NumberFormatKind::Time)
        return time.toString(QStringLiteral("HH:mm:ss"));
    QDate date;
    // The 1900 system counts a 29 February 1900 that never was, as serial 60. Hence two base
    // dates: 59 gives 1900-02-28 and 61 gives 1900-03-01.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else if (days >= 1 && days < 60)
        date = QDate(1899, 12, 31).addDays(days);
    else
        return {}; // day 0 and the phantom 1900-02-29
    // Reached by rounding up at the last serial, or by the later base date of the 1904 system.
    if (date.year() > 9999)
        return {};
    // A wall-clock text: no time zone to look up per cell.
    return dateTimeToText(date, time);
}

QString columnLetters(int column)
{
    QString letters;
    // Letters run from 1 to 26 with no zero, hence the n - 1: column 27 starts with n = 28, gives
    // B, then n = 1 gives A, so "AB".
    for (qint64 n = qint64(column) + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + int((n - 1) % 26)));
    return letters;
}

} // namespace mireva
