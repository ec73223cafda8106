#pragma once

#include "grid_model.h"
#include "text_format.h"
#include "workbook_export.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <QVector>
#include <memory>

namespace mireva {

namespace griddoc {
struct PrintSetup;
}
struct GridDocumentState;

// The list grid of the windows: a GridModel shown by a view that paints only the visible
// cells. Rows and columns count from 0; the fixed rows (row 0, the caption row, by default)
// stay at the top while the other rows scroll. Reads outside the grid give "" or 0, writes
// outside it do nothing.
//
// Changes made from code schedule one repaint for the next pass of the event loop, so a fill of
// many cells costs no drawing and no signal per cell; GridSetRedraw(false) holds back even that
// until drawing is switched on again.
//
// The signals report what the user does, with the mouse or the keyboard; nothing that code
// calls emits them. A cell in them is the top-left cell of its merged block; -1 outside the
// cells.
class Grid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(quint32 GridDefCellTextColor READ GridDefCellTextColor WRITE GridSetDefCellTextColor)
    Q_PROPERTY(quint32 GridDefCellBgColor READ GridDefCellBgColor WRITE GridSetDefCellBgColor)
    Q_PROPERTY(quint32 GridDefSelBgColor READ GridDefSelBgColor WRITE GridSetDefSelBgColor)
    Q_PROPERTY(
        quint32 GridDefSelBorderColor READ GridDefSelBorderColor WRITE GridSetDefSelBorderColor)

public:
    explicit Grid(QWidget *parent = nullptr);

    // The cells themselves, for whoever applies a whole grid document.
    GridModel &model() { return m_model; }
    const GridModel &model() const { return m_model; }

    // Rows and columns.
    void RowSetCount(int rows);
    int RowGetCount() const { return m_model.rowCount(); }
    void ColumnSetCount(int cols);
    int ColumnGetCount() const { return m_model.columnCount(); }
    // Removes one row; the rows below move up.
    void RowDelete(int row);
    void RowSetHeight(int row, int height);
    int RowGetHeight(int row) const { return m_model.rowHeights().size(row); }
    void ColumnSetWidth(int col, int width);
    int ColumnGetWidth(int col) const { return m_model.columnWidths().size(col); }
    void GridSetFixedRows(int rows) { m_model.setFixedRows(rows); }
    int GridGetFixedRows() const { return m_model.fixedRows(); }
    void GridSetFixedCols(int cols) { m_model.setFixedColumns(cols); }
    int GridGetFixedCols() const { return m_model.fixedColumns(); }
    // Widens or narrows every column to its widest text; columns of width 0 stay hidden.
    void GridAutoSizeCols();
    // The width that shows every text of the column whole: its widest shown text and the
    // margins; -1 when no cell of the column shows a text.
    int columnTextWidth(int col) const;
    // The same for each column marked in `columns` (-1 for the others), in one walk.
    std::vector<int> columnTextWidths(const std::vector<bool> &columns) const;

    // Values.
    void CellSetValue(int row, int col, QStringView text) { m_model.setText(row, col, text); }
    void CellSetValue(int row, int col, const QString &text) { m_model.setText(row, col, text); }
    void CellSetValueEx(int row, int col, double value) { m_model.setNumber(row, col, value); }
    void CellSetValueEx(int row, int col, const QString &text) { m_model.setText(row, col, text); }
    // The cell's text; a number as its format writes it ("1234.50").
    QString CellGetValue(int row, int col) const { return m_model.text(row, col); }
    // The cell's number; a text converted as the platform converts text; 0 when empty.
    double CellGetValueEx(int row, int col) const { return m_model.number(row, col); }
    // The text the cell shows (a zero number shows nothing unless zeros are drawn).
    QString CellGetDisplayText(int row, int col) const { return m_model.displayText(row, col); }
    // The text the cell paints in its present width: "###" for a number wider than its cell
    // (its full text is then the cell's tooltip). For a merged cell, its block's.
    QString CellGetShownText(int row, int col) const;
    // The same when the columns are `widths` wide (a print fitted to the page).
    QString shownTextAt(int row, int col, const AxisSizes &widths) const;
    void CellSetTextFormat(int row, int col, const TextFormat &format)
    {
        m_model.setFormat(row, col, format);
    }
    // Colours are Windows colour values, 0x00BBGGRR.
    void CellSetTextColor(int row, int col, quint32 windowsColor);
    void CellSetBgColor(int row, int col, quint32 windowsColor);
    // Whether number cells that hold zero show it; off, they show nothing.
    void GridSetDrawNumZero(bool draw) { m_model.setDrawNumberZero(draw); }
    bool GridGetDrawNumZero() const { return m_model.drawNumberZero(); }

    // Merges the rectangle between the corners into one block, together with every block it
    // touches. Each cell keeps its own value; the block shows its top-left cell.
    void GridMergeCells(int row1, int col1, int row2, int col2)
    {
        m_model.mergeCells(row1, col1, row2, col2);
    }

    // Data of the caller's own kept with a row; it leaves with the row.
    void RowSetData(int row, const QVariant &data) { m_model.setRowData(row, data); }
    QVariant RowGetData(int row) const { return m_model.rowData(row); }

    // Focus and selection. CellGetFocusJ(0) is the focus row, CellGetFocusJ(1) the focus
    // column; -1 when no cell has the focus.
    int CellGetFocusJ(int which) const;
    // Moves the focus (out-of-range positions remove it) and scrolls it into view.
    void CellSetFocus(int row, int col);
    // Adds the whole row to the selection.
    void RowSelect(int row);
    void GridClearSelection();
    bool CellIsSelected(int row, int col) const;

    // The four default colours, as Windows colour values.
    quint32 GridDefCellTextColor() const { return m_defTextColor; }
    void GridSetDefCellTextColor(quint32 windowsColor);
    quint32 GridDefCellBgColor() const { return m_defBgColor; }
    void GridSetDefCellBgColor(quint32 windowsColor);
    quint32 GridDefSelBgColor() const { return m_defSelBgColor; }
    void GridSetDefSelBgColor(quint32 windowsColor);
    quint32 GridDefSelBorderColor() const { return m_defSelBorderColor; }
    void GridSetDefSelBorderColor(quint32 windowsColor);

    // Drawing off holds back every repaint until it is switched on again.
    void GridSetRedraw(bool on);
    bool GridGetRedraw() const { return m_redraw; }
    // Brings the view up to date with the model at once.
    void GridRefresh();

    // The cell under a point of the viewport, x = column, y = row; (-1, -1) when none.
    QPoint cellAt(const QPoint &viewportPos) const;
    // The cell's rectangle in viewport coordinates (the whole block for a merged cell); empty
    // when the cell lies outside the grid.
    QRect cellRect(int row, int col) const;
    // The top-left cell of the block under a point, x = column, y = row; (-1, -1) when none.
    QPoint blockAt(const QPoint &viewportPos) const;

    // Grid documents (.dda files). A bare name is looked up in the program folder. Opening
    // replaces the grid's layout and cells by the document's; a file that cannot be used shows
    // "文件格式不正确" once and leaves the grid usable. Both give the document's result code,
    // 1 on success (see griddoc/session.h).
    int GridOpenFile(const QString &name, const QString &password);
    int GridSaveFile(const QString &name, const QString &password);
    // Workbooks (.xlsx or .xls, told by their content). Import replaces the cells by those of
    // the sheet of that number (1 is the first): grid cell (r, c) is the sheet's row r and column
    // c (column 1 is A), row 0 holds the column letters and column 0 the row numbers. A number
    // cell holds its number, a date cell its date text ("2012-10-01"). A workbook that cannot be
    // read, or that is too large, shows why once and leaves the grid as it was; false then. The
    // password is not used: encrypted workbooks cannot be read.
    bool GridImportExcelFileForOle(const QString &path, const QString &password, int sheet);
    // Type 1 shows the cell's number as a date: a serial date number becomes its date text.
    // Other types, and cells without a number, stay as they are.
    void CellSetDateType(int row, int col, int type);

    // What the grid keeps of its document beyond the cells: print setup, options, default
    // cells, summary. Fresh values until a document is opened.
    GridDocumentState &documentState();
    griddoc::PrintSetup &printSetup();
    const griddoc::PrintSetup &printSetup() const;

    // Printing (grid_print.cpp). Whether the grid lines are printed; the print setup keeps it.
    void PRTSetPrintVirtualLine(bool on);
    void PRTSetPreviewWndTitle(const QString &title) { m_previewTitle = title; }
    QString PRTGetPreviewWndTitle() const { return m_previewTitle; }
    // Opens the print preview of the grid over its window, from which the user prints to a
    // printer or a PDF file; returns when the preview is closed.
    void PRTPopupPreview();

    // Workbook export (grid_export.cpp). Flag 1 writes the cells with their looks (bold caption
    // rows, number formats, text colours, alignment, column widths); 0 writes the values only.
    void GridSetSaveExcelFlags(int flags) { m_saveExcelFlags = flags; }
    int GridGetSaveExcelFlags() const { return m_saveExcelFlags; }
    // Writes the grid's cells as an .xlsx workbook (see workbook_export.h): into a temporary
    // file beside the target that then replaces it, so a failed write leaves an older file as
    // it was. A workbook is never encrypted: a password other than "" fails. True on success;
    // progress, when given, is told the rows written and may cancel (see writeWorkbook()).
    bool GridSaveExcelFileForOle(const QString &path, const QString &password,
                                 const WorkbookProgress &progress = {});

signals:
    // The focus cell moved by a click or a key.
    void GridFocusChanged(int row, int col);
    void GridLClickUp(int row, int col);
    void GridRClickUp(int row, int col, const QPoint &globalPos);
    void GridDblClick(int row, int col);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    void modelChanged(GridModel::Change change);
    void setDefaultColor(quint32 &value, QColor &color, quint32 windowsColor);
    void flush();
    void updateScrollBars();
    void keepFocusInside();
    // Sets the focus from a user action: the focused row becomes the selection and the
    // signal tells the window.
    void userFocus(int row, int col);
    void ensureVisible(int row, int col);
    int firstScrollRow() const;
    qint64 rowTop(int row) const;
    qint64 columnLeft(int col) const;
    int nextVisibleRow(int row, int step) const;
    int nextVisibleColumn(int col, int step) const;
    int rowsPerPage() const;
    void paintCell(QPainter &painter, const QRect &rect, int row, int col, bool fixed);
    QFont cellFont(int row, int col) const;

    GridModel m_model;
    int m_focusRow = -1;
    int m_focusCol = -1;
    // Selected rectangles, x = column, y = row.
    QVector<QRect> m_selection;
    bool m_redraw = true;
    bool m_flushPending = false;
    bool m_layoutDirty = true;
    quint32 m_defTextColor = 0x000000;
    quint32 m_defBgColor = 0xFFFFFF;
    quint32 m_defSelBgColor = 0xF5ECEA;
    quint32 m_defSelBorderColor = 0x800000;
    QColor m_textColor;
    QColor m_bgColor;
    QColor m_selBgColor;
    QColor m_selBorderColor;
    struct DocumentStateDeleter {
        void operator()(GridDocumentState *state) const;
    };
    std::unique_ptr<GridDocumentState, DocumentStateDeleter> m_document;
    QString m_previewTitle;
    int m_saveExcelFlags = 0;
};

} // namespace mireva
