#pragma once

#include "axis_sizes.h"
#include "cell_style.h"
#include "text_arena.h"
#include "text_format.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace mireva {

// The cells of one grid, row after row, with their values, formats and looks, the merged
// blocks, the row and column sizes and the fixed rows and columns. Rows and columns count from
// 0. Reads outside the grid give "" or 0 and writes outside it do nothing. A row that leaves
// the grid takes everything of its own with it, so rows added later start empty.
class GridModel {
    struct Cell;

public:
    enum class CellKind : quint8 { Empty, Text, Number };
    // What a change touched: cell contents and looks only, or the counts and sizes as well.
    enum class Change { Cells, Layout };

    GridModel();

    // Called after a change; the view uses it to schedule one repaint for a whole fill. After a
    // change of cells alone, further ones are not reported until the listener calls
    // resumeCellChanges() (when it has repainted); changes of the layout are always reported.
    void setChangeListener(std::function<void(Change)> listener);
    void resumeCellChanges() { m_cellChangeReported = false; }

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_cols; }
    void setRowCount(int rows);
    void setColumnCount(int cols);
    // Removes one row; the rows below move up.
    void removeRow(int row);
    // Empties the grid: no rows, no columns, default sizes, no styles.
    void clear();

    bool contains(int row, int col) const
    {
        return row >= 0 && col >= 0 && row < m_rows && col < m_cols;
    }

    CellKind kind(int row, int col) const;
    void setText(int row, int col, QStringView text);
    void setNumber(int row, int col, double value);
    void clearValue(int row, int col);
    // The cell's text; for a number the text of its format ("1234.50", or "1234.5" under the
    // general format). "" for an empty cell.
    QString text(int row, int col) const;
    // The cell's number; a text cell gives its text converted as the platform converts text.
    double number(int row, int col) const;
    // What the cell shows: its text, except that a number equal to zero shows nothing unless
    // zeros are drawn.
    QString displayText(int row, int col) const;
    // A view of the stored text of a text cell, valid until the next change; empty otherwise.
    QStringView textView(int row, int col) const;

    // Writes the cells of one row in a fill: the row is looked up once and one change of cells
    // is reported for it; each write does what setText() or setNumber() and setFormat() do,
    // except that a text equal to the one above it in its column is stored once for both.
    // Columns outside the grid are ignored; a row outside it writes nothing. Valid while the
    // grid keeps its rows and columns.
    class RowWriter {
    public:
        void setText(int col, QStringView text);
        // The number with the format of formatIndex().
        void setNumber(int col, double value, quint8 format);

    private:
        friend class GridModel;
        RowWriter(GridModel &model, Cell *cells, Cell *above, int cols)
            : m_model(model), m_cells(cells), m_above(above), m_cols(cols)
        {}
        GridModel &m_model;
        Cell *m_cells;
        Cell *m_above; // the row above, whose equal texts are shared
        int m_cols;
    };
    RowWriter rowWriter(int row);
    // The grid's index of a format, for RowWriter::setNumber(); valid until clear().
    quint8 formatIndex(const TextFormat &format) { return m_styles.internFormat(format); }

    bool drawNumberZero() const { return m_drawZero; }
    void setDrawNumberZero(bool draw);

    TextFormat format(int row, int col) const;
    void setFormat(int row, int col, const TextFormat &format);

    CellStyle style(int row, int col) const;
    void setStyle(int row, int col, const CellStyle &style);
    void setTextColor(int row, int col, QRgb color);
    void setBackground(int row, int col, QRgb color);
    void setFont(int row, int col, const QFont &font);
    void setAlignment(int row, int col, Qt::Alignment alignment);
    void setBorders(int row, int col, quint8 borders);
    // The font of a cell that has one of its own, else null.
    const QFont *cellFont(int row, int col) const;

    // Merges the rectangle between the two corners with every block it touches into one block.
    void mergeCells(int row1, int col1, int row2, int col2);
    // The block that holds the cell (top-left cell first), or the cell alone; empty outside.
    QRect mergedBlock(int row, int col) const;
    bool isMerged(int row, int col) const;
    void clearMerges();

    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &data);
    void setRowData(int row, QVariant &&data);

    int fixedRows() const { return std::min(m_fixedRows, m_rows); }
    int fixedColumns() const { return std::min(m_fixedCols, m_cols); }
    void setFixedRows(int rows);
    void setFixedColumns(int cols);

    AxisSizes &rowHeights() { return m_heights; }
    const AxisSizes &rowHeights() const { return m_heights; }
    AxisSizes &columnWidths() { return m_widths; }
    const AxisSizes &columnWidths() const { return m_widths; }
    void setRowHeight(int row, int height);
    void setColumnWidth(int col, int width);

private:
    struct Cell {
        union {
            double number;
            TextArena::Slot text;
        };
        // Merged block id, 0 for none.
        quint32 merge = 0;
        CellKind kind = CellKind::Empty;
        quint8 format = 0;
        quint16 style = 0;

        Cell() : number(0) {}
    };
    static_assert(sizeof(Cell) == 16, "a cell should stay at 16 bytes");
    struct Block {
        int top = 0, left = 0, bottom = -1, right = -1;
        bool live() const { return bottom >= top; }
        bool contains(int r, int c) const
        {
            return r >= top && r <= bottom && c >= left && c <= right;
        }
    };

    // Rows live in chunks of about kChunkBytes of cells, so a grid grows row by row without
    // moving its cells and keeps no more than one chunk unused.
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    struct Chunk {
        std::unique_ptr<Cell[]> cells;
        std::unique_ptr<QVariant[]> rowData; // made by the first row data of the chunk
    };

    int chunkRows() const { return 1 << m_chunkShift; }
    std::size_t chunkOf(int row) const { return std::size_t(row >> m_chunkShift); }
    std::size_t indexInChunk(int row) const { return std::size_t(row & (chunkRows() - 1)); }
    Cell *rowCells(int row)
    {
        return m_chunks[chunkOf(row)].cells.get() + indexInChunk(row) * std::size_t(m_cols);
    }
    const Cell *rowCells(int row) const { return const_cast<GridModel *>(this)->rowCells(row); }
    Cell &cell(int row, int col) { return rowCells(row)[col]; }
    const Cell &cell(int row, int col) const { return rowCells(row)[col]; }
    // The row's data, or null while its chunk holds none.
    QVariant *rowDataOf(int row);
    QVariant &makeRowData(int row);
    // Rows per chunk for a column count, as a power of two.
    static int chunkShiftFor(int cols);
    Chunk newChunk(int cols) const;
    // Calls edit(cell) for every cell of the grid.
    template <typename Edit> void forEachCell(Edit edit)
    {
        for (int row = 0; row < m_rows; ++row) {
            Cell *cells = rowCells(row);
            for (int col = 0; col < m_cols; ++col)
                edit(cells[col]);
        }
    }
    // Empties a row: its texts are given up, its looks, merges and data go.
    void emptyRow(int row);
    void dropText(Cell &c);
    void compactTexts();
    void changed(Change change)
    {
        if (change == Change::Cells) {
            if (m_cellChangeReported)
                return;
            m_cellChangeReported = true;
        }
        if (m_listener)
            m_listener(change);
    }
    template <typename Edit> void restyle(int row, int col, Edit edit);
    void unmerge(quint32 id);
    void dropBlocksOutside();
    // After rows or columns have been cut away: blocks beyond the grid go, texts are compacted.
    void afterCut();
    quint32 newBlock(const Block &block);
    // Merges two cells of one column, one below the other, when that is a block's plain growth
    // or a new block; false when the general way must do it.
    bool extendColumnBlock(const Block &b);

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_drawZero = false;
    std::vector<Chunk> m_chunks;
    int m_chunkShift = chunkShiftFor(0);
    TextArena m_texts;
    StyleTable m_styles;
    // The last style edit: fills give the same colour to cell after cell.
    quint16 m_lastStyleFrom = 0;
    CellStyle m_lastStyleEdit;
    quint16 m_lastStyleTo = 0;
    std::vector<Block> m_blocks{Block{}};
    std::vector<quint32> m_freeBlocks;
    std::vector<quint32> m_touchedBlocks; // scratch of mergeCells()
    AxisSizes m_heights{20};
    AxisSizes m_widths{80};
    std::function<void(Change)> m_listener;
    bool m_cellChangeReported = false;
};

} // namespace mireva
