#include "grid_model.h"

#include "core/numbers.h"

#include <algorithm>

namespace mireva {

GridModel::GridModel() = default;

void GridModel::setChangeListener(std::function<void(Change)> listener)
{
    m_listener = std::move(listener);
}

int GridModel::chunkShiftFor(int cols)
{
    const std::size_t rowBytes = sizeof(Cell) * std::size_t(std::max(cols, 1));
    int shift = 0;
    while (shift < 12 && (rowBytes << (shift + 1)) <= kChunkBytes)
        ++shift;
    return shift;
}

GridModel::Chunk GridModel::newChunk(int cols) const
{
    return {std::make_unique<Cell[]>(std::size_t(chunkRows()) * std::size_t(cols)), nullptr};
}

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
    Cell *cells = rowCells(row);
    for (int col = 0; col < m_cols; ++col) {
        dropText(cells[col]);
        cells[col] = Cell{};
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
    const std::size_t chunks = (std::size_t(rows) + std::size_t(chunkRows()) - 1) >> m_chunkShift;
    // Rows that leave the grid are emptied, so rows added later start empty. When most rows go,
    // their chunks go unvisited and the texts of the rows that stay are rebuilt.
    const bool mostGo = !grew && m_rows - rows > rows;
    const int lastEmptied = mostGo ? std::min(m_rows, int(chunks) << m_chunkShift) : m_rows;
    for (int row = rows; row < lastEmptied; ++row)
        emptyRow(row);
    if (chunks < m_chunks.size())
        m_chunks.resize(chunks);
    while (m_chunks.size() < chunks)
        m_chunks.push_back(newChunk(m_cols));
    m_rows = rows;
    m_heights.setCount(rows);
    if (mostGo)
        compactTexts();
    // Rows added one by one (a streamed fill) cost no walk over the blocks.
    if (grew)
        changed(Change::Layout);
    else
        afterCut();
}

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
        Cell *from = rowCells(row);
        Cell *to = moved.rowCells(row);
        for (int c = 0; c < m_cols; ++c) {
            if (c < kept)
                to[c] = from[c];
            else
                dropText(from[c]);
        }
        if (QVariant *data = rowDataOf(row); data && !data->isNull())
            moved.makeRowData(row) = std::move(*data);
    }
    m_chunks = std::move(moved.m_chunks);
    m_chunkShift = moved.m_chunkShift;
    m_cols = cols;
    m_widths.setCount(cols);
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
        std::copy_n(rowCells(r + 1), m_cols, rowCells(r));
        QVariant *below = rowDataOf(r + 1);
        if (below && !below->isNull())
            makeRowData(r) = std::exchange(*below, QVariant());
        else if (QVariant *data = rowDataOf(r))
            *data = QVariant();
    }
    std::fill_n(rowCells(m_rows - 1), m_cols, Cell{});
    --m_rows;
    m_chunks.resize((std::size_t(m_rows) + std::size_t(chunkRows()) - 1) >> m_chunkShift);
    m_heights.remove(row);
    for (quint32 id = 1; id < m_blocks.size(); ++id) {
        Block &b = m_blocks[id];
        if (!b.live() || b.bottom < row)
            continue;
        if (b.top > row)
            --b.top;
        --b.bottom;
        if (!b.live() || (b.top == b.bottom && b.left == b.right))
            unmerge(id);
    }
    if (m_texts.wantsCompaction())
        compactTexts();
    changed(Change::Layout);
}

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
    m_styles.clear();
    m_lastStyleFrom = 0;
    m_lastStyleEdit = CellStyle{};
    m_lastStyleTo = 0;
    m_blocks.assign(1, Block{});
    m_freeBlocks.clear();
    m_heights = AxisSizes(m_heights.defaultSize());
    m_widths = AxisSizes(m_widths.defaultSize());
    changed(Change::Layout);
}

void GridModel::dropText(Cell &c)
{
    if (c.kind == CellKind::Text)
        m_texts.release(c.text);
}

void GridModel::compactTexts()
{
    TextArena fresh;
    m_texts.beginCompaction(fresh);
    // Shared texts are shared by cells of one column: the last one of each column is kept
    // once for all its cells.
    struct Moved {
        TextArena::Slot from, to;
    };
    std::vector<Moved> lastShared(static_cast<std::size_t>(m_cols));
    for (int row = 0; row < m_rows; ++row) {
        Cell *cells = rowCells(row);
        for (int col = 0; col < m_cols; ++col) {
            Cell &c = cells[col];
            if (c.kind != CellKind::Text)
                continue;
            if (!c.text.isShared()) {
                c.text = fresh.keep(m_texts, c.text);
                continue;
            }
            Moved &last = lastShared[std::size_t(col)];
            if (!last.from.isShared() || !last.from.sameText(c.text))
                last = {c.text, fresh.keep(m_texts, c.text).shared()};
            c.text = last.to;
        }
    }
    m_texts = std::move(fresh);
}

GridModel::CellKind GridModel::kind(int row, int col) const
{
    return contains(row, col) ? cell(row, col).kind : CellKind::Empty;
}

void GridModel::setText(int row, int col, QStringView text)
{
    if (!contains(row, col))
        return;
    Cell &c = cell(row, col);
    const TextArena::Slot old = c.kind == CellKind::Text ? c.text : TextArena::Slot{};
    c.text = m_texts.store(text, old);
    c.kind = CellKind::Text;
    if (old.size() != 0 && m_texts.wantsCompaction())
        compactTexts();
    changed(Change::Cells);
}

GridModel::RowWriter GridModel::rowWriter(int row)
{
    if (row < 0 || row >= m_rows)
        return RowWriter(*this, nullptr, nullptr, 0);
    changed(Change::Cells);
    return RowWriter(*this, rowCells(row), row > 0 ? rowCells(row - 1) : nullptr, m_cols);
}

void GridModel::RowWriter::setText(int col, QStringView text)
{
    if (col < 0 || col >= m_cols)
        return;
    Cell &c = m_cells[col];
    TextArena &texts = m_model.m_texts;
    const TextArena::Slot old = c.kind == CellKind::Text ? c.text : TextArena::Slot{};
    // A text equal to the one above it in its column is kept once for both.
    if (m_above && !text.isEmpty() && m_above[col].kind == CellKind::Text) {
        Cell &above = m_above[col];
        if (above.text.size() == quint32(text.size()) && texts.view(above.text) == text) {
            texts.release(old);
            above.text = above.text.shared();
            c.text = above.text;
            c.kind = CellKind::Text;
            return;
        }
    }
    c.text = texts.store(text, old);
    c.kind = CellKind::Text;
    if (old.size() != 0 && texts.wantsCompaction())
        m_model.compactTexts();
}

void GridModel::RowWriter::setNumber(int col, double value, quint8 format)
{
    if (col < 0 || col >= m_cols)
        return;
    Cell &c = m_cells[col];
    m_model.dropText(c);
    c.number = value;
    c.kind = CellKind::Number;
    c.format = format;
}

void GridModel::setNumber(int row, int col, double value)
{
    if (!contains(row, col))
        return;
    Cell &c = cell(row, col);
    dropText(c);
    c.number = value;
    c.kind = CellKind::Number;
    changed(Change::Cells);
}

void GridModel::clearValue(int row, int col)
{
    if (!contains(row, col))
        return;
    Cell &c = cell(row, col);
    dropText(c);
    c.number = 0;
    c.kind = CellKind::Empty;
    changed(Change::Cells);
}

QStringView GridModel::textView(int row, int col) const
{
    if (!contains(row, col) || cell(row, col).kind != CellKind::Text)
        return {};
    return m_texts.view(cell(row, col).text);
}

QString GridModel::text(int row, int col) const
{
    if (!contains(row, col))
        return {};
    const Cell &c = cell(row, col);
    switch (c.kind) {
    case CellKind::Text:
        return m_texts.view(c.text).toString();
    case CellKind::Number:
        return formatNumber(c.number, m_styles.format(c.format));
    case CellKind::Empty:
        break;
    }
    return {};
}

double GridModel::number(int row, int col) const
{
    if (!contains(row, col))
        return 0;
    const Cell &c = cell(row, col);
    switch (c.kind) {
    case CellKind::Number:
        return c.number;
    case CellKind::Text:
        return textToNumber(m_texts.view(c.text).toString());
    case CellKind::Empty:
        break;
    }
    return 0;
}

QString GridModel::displayText(int row, int col) const
{
    if (!contains(row, col))
        return {};
    const Cell &c = cell(row, col);
    if (c.kind == CellKind::Number && !m_drawZero && numbersEqual(c.number, 0))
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
    return contains(row, col) ? m_styles.format(cell(row, col).format) : TextFormat{};
}

void GridModel::setFormat(int row, int col, const TextFormat &format)
{
    if (!contains(row, col))
        return;
    cell(row, col).format = m_styles.internFormat(format);
    changed(Change::Cells);
}

CellStyle GridModel::style(int row, int col) const
{
    return contains(row, col) ? m_styles.style(cell(row, col).style) : CellStyle{};
}

template <typename Edit> void GridModel::restyle(int row, int col, Edit edit)
{
    if (!contains(row, col))
        return;
    Cell &c = cell(row, col);
    CellStyle style = m_styles.style(c.style);
    edit(style);
    if (c.style != m_lastStyleFrom || !(style == m_lastStyleEdit)) {
        m_lastStyleFrom = c.style;
        m_lastStyleEdit = style;
        m_lastStyleTo = m_styles.intern(style);
    }
    c.style = m_lastStyleTo;
    changed(Change::Cells);
}

void GridModel::setStyle(int row, int col, const CellStyle &style)
{
    restyle(row, col, [&](CellStyle &s) { s = style; });
}

void GridModel::setTextColor(int row, int col, QRgb color)
{
    restyle(row, col, [&](CellStyle &s) { s.textColor = color; });
}

void GridModel::setBackground(int row, int col, QRgb color)
{
    restyle(row, col, [&](CellStyle &s) { s.background = color; });
}

void GridModel::setFont(int row, int col, const QFont &font)
{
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
    return contains(row, col) ? m_styles.font(m_styles.style(cell(row, col).style).font) : nullptr;
}

QVariant GridModel::rowData(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    const QVariant *data = const_cast<GridModel *>(this)->rowDataOf(row);
    return data ? *data : QVariant();
}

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
