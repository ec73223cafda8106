#include "grid_model.h"

#include "core/numbers.h"

#include <algorithm>

namespace mireva {

GridModel::GridModel() = default;

void GridModel::setChangeListener(std::function<void(Change)> listener)
{
    m_listener = std::move(listener);
}

void GridModel::setRowCount(int rows)
{
    rows = std::max(0, rows);
    if (rows == m_rows)
        return;
    const std::size_t cells = std::size_t(rows) * std::size_t(m_cols);
    if (rows < m_rows) {
        for (std::size_t i = cells; i < m_cells.size(); ++i)
            dropText(m_cells[i]);
    }
    m_cells.resize(cells);
    // A grid cut down to a few rows gives its memory back.
    if (m_cells.capacity() > 4 * cells + 4096)
        m_cells.shrink_to_fit();
    if (!m_rowData.empty())
        m_rowData.resize(std::size_t(rows));
    const bool grew = rows > m_rows;
    m_rows = rows;
    m_heights.setCount(rows);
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
    std::vector<Cell> cells(std::size_t(m_rows) * std::size_t(cols));
    const int kept = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            if (c < kept)
                cells[std::size_t(r) * cols + c] = cell(r, c);
            else
                dropText(cell(r, c));
        }
    }
    m_cells = std::move(cells);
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
    const auto first = m_cells.begin() + std::ptrdiff_t(row) * m_cols;
    for (auto it = first; it != first + m_cols; ++it)
        dropText(*it);
    m_cells.erase(first, first + m_cols);
    if (!m_rowData.empty())
        m_rowData.erase(m_rowData.begin() + row);
    --m_rows;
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
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_texts.clear();
    m_styles.clear();
    m_lastStyleFrom = 0;
    m_lastStyleEdit = CellStyle{};
    m_lastStyleTo = 0;
    m_blocks.assign(1, Block{});
    m_freeBlocks.clear();
    m_rowData.clear();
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
    for (Cell &c : m_cells) {
        if (c.kind == CellKind::Text)
            c.text = fresh.keep(m_texts, c.text);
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
    if (old.length != 0 && m_texts.wantsCompaction())
        compactTexts();
    changed(Change::Cells);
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
    if (row < 0 || std::size_t(row) >= m_rowData.size())
        return {};
    return m_rowData[std::size_t(row)];
}

void GridModel::setRowData(int row, const QVariant &data)
{
    if (row < 0 || row >= m_rows)
        return;
    if (m_rowData.empty())
        m_rowData.resize(std::size_t(m_rows));
    m_rowData[std::size_t(row)] = data;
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
