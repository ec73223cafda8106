#pragma once

#include "axis_sizes.h"
#include "cell_style.h"
#include "text_arena.h"
#include "text_format.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace mireva {

class PlainAdvances;

// The cells of one grid, row after row, with their values, formats and looks, the merged
// blocks, the row and column sizes and the fixed rows and columns. Rows and columns count from
// 0. Reads outside the grid give "" or 0 and writes outside it do nothing. A row that leaves
// the grid takes everything of its own with it, so rows added later start empty.
class GridModel {
    union Value;
    // The cells of one row: their values, and their kinds and looks.
    struct RowRef {
        Value *values = nullptr;
        quint16 *attrs = nullptr;
    };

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
    // Gives the cell the text of another text cell, stored once for both. False, writing
    // nothing, when the other cell holds no text.
    bool shareText(int row, int col, int fromRow, int fromCol);
    // The cell's text; for a number the text of its format ("1234.50", or "1234.5" under the
    // general format). "" for an empty cell.
    QString text(int row, int col) const;
    // The cell's number; a text cell gives its text converted as the platform converts text.
    double number(int row, int col) const;
    // What the cell shows: its text, except that a number equal to zero shows nothing unless
    // zeros are drawn.
    QString displayText(int row, int col) const;
    // The text of a text cell (its view valid until the next change); empty otherwise.
    CellText textView(int row, int col) const;
    // True when both cells of the column are text cells with equal, non-empty texts.
    bool sameNonEmptyText(int row1, int row2, int col) const;
    // The widest of what the cells of the column show (displayText), as measure(text, cellFont())
    // gives it; -1 when none shows a text. measure is called once for each value and look that
    // the column holds, not once a cell. Merged blocks wider than one column, and the cells below
    // a block's top, are left out.
    using MeasureText = std::function<int(const QString &text, const QFont *font)>;
    int widestShownText(int col, const MeasureText &measure) const;
    // The same for each column marked in `columns`, all in one walk over the rows (-1 for the
    // others), where plainOf(cellFont()) gives the font's plain advances (or null) and measure
    // gives exactly what they add up to: texts are summed from them where they can be (see
    // plain_advances.h), equal texts are measured once wherever they are stored, and a number is
    // turned into its text only when it could be wider than the widest so far.
    using PlainAdvancesOf = std::function<const PlainAdvances *(const QFont *font)>;
    std::vector<int> widestShownTexts(const std::vector<bool> &columns, const MeasureText &measure,
                                      const PlainAdvancesOf &plainOf) const;

    // Writes the cells of one row in a fill: the row is looked up once and one change of cells
    // is reported for it; each write does what setText() or setNumber() and setFormat() do,
    // except that a text equal to the one above it, or to one written before in its column, is
    // stored once for both.
    // Columns outside the grid are ignored; a row outside it writes nothing. Valid while the
    // grid keeps its rows and columns.
    class RowWriter {
    public:
        void setText(int col, QStringView text);
        // The same, where `number` is 0 or stands for this text alone wherever the grid meets it
        // in this column (db::RowStream::textNumber() of the field it was read from, for a fill
        // that writes the field's text, or the same function of it, into the column): a text
        // met again by its number is stored once without comparing it.
        void setText(int col, QStringView text, quint64 number);
        // setText() of the decimal digits of `value`, with its minus.
        void setIntegerText(int col, qint64 value);
        // Writes the text of the cell above into this one, for a fill that knows the two texts
        // are equal: no comparison, the text stored once for both. False, writing nothing, when
        // there is no cell above or it holds no text.
        bool setTextOfAbove(int col);
        // The number with the format of formatIndex().
        void setNumber(int col, double value, quint8 format);
        // What GridModel::setTextColor() does to the cell.
        void setTextColor(int col, QRgb color);

    private:
        friend class GridModel;
        RowWriter(GridModel &model, RowRef cells, RowRef above, int cols)
            : m_model(model), m_cells(cells), m_above(above), m_cols(cols)
        {}
        // The cell of the column takes the text of the cell above, which both then share; `old`
        // is the cell's text before, which it gives up.
        void shareAbove(int col, TextArena::Slot old);
        // The cell of the column gives up its text and holds `slot`, inline or shared.
        void holdSlot(int col, TextArena::Slot slot);
        GridModel &m_model;
        RowRef m_cells;
        RowRef m_above; // the row above, whose equal texts are shared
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
    // Merges the cell of each of the columns (bits of columns below 64) with the cell above it,
    // as mergeCells(row - 1, col, row, col) does column by column; a fill that shows one record
    // over several rows calls it once a row.
    void mergeWithRowAbove(int row, quint64 columns);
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
    // A cell's value: its number or the slot of its text. Its kind and look (format and style)
    // are kept beside it in two bytes, so that a cell takes ten bytes.
    union Value {
        double number;
        TextArena::Slot text;
        Value() : number(0) {}
    };
    static_assert(sizeof(Value) == 8, "a cell value should stay at 8 bytes");
    static constexpr int kLookBits = 14;
    static constexpr quint16 kLookMask = (1u << kLookBits) - 1;
    static CellKind kindOf(quint16 attr) { return CellKind(attr >> kLookBits); }
    static quint16 lookOf(quint16 attr) { return attr & kLookMask; }
    static quint16 attrOf(CellKind kind, quint16 look)
    {
        return quint16(quint16(kind) << kLookBits | look);
    }

    // Merged blocks that share their top and bottom rows: the blocks of one column (below
    // column 64) as bits, any other block as a span. A list shows each record once for several
    // rows by merging some of its columns, so a record costs one group, not one block a column.
    struct Span {
        int left, right;
    };
    struct MergeGroup {
        int top = 0, bottom = -1;
        quint64 columns = 0;
        std::unique_ptr<std::vector<Span>> spans;
        bool live() const { return bottom >= top; }
        bool empty() const { return columns == 0 && (!spans || spans->empty()); }
    };
    static constexpr int kMaskColumns = 64;
    // A row's groups: 0 for none, a group id, or kGroupList | the index of a list of ids.
    static constexpr quint32 kGroupList = 0x80000000u;
    struct Rect {
        int top = 0, left = 0, bottom = -1, right = -1;
    };
    struct TouchedBlock {
        quint32 group;
        int left, right;
        bool operator==(const TouchedBlock &) const = default;
    };

    // Rows live in chunks of about kChunkBytes of cells, so a grid grows row by row without
    // moving its cells and keeps no more than one chunk unused.
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kCellBytes = sizeof(Value) + sizeof(quint16);
    struct Chunk {
        std::unique_ptr<Value[]> values;
        std::unique_ptr<quint16[]> attrs;
        std::unique_ptr<QVariant[]> rowData; // made by the first row data of the chunk
        std::unique_ptr<quint32[]> groups;   // made by the first merge in the chunk
    };

    int chunkRows() const { return 1 << m_chunkShift; }
    std::size_t chunkOf(int row) const { return std::size_t(row >> m_chunkShift); }
    std::size_t indexInChunk(int row) const { return std::size_t(row & (chunkRows() - 1)); }
    RowRef rowRef(int row)
    {
        Chunk &chunk = m_chunks[chunkOf(row)];
        const std::size_t first = indexInChunk(row) * std::size_t(m_cols);
        return {chunk.values.get() + first, chunk.attrs.get() + first};
    }
    RowRef rowRef(int row) const { return const_cast<GridModel *>(this)->rowRef(row); }
    Value &value(int row, int col) { return rowRef(row).values[col]; }
    const Value &value(int row, int col) const { return rowRef(row).values[col]; }
    quint16 &attr(int row, int col) { return rowRef(row).attrs[col]; }
    quint16 attr(int row, int col) const { return rowRef(row).attrs[col]; }
    CellKind kindAt(int row, int col) const { return kindOf(attr(row, col)); }
    // The row's data, or null while its chunk holds none.
    QVariant *rowDataOf(int row);
    QVariant &makeRowData(int row);
    // Rows per chunk for a column count, as a power of two.
    static int chunkShiftFor(int cols);
    Chunk newChunk(int cols) const;
    // Empties a row: its texts are given up, its looks and data go (its merges are the
    // caller's).
    void emptyRow(int row);
    void dropText(const Value &v, quint16 attr);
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
    // The same for the kind and look `a` of a cell, without reporting the change.
    template <typename Edit> void restyleCell(quint16 &a, Edit edit);
    void recolorText(quint16 &a, QRgb color);
    // The look with its format replaced.
    quint16 withFormat(quint16 look, quint8 format);

    // Merges (grid_model_merge.cpp).
    template <typename Visit> void forGroupsOfRow(int row, Visit visit) const;
    // Calls visit(left, right) for each block of the group that reaches into [left, right].
    template <typename Visit>
    static void forBlocksOf(const MergeGroup &group, int left, int right, Visit visit);
    void addGroupToRow(int row, quint32 id);
    void removeGroupFromRow(int row, quint32 id);
    // Merges two cells of one column, one below the other, when that is a block's plain growth
    // or a new block; false when the general way must do it.
    bool extendColumnBlock(const Rect &b);
    void addBlock(const Rect &block);
    void removeBlock(quint32 id, int left, int right);
    void freeGroup(quint32 id);
    // Rebuilds every row's list of groups from the groups.
    void relistGroups();
    // After rows or columns have been cut away: blocks beyond the grid go, texts are compacted.
    void afterCut();
    void dropBlocksOutside();

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_drawZero = false;
    std::vector<Chunk> m_chunks;
    int m_chunkShift = chunkShiftFor(0);
    TextArena m_texts;
    // The texts of each column that fills find again, by their characters and by the numbers
    // RowWriter::setText() was given; emptied whenever m_texts is rebuilt (forgetColumnTexts()).
    std::vector<TextDictionary> m_columnTexts;
    struct NumberedText {
        quint64 number = 0;
        TextArena::Slot slot;
    };
    static constexpr std::size_t kNumberedTexts = 64; // a power of two
    std::vector<std::unique_ptr<std::array<NumberedText, kNumberedTexts>>> m_numberedTexts;
    void forgetColumnTexts()
    {
        m_columnTexts.clear();
        m_numberedTexts.clear();
    }
    StyleTable m_styles;
    // The last style edits and the last format change: fills give the same few colours or the
    // same format to cell after cell.
    struct StyleEdit {
        quint16 from = 0;
        CellStyle edit;
        quint16 to = 0;
    };
    std::array<StyleEdit, 4> m_styleEdits{};
    quint8 m_nextStyleEdit = 0;
    // The same for text colours alone, found without building the edited style.
    struct ColorEdit {
        quint16 from = 0;
        QRgb color = 0;
        quint16 to = 0;
        bool known = false;
    };
    std::array<ColorEdit, 4> m_colorEdits{};
    quint8 m_nextColorEdit = 0;
    quint16 m_lastFormatFrom = 0;
    quint8 m_lastFormat = 0;
    quint16 m_lastFormatTo = 0;
    std::vector<MergeGroup> m_groups = std::vector<MergeGroup>(1); // id 0 is never used
    std::vector<quint32> m_freeGroups;
    std::vector<std::vector<quint32>> m_groupLists; // of rows in several groups
    std::vector<quint32> m_freeGroupLists;
    std::vector<TouchedBlock> m_touchedBlocks; // scratch of mergeCells()
    AxisSizes m_heights{20};
    AxisSizes m_widths{80};
    std::function<void(Change)> m_listener;
    bool m_cellChangeReported = false;
};

} // namespace mireva
