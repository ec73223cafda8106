/*
 * Stores the grid's cells in chunks of rows, each cell as a value (a number or a text slot) and a
 * 16-bit attribute that joins its kind with the index of a look, a pair of format and style. Texts
 * lie in one arena, where cells with equal texts can share storage; compaction copies the texts
 * still in use to a fresh arena and rewrites the slots in the cells. Whoever overwrites a text
 * cell therefore gives up its old slot first. Changes to cells and layout go to a single listener,
 * while a row writer reports once for all it writes.
 */
#include "grid_model.h"

#include "core/numbers.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>

namespace mireva {

GridModel::GridModel() = default;

void GridModel::setChangeListener(std::function<void(Change)> listener)
{
    m_listener = std::move(listener);
}

// Finds the largest power of two of rows that fits a chunk, up to 4096. If a row takes a tenth of
// kChunkBytes the shift is 3: 8 rows fit, 16 would not. A row larger than a chunk still gets one
// of its own.
int GridModel::chunkShiftFor(int cols)
{
    const std::size_t rowBytes = kCellBytes * std::size_t(std::max(cols, 1));
    int shift = 0;
    while (shift < 12 && (rowBytes << (shift + 1)) <= kChunkBytes)
        ++shift;
    return shift;
}

GridModel::Chunk GridModel::newChunk(int cols) const
{
    // The arrays start zeroed, and attribute 0 is an empty cell with look 0, the same state
    // emptyRow leaves. Row data is allocated only once a row of the chunk needs it.
    const std::size_t cells = std::size_t(chunkRows()) * std::size_t(cols);
    return {std::make_unique<Value[]>(cells), std::make_unique<quint16[]>(cells), nullptr, nullptr};
}

// Never allocates: null means that no row of this chunk has been given data. The row has to be
// within the chunks.
QVariant *GridModel::rowDataOf(int row)
{
    Chunk &chunk = m_chunks[chunkOf(row)];
    return chunk.rowData ? &chunk.rowData[indexInChunk(row)] : nullptr;
}

QVariant &GridModel::makeRowData(int row)
{
    Chunk &chunk = m_chunks[chunkOf(row)];
    if (!chunk.rowData)
        chunk.rowData = std::make_unique<QVariant[]>(std::size_t(chunkRows()));
    return chunk.rowData[indexInChunk(row)];
}

void GridModel::emptyRow(int row)
{
    const RowRef cells = rowRef(row);
    for (int col = 0; col < m_cols; ++col) {
        // The slot has to be released before the value is overwritten, or the arena would go on
        // counting the text as used.
        dropText(cells.values[col], cells.attrs[col]);
        cells.values[col] = Value();
        cells.attrs[col] = 0;
    }
    if (QVariant *data = rowDataOf(row))
        *data = QVariant();
}

void GridModel::setRowCount(int rows)
{
    rows = std::max(0, rows);
    if (rows == m_rows)
        return;
    const bool grew = rows > m_rows;
    // Rounds up to whole chunks: with 8 rows to a chunk, 17 rows need (17 + 7) >> 3 = 3.
    const std::size_t chunks = (std::size_t(rows) + std::size_t(chunkRows()) - 1) >> m_chunkShift;
    // Rows that leave the grid are emptied, so rows added later start empty. When most rows go,
    // their chunks go unvisited and the texts of the rows that stay are rebuilt.
    const bool mostGo = !grew && m_rows - rows > rows;
    // The last chunk kept may hold rows that leave, and these are still emptied. Going from 100
    // rows to 10 with 8 to a chunk, rows 10 to 15 are emptied and 16 to 99 go with their chunks.
    const int lastEmptied = mostGo ? std::min(m_rows, int(chunks) << m_chunkShift) : m_rows;
    for (int row = rows; row < lastEmptied; ++row)
        emptyRow(row);
    if (chunks < m_chunks.size())
        m_chunks.resize(chunks);
    while (m_chunks.size() < chunks)
        m_chunks.push_back(newChunk(m_cols));
    m_rows = rows;
    m_heights.setCount(rows);
    // Has to follow the new row count, since compaction walks the rows up to m_rows. It also drops
    // the texts of the unvisited rows, which were never released.
    if (mostGo)
        compactTexts();
    // Rows added one by one (a streamed fill) cost no walk over the blocks.
    if (grew)
        changed(Change::Layout);
    else
        afterCut();
}

// The number of rows in a chunk depends on the column count, so every row is copied into newly
// laid out chunks.
void GridModel::setColumnCount(int cols)
{
    cols = std::max(0, cols);
    if (cols == m_cols)
        return;
    const int kept = std::min(cols, m_cols);
    GridModel moved; // only its chunk layout is used
    moved.m_cols = cols;
    moved.m_chunkShift = chunkShiftFor(cols);
    for (int row = 0; row < m_rows; ++row) {
        if (moved.chunkOf(row) == moved.m_chunks.size())
            moved.m_chunks.push_back(moved.newChunk(cols));
        const RowRef from = rowRef(row);
        const RowRef to = moved.rowRef(row);
        for (int c = 0; c < m_cols; ++c) {
            if (c < kept) {
                // The slot moves as it is, without a release: the old chunk is thrown away below,
                // so the text keeps its one holder.
                to.values[c] = from.values[c];
                to.attrs[c] = from.attrs[c];
            } else {
                dropText(from.values[c], from.attrs[c]);
            }
        }
        // Only rows with data are moved, so that chunks without any allocate nothing for it.
        if (QVariant *data = rowDataOf(row); data && !data->isNull())
            moved.makeRowData(row) = std::move(*data);
    }
    // Chunks, shift and column count belong together; a row looked up between these assignments
    // would be found in the wrong place.
    m_chunks = std::move(moved.m_chunks);
    m_chunkShift = moved.m_chunkShift;
    m_cols = cols;
    m_widths.setCount(cols);
    relistGroups(); // the rows' group lists stayed with the old chunks
    afterCut();
}

void GridModel::afterCut()
{
    dropBlocksOutside();
    if (m_texts.wantsCompaction())
        compactTexts();
    changed(Change::Layout);
}

void GridModel::removeRow(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    emptyRow(row);
    // The rows below move up one; the emptied row ends up last and leaves.
    for (int r = row; r + 1 < m_rows; ++r) {
        // Values are copied with their slots and no text is touched; each slot passes from the
        // lower row to the upper.
        const RowRef from = rowRef(r + 1);
        const RowRef to = rowRef(r);
        std::copy_n(from.values, m_cols, to.values);
        std::copy_n(from.attrs, m_cols, to.attrs);
        QVariant *below = rowDataOf(r + 1);
        if (below && !below->isNull())
            makeRowData(r) = std::exchange(*below, QVariant());
        else if (QVariant *data = rowDataOf(r))
            *data = QVariant();
    }
    // After the moves the last row still holds copies of slots that now belong to the row above,
    // so it is blanked without releasing them.
    const RowRef last = rowRef(m_rows - 1);
    std::fill_n(last.values, m_cols, Value());
    std::fill_n(last.attrs, m_cols, quint16(0));
    --m_rows;
    m_chunks.resize((std::size_t(m_rows) + std::size_t(chunkRows()) - 1) >> m_chunkShift);
    m_heights.remove(row);
    // Blocks below move up; a block over the row loses it, and one-cell blocks dissolve.
    for (MergeGroup &g : m_groups) {
        // A block over rows 3 to 5 becomes 2 to 4 when row 1 goes, and 3 to 4 when row 3, 4 or 5
        // goes.
        if (!g.live() || g.bottom < row)
            continue;
        if (g.top > row)
            --g.top;
        --g.bottom;
        // With a single row left, a span of one column is a lone cell and goes, while wider spans
        // stay merged.
        if (g.top == g.bottom) {
            g.columns = 0;
            if (g.spans)
                std::erase_if(*g.spans, [](const Span &s) { return s.left == s.right; });
        }
        if (!g.live() || g.empty())
            g = MergeGroup{};
    }
    relistGroups();
    if (m_texts.wantsCompaction())
        compactTexts();
    changed(Change::Layout);
}

// The default row height and column width and the listener survive; one fixed row and no fixed
// column is the state after it.
void GridModel::clear()
{
    m_rows = 0;
    m_cols = 0;
    m_fixedRows = 1;
    m_fixedCols = 0;
    m_drawZero = false;
    m_chunks.clear();
    m_chunkShift = chunkShiftFor(0);
    m_texts.clear();
    forgetColumnTexts();
    m_styles.clear();
    // The remembered edits name looks by index, so they have to go together with the styles.
    m_styleEdits = {};
    m_nextStyleEdit = 0;
    m_colorEdits = {};
    m_nextColorEdit = 0;
    m_lastFormatFrom = 0;
    m_lastFormat = 0;
    m_lastFormatTo = 0;
    m_groups.clear();
    m_groups.emplace_back();
    m_freeGroups.clear();
    m_groupLists.clear();
    m_freeGroupLists.clear();
    m_heights = AxisSizes(m_heights.defaultSize());
    m_widths = AxisSizes(m_widths.defaultSize());
    changed(Change::Layout);
}

void GridModel::dropText(const Value &v, quint16 attr)
{
    // For other kinds the value holds no slot. The cell itself is left as it is, and the caller
    // overwrites it.
    if (kindOf(attr) == CellKind::Text)
        m_texts.release(v.text);
}

// Any slot kept outside the cells is stale after this, so callers must not use one across the
// call.
void GridModel::compactTexts()
{
    TextArena fresh;
    m_texts.beginCompaction(fresh);
    // A shared text is kept once for all its cells: mostly the cells below it in its column,
    // else any cell that a fill gave the same slot.
    struct Moved {
        TextArena::Slot from, to;
    };
    // One remembered move per column spares a run of equal cells the hash lookup.
    std::vector<Moved> lastShared(static_cast<std::size_t>(m_cols));
    std::unordered_map<quint32, TextArena::Slot> sharedMoves;
    for (int row = 0; row < m_rows; ++row) {
        const RowRef cells = rowRef(row);
        for (int col = 0; col < m_cols; ++col) {
            if (kindOf(cells.attrs[col]) != CellKind::Text)
                continue;
            TextArena::Slot &text = cells.values[col].text;
            // An unshared text has one cell as its holder and can be copied without looking for
            // others.
            if (!text.isShared()) {
                text = fresh.keep(m_texts, text);
                continue;
            }
            Moved &last = lastShared[std::size_t(col)];
            if (!last.from.isShared() || !last.from.sameText(text)) {
                const auto [moved, isNew] = sharedMoves.try_emplace(text.offset);
                // An entry with the same offset but another size stands for a different text, so
                // it is kept anew.
                if (isNew || moved->second.size() != text.size())
                    moved->second = fresh.keep(m_texts, text).shared();
                last = {text, moved->second};
            }
            text = last.to;
        }
    }
    m_texts = std::move(fresh);
    // The column dictionaries and numbered texts hold slots of the old arena.
    forgetColumnTexts();
}

GridModel::CellKind GridModel::kind(int row, int col) const
{
    return contains(row, col) ? kindAt(row, col) : CellKind::Empty;
}

void GridModel::setText(int row, int col, QStringView text)
{
    if (!contains(row, col))
        return;
    Value &v = value(row, col);
    quint16 &a = attr(row, col);
    // The old slot is taken before the attribute changes, as only the attribute tells whether the
    // value is a text.
    const TextArena::Slot old = kindOf(a) == CellKind::Text ? v.text : TextArena::Slot{};
    v.text = m_texts.store(text, old);
    a = attrOf(CellKind::Text, lookOf(a));
    if (old.size() != 0 && m_texts.wantsCompaction())
        compactTexts();
    changed(Change::Cells);
}

// True means that the cell now shows the source's text; false, for a cell outside the grid or a
// source that is no text, leaves everything unchanged.
bool GridModel::shareText(int row, int col, int fromRow, int fromCol)
{
    if (!contains(row, col) || !contains(fromRow, fromCol) ||
        kindAt(fromRow, fromCol) != CellKind::Text)
        return false;
    if (row == fromRow && col == fromCol)
        return true;
    TextArena::Slot &from = value(fromRow, fromCol).text;
    // The source is marked in its own cell too: left unshared, its text would be copied separately
    // at the next compaction.
    from = from.shared();
    Value &v = value(row, col);
    quint16 &a = attr(row, col);
    const bool hadText = kindOf(a) == CellKind::Text;
    if (hadText && v.text.isShared() && v.text.sameText(from))
        return true;
    dropText(v, a);
    v.text = from;
    a = attrOf(CellKind::Text, lookOf(a));
    if (hadText && m_texts.wantsCompaction())
        compactTexts();
    changed(Change::Cells);
    return true;
}

GridModel::RowWriter GridModel::rowWriter(int row)
{
    // A row outside the grid gets a writer with no columns, whose setters all do nothing.
    if (row < 0 || row >= m_rows)
        return RowWriter(*this, RowRef{}, RowRef{}, 0);
    changed(Change::Cells);
    return RowWriter(*this, rowRef(row), row > 0 ? rowRef(row - 1) : RowRef{}, m_cols);
}

// Tries the cheapest storage first: empty, inline in the slot, the text above, one met before in
// the column, and only then a new copy.
void GridModel::RowWriter::setText(int col, QStringView text)
{
    if (col < 0 || col >= m_cols)
        return;
    Value &v = m_cells.values[col];
    quint16 &a = m_cells.attrs[col];
    TextArena &texts = m_model.m_texts;
    const TextArena::Slot old = kindOf(a) == CellKind::Text ? v.text : TextArena::Slot{};
    // Set before the branches, so that each way out has only the slot left to fill in.
    a = attrOf(CellKind::Text, lookOf(a));
    if (text.isEmpty()) {
        v.text = texts.store(text, old);
        return;
    }
    if (const TextArena::Slot held = TextArena::inlineSlot(text); held.isInline()) {
        texts.release(old);
        v.text = held;
        return;
    }
    // A text equal to the one above it in its column is kept once for both.
    if (m_above.values && kindOf(m_above.attrs[col]) == CellKind::Text) {
        TextArena::Slot &above = m_above.values[col].text;
        // Sizes are compared first, so texts of different length are told apart without reading
        // them.
        if (!above.isInline() && above.size() == quint32(text.size()) &&
            texts.storedView(above) == text) {
            shareAbove(col, old);
            return;
        }
    }
    // So is a text met before in the column.
    std::vector<TextDictionary> &columns = m_model.m_columnTexts;
    if (columns.size() <= std::size_t(col))
        columns.resize(std::size_t(m_cols));
    TextDictionary &seen = columns[std::size_t(col)];
    if (seen.isActive()) {
        const auto hash = quint32(qHash(text));
        if (const TextArena::Slot found = seen.find(text, hash, texts); found.size() != 0) {
            texts.release(old);
            v.text = found;
            return;
        }
        // Marked as shared from the start, since later cells of the column may take this slot from
        // the dictionary.
        v.text = texts.store(text, old).shared();
        seen.add(hash, v.text);
        return;
    }
    v.text = texts.store(text, old);
    if (old.size() != 0 && texts.wantsCompaction())
        m_model.compactTexts();
}

// The number identifies the text within its column, 0 meaning none. On a hit the text is not
// compared, so a caller must not give one number to two different texts.
void GridModel::RowWriter::setText(int col, QStringView text, quint64 number)
{
    if (number == 0 || col < 0 || col >= m_cols) {
        setText(col, text);
        return;
    }
    auto &numbered = m_model.m_numberedTexts;
    if (numbered.size() <= std::size_t(col))
        numbered.resize(std::size_t(m_cols));
    if (!numbered[std::size_t(col)])
        numbered[std::size_t(col)] = std::make_unique<std::array<NumberedText, kNumberedTexts>>();
    // The low bits pick the entry, which needs kNumberedTexts to be a power of two. With 64
    // entries, numbers 6 and 70 would share entry 6 and the later one replace the earlier.
    const std::size_t index = number & (kNumberedTexts - 1);
    if (const NumberedText &known = (*numbered[std::size_t(col)])[index]; known.number == number) {
        holdSlot(col, known.slot);
        return;
    }
    setText(col, text);
    // setText() empties the numbers when it rebuilds the texts.
    if (numbered.empty())
        return;
    // Read back from the cell, because setText may have stored, shared or moved the text.
    TextArena::Slot &stored = m_cells.values[col].text;
    if (stored.size() != 0)
        stored = stored.shared();
    (*numbered[std::size_t(col)])[index] = {number, stored};
}

void GridModel::RowWriter::setIntegerText(int col, qint64 value)
{
    if (col < 0 || col >= m_cols)
        return;
    // An integer short enough for the slot is written without building a string.
    const TextArena::Slot held = TextArena::inlineSlotOfInteger(value);
    if (held.isInline())
        holdSlot(col, held);
    else
        setText(col, QString::number(value));
}

// The slot has to be inline, empty or already shared, as other cells may hold it too; the column
// is not checked here.
void GridModel::RowWriter::holdSlot(int col, TextArena::Slot slot)
{
    Value &v = m_cells.values[col];
    quint16 &a = m_cells.attrs[col];
    if (kindOf(a) == CellKind::Text)
        m_model.m_texts.release(v.text);
    a = attrOf(CellKind::Text, lookOf(a));
    v.text = slot;
}

// On false the cell is untouched and the caller has to write it itself; this is so in row 0 and
// below an empty text or a number.
bool GridModel::RowWriter::setTextOfAbove(int col)
{
    if (col < 0 || col >= m_cols || !m_above.values ||
        kindOf(m_above.attrs[col]) != CellKind::Text || m_above.values[col].text.size() == 0)
        return false;
    quint16 &a = m_cells.attrs[col];
    const TextArena::Slot old =
        kindOf(a) == CellKind::Text ? m_cells.values[col].text : TextArena::Slot{};
    a = attrOf(CellKind::Text, lookOf(a));
    shareAbove(col, old);
    return true;
}

void GridModel::RowWriter::shareAbove(int col, TextArena::Slot old)
{
    m_model.m_texts.release(old);
    TextArena::Slot &above = m_above.values[col].text;
    // Both cells must carry the mark, so the one above is changed in place before it is copied.
    above = above.shared();
    m_cells.values[col].text = above;
}

void GridModel::RowWriter::setTextColor(int col, QRgb color)
{
    if (col >= 0 && col < m_cols)
        m_model.recolorText(m_cells.attrs[col], color);
}

void GridModel::RowWriter::setNumber(int col, double value, quint8 format)
{
    if (col < 0 || col >= m_cols)
        return;
    Value &v = m_cells.values[col];
    quint16 &a = m_cells.attrs[col];
    m_model.dropText(v, a);
    v.number = value;
    a = attrOf(CellKind::Number, m_model.withFormat(lookOf(a), format));
}

// Remembers the last answer only, which is enough for a run of cells with one look and format.
quint16 GridModel::withFormat(quint16 look, quint8 format)
{
    if (look != m_lastFormatFrom || format != m_lastFormat) {
        m_lastFormatFrom = look;
        m_lastFormat = format;
        m_lastFormatTo = m_styles.internLook(format, m_styles.lookStyle(look));
    }
    return m_lastFormatTo;
}

void GridModel::setNumber(int row, int col, double number)
{
    if (!contains(row, col))
        return;
    Value &v = value(row, col);
    quint16 &a = attr(row, col);
    dropText(v, a);
    v.number = number;
    a = attrOf(CellKind::Number, lookOf(a));
    changed(Change::Cells);
}

// Unlike emptyRow, this keeps the look, so format, colours and font remain for the next value.
void GridModel::clearValue(int row, int col)
{
    if (!contains(row, col))
        return;
    Value &v = value(row, col);
    quint16 &a = attr(row, col);
    dropText(v, a);
    v.number = 0;
    a = attrOf(CellKind::Empty, lookOf(a));
    changed(Change::Cells);
}

CellText GridModel::textView(int row, int col) const
{
    if (!contains(row, col) || kindAt(row, col) != CellKind::Text)
        return {};
    return CellText(m_texts, value(row, col).text);
}

bool GridModel::sameNonEmptyText(int row1, int row2, int col) const
{
    if (!contains(row1, col) || !contains(row2, col) || kindAt(row1, col) != CellKind::Text ||
        kindAt(row2, col) != CellKind::Text)
        return false;
    const TextArena::Slot a = value(row1, col).text;
    const TextArena::Slot b = value(row2, col).text;
    // Two empty texts do not count as the same.
    if (a.size() == 0 || a.size() != b.size())
        return false;
    // An inline text is held in its slot, and an equal text is always held inline.
    if (a.isInline() || b.isInline() || a.sameText(b))
        return a.sameText(b);
    // Reached only by two separately stored texts of equal length.
    return m_texts.storedView(a) == m_texts.storedView(b);
}

QString GridModel::text(int row, int col) const
{
    if (!contains(row, col))
        return {};
    const Value &v = value(row, col);
    const quint16 a = attr(row, col);
    switch (kindOf(a)) {
    case CellKind::Text:
        return CellText(m_texts, v.text).toString();
    case CellKind::Number:
        return formatNumber(v.number, m_styles.format(m_styles.lookFormat(lookOf(a))));
    case CellKind::Empty:
        break;
    }
    return {};
}

double GridModel::number(int row, int col) const
{
    if (!contains(row, col))
        return 0;
    const Value &v = value(row, col);
    switch (kindAt(row, col)) {
    case CellKind::Number:
        return v.number;
    case CellKind::Text:
        // The text is parsed anew at each call.
        return textToNumber(CellText(m_texts, v.text).toString());
    case CellKind::Empty:
        break;
    }
    return 0;
}

QString GridModel::displayText(int row, int col) const
{
    if (!contains(row, col))
        return {};
    // Only number cells are blanked: a text "0" is still shown, and text() returns the zero either
    // way.
    if (kindAt(row, col) == CellKind::Number && !m_drawZero &&
        numbersEqual(value(row, col).number, 0))
        return {};
    return text(row, col);
}

void GridModel::setDrawNumberZero(bool draw)
{
    m_drawZero = draw;
    changed(Change::Cells);
}

TextFormat GridModel::format(int row, int col) const
{
    return contains(row, col) ? m_styles.format(m_styles.lookFormat(lookOf(attr(row, col))))
                              : TextFormat{};
}

void GridModel::setFormat(int row, int col, const TextFormat &format)
{
    if (!contains(row, col))
        return;
    quint16 &a = attr(row, col);
    // Kind and value stay, so a number is merely shown differently and a text is unaffected.
    a = attrOf(kindOf(a), withFormat(lookOf(a), m_styles.internFormat(format)));
    changed(Change::Cells);
}

CellStyle GridModel::style(int row, int col) const
{
    return contains(row, col) ? m_styles.style(m_styles.lookStyle(lookOf(attr(row, col))))
                              : CellStyle{};
}

template <typename Edit> void GridModel::restyle(int row, int col, Edit edit)
{
    if (!contains(row, col))
        return;
    restyleCell(attr(row, col), edit);
    changed(Change::Cells);
}

template <typename Edit> void GridModel::restyleCell(quint16 &a, Edit edit)
{
    const quint16 look = lookOf(a);
    CellStyle style = m_styles.style(m_styles.lookStyle(look));
    edit(style);
    // Matching is by the resulting style, not by the kind of edit, so a hit spares interning the
    // style and the look.
    auto known = std::find_if(m_styleEdits.begin(), m_styleEdits.end(), [&](const StyleEdit &e) {
        return e.from == look && e.edit == style;
    });
    if (known == m_styleEdits.end()) {
        // Entries are replaced in turn, starting again at 0 after the last.
        known = m_styleEdits.begin() + m_nextStyleEdit;
        m_nextStyleEdit = quint8((m_nextStyleEdit + 1) % m_styleEdits.size());
        *known = {look, style,
                  m_styles.internLook(m_styles.lookFormat(look), m_styles.intern(style))};
    }
    a = attrOf(kindOf(a), known->to);
}

void GridModel::setStyle(int row, int col, const CellStyle &style)
{
    restyle(row, col, [&](CellStyle &s) { s = style; });
}

void GridModel::setTextColor(int row, int col, QRgb color)
{
    if (!contains(row, col))
        return;
    recolorText(attr(row, col), color);
    changed(Change::Cells);
}

void GridModel::recolorText(quint16 &a, QRgb color)
{
    const quint16 look = lookOf(a);
    for (const ColorEdit &e : m_colorEdits) {
        // Without the known flag, an entry not yet filled could match look 0 with colour 0.
        if (e.known && e.from == look && e.color == color) {
            a = attrOf(kindOf(a), e.to);
            return;
        }
    }
    restyleCell(a, [&](CellStyle &s) { s.textColor = color; });
    // Here the attribute already has its new look, while look still holds the one before the edit.
    m_colorEdits[m_nextColorEdit] = {look, color, lookOf(a), true};
    m_nextColorEdit = quint8((m_nextColorEdit + 1) % m_colorEdits.size());
}

void GridModel::setBackground(int row, int col, QRgb color)
{
    restyle(row, col, [&](CellStyle &s) { s.background = color; });
}

void GridModel::setFont(int row, int col, const QFont &font)
{
    // Checked here as well as in restyle, so that a cell outside the grid adds no font to the
    // styles.
    if (!contains(row, col))
        return;
    const quint16 index = m_styles.internFont(font);
    restyle(row, col, [&](CellStyle &s) { s.font = index; });
}

void GridModel::setAlignment(int row, int col, Qt::Alignment alignment)
{
    restyle(row, col, [&](CellStyle &s) { s.alignment = quint16(alignment.toInt()); });
}

void GridModel::setBorders(int row, int col, quint8 borders)
{
    restyle(row, col, [&](CellStyle &s) { s.borders = borders; });
}

const QFont *GridModel::cellFont(int row, int col) const
{
    return contains(row, col) ? m_styles.font(style(row, col).font) : nullptr;
}

QVariant GridModel::rowData(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    // The cast is harmless to the model, as rowDataOf only looks up and allocates nothing.
    const QVariant *data = const_cast<GridModel *>(this)->rowDataOf(row);
    return data ? *data : QVariant();
}

// Row data is not drawn from here, and no change is reported to the listener.
void GridModel::setRowData(int row, const QVariant &data)
{
    if (row < 0 || row >= m_rows)
        return;
    makeRowData(row) = data;
}

void GridModel::setRowData(int row, QVariant &&data)
{
    if (row < 0 || row >= m_rows)
        return;
    makeRowData(row) = std::move(data);
}

void GridModel::setFixedRows(int rows)
{
    // Limited only from below: the count may exceed the rows present, so users of it have to allow
    // for that.
    m_fixedRows = std::max(0, rows);
    changed(Change::Layout);
}

void GridModel::setFixedColumns(int cols)
{
    m_fixedCols = std::max(0, cols);
    changed(Change::Layout);
}

void GridModel::setRowHeight(int row, int height)
{
    m_heights.setSize(row, height);
    changed(Change::Layout);
}

void GridModel::setColumnWidth(int col, int width)
{
    m_widths.setSize(col, width);
    changed(Change::Layout);
}

} // namespace mireva
