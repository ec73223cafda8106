// Printing: the print preview of the grid and the painting of its pages.
#include "grid_print.h"

#include "cell_drawing.h"
#include "grid.h"
#include "grid_document.h"
#include "print_options.h"
#include "print_pages.h"
#include "print_preview.h"
#include "win_color.h"

#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>
#include <set>
#include <utility>

namespace mireva {

namespace {

// Grid sizes are pixels of a 96 dpi screen.
constexpr double kGridDpi = 96;
// In grid pixels, taken off both the left and the right of a cell. The text is aligned within what
// is left and cut to it.
constexpr int kTextMargin = 3;
const QColor kFixedBackground(0xF0, 0xF0, 0xF0);
const QColor kGridLine(0x80, 0x80, 0x80);
const QColor kBorderLine(0, 0, 0);

// A font measured in grid pixels, so that it scales with the page as the cells do.
QFont inGridPixels(QFont font)
{
    // QFont gives -1 as the pixel size when the font was set in points. Such a size is converted,
    // so 9 pt becomes 9 * 96 / 72 = 12 pixels; a font already in pixels stays as it is. The lower
    // bound of 1 is there because QFont rejects a pixel size of 0.
    if (font.pixelSize() <= 0)
        font.setPixelSize(std::max(1, qRound(font.pointSizeF() * kGridDpi / 72)));
    return font;
}

// Rows or columns of one part of a page: the fixed ones or a span of the others, placed from
// `origin` on.
struct Band {
    // Both ends are included, so the default of 0 and -1 is an empty band.
    int first = 0;
    int last = -1;
    double origin = 0;
};

// Paints the cells of one page, with row heights from the model and column widths from the print
// plan. It keeps references to the grid, the painter and the options, which must outlive it;
// GridPages::paint makes one for each page.
class PagePainter {
public:
    // `columnWidths`: the widths the columns print at.
    PagePainter(const Grid &grid, QPainter &painter, const PrintOptions &options,
                const std::vector<int> &columnWidths)
        : m_grid(grid), m_model(grid.model()), m_columns(axisOf(columnWidths)), m_painter(painter),
          m_options(options), m_font(inGridPixels(grid.font())),
          m_textColor(rgbFromWindowsColor(grid.GridDefCellTextColor())),
          m_background(rgbFromWindowsColor(grid.GridDefCellBgColor()))
    {}

    // Paints one page in grid pixels, its top-left corner at the painter's origin.
    void paintPage(const PrintPage &page)
    {
        const AxisSizes &h = m_model.rowHeights();
        const AxisSizes &w = m_columns;
        const int fixedRows = m_model.fixedRows();
        const int fixedCols = m_model.fixedColumns();
        // The fixed rows and columns are repeated on each page, and the page's own span starts
        // right after them. If two fixed rows are 20 high each and the page begins at row 50, row
        // 50 lands at y = 40. Without fixed rows the first band is 0 to -1, which paintBand skips.
        const Band rowBands[] = {{0, fixedRows - 1, 0},
                                 {page.rows.first, page.rows.last, double(h.position(fixedRows))}};
        const Band colBands[] = {
            {0, fixedCols - 1, 0},
            {page.columns.first, page.columns.last, double(w.position(fixedCols))}};
        for (const Band &rows : rowBands) {
            for (const Band &cols : colBands)
                paintBand(rows, cols);
        }
    }

private:
    void paintBand(const Band &rows, const Band &cols)
    {
        if (rows.last < rows.first || cols.last < cols.first)
            return;
        const AxisSizes &h = m_model.rowHeights();
        const AxisSizes &w = m_columns;
        // Top-left cells of the merged blocks already painted in this band. The set belongs to one
        // call, so a block that reaches from the fixed part into the rest is painted once in each
        // band, cut to that band.
        std::set<std::pair<int, int>> drawn;
        for (int r = rows.first; r <= rows.last; ++r) {
            // A row or column of no size is passed over, yet a merged block that begins in one is
            // still painted: the first visible cell of the block that the loop meets stands for
            // the whole of it.
            if (h.size(r) <= 0)
                continue;
            for (int c = cols.first; c <= cols.last; ++c) {
                if (w.size(c) <= 0)
                    continue;
                // Columns are x and rows are y here. QRect's bottom() and right() are the last row
                // and column inside the block, not one past them.
                QRect block(c, r, 1, 1);
                if (m_model.isMerged(r, c)) {
                    block = m_model.mergedBlock(r, c);
                    if (!drawn.emplace(block.top(), block.left()).second)
                        continue;
                }
                // The part of a merged block that lies on this page shows the block's cell.
                const int top = std::max(block.top(), rows.first);
                // A block over rows 8 to 12 on a page of rows 10 to 20 is cut to rows 10 to 12.
                const int bottom = std::min(block.bottom(), rows.last);
                const int left = std::max(block.left(), cols.first);
                const int right = std::min(block.right(), cols.last);
                // Positions are taken relative to the band's first row and column and then moved
                // to its origin. The far edge is the position of the row or column after the last
                // one, so the sizes of all cells between are included.
                const QRectF rect(cols.origin + double(w.position(left) - w.position(cols.first)),
                                  rows.origin + double(h.position(top) - h.position(rows.first)),
                                  double(w.position(right + 1) - w.position(left)),
                                  double(h.position(bottom + 1) - h.position(top)));
                if (rect.isEmpty())
                    continue;
                paintCell(rect, block.top(), block.left());
            }
        }
    }

    // Paints in layers, each over the one before: background, text, grid lines, borders. For a
    // merged block `row` and `col` name its top-left cell, which may lie on another page than
    // `rect`.
    void paintCell(const QRectF &rect, int row, int col)
    {
        const bool fixed = row < m_model.fixedRows() || col < m_model.fixedColumns();
        const CellStyle style = m_model.style(row, col);
        if (style.background)
            m_painter.fillRect(rect, QColor(*style.background));
        else
            m_painter.fillRect(rect, fixed ? kFixedBackground : m_background);

        // The text as the screen would show it at the printed widths: "###" where a number is
        // wider than its cell.
        const QString text = m_grid.shownTextAt(row, col, m_columns);
        if (!text.isEmpty()) {
            const Qt::Alignment align = cellTextAlignment(m_model, row, col, style);
            const QFont *own = m_model.cellFont(row, col);
            m_painter.setFont(own ? inGridPixels(*own) : m_font);
            m_painter.setPen(style.textColor ? QColor(*style.textColor) : m_textColor);
            const QRectF textRect = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
            // The clip must end with this cell, or the next cells would be cut to it as well.
            // Intersecting keeps the page's own clip from GridPages::paint in force.
            m_painter.save();
            m_painter.setClipRect(textRect, Qt::IntersectClip);
            m_painter.drawText(textRect, int(align) | Qt::TextSingleLine, text);
            m_painter.restore();
        }

        if (m_options.gridLines) {
            // A pen of width 0 is cosmetic: one device pixel wide whatever scale the painter has.
            // The brush is cleared so that drawRect does not fill over the text.
            m_painter.setPen(QPen(kGridLine, 0));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(rect);
        }
        if (style.borders) {
            m_painter.setPen(QPen(kBorderLine, 0));
            drawCellBorders(m_painter, rect, style.borders);
        }
    }

    // Turns the plan's plain list of widths into an axis, so that painting can ask for positions
    // as it does with the model's row heights.
    static AxisSizes axisOf(const std::vector<int> &sizes)
    {
        AxisSizes axis(0);
        axis.setCount(int(sizes.size()));
        for (std::size_t i = 0; i < sizes.size(); ++i)
            axis.setSize(int(i), sizes[i]);
        return axis;
    }

    const Grid &m_grid;
    const GridModel &m_model;
    // The widths of the print plan, not those of the model, which can differ when the list is
    // fitted to the page width.
    AxisSizes m_columns;
    QPainter &m_painter;
    const PrintOptions &m_options;
    QFont m_font;
    QColor m_textColor;
    QColor m_background;
};

// Height in grid pixels of the header (first = 0) or footer (first = 3) items; 0 without text.
double pageTextBand(const PrintOptions &options, std::size_t first)
{
    double band = 0;
    // `first` is 0 or 3, so pageTexts must hold at least six items. The tallest font of the three
    // sets the band: 10 pt becomes 13 pixels and asks for 13 * 1.6 = 20.8.
    for (std::size_t i = first; i < first + 3; ++i) {
        const PageTextItem &item = options.pageTexts[i];
        if (!item.text.isEmpty())
            band = std::max(band, inGridPixels(item.font).pixelSize() * 1.6);
    }
    return band;
}

// Draws the left, centre and right item into the same rectangle, told apart by alignment alone.
// `page` counts from 1, unlike the page index elsewhere.
void paintPageTexts(QPainter &painter, const PrintOptions &options, const QRectF &area,
                    std::size_t first, int page, int pageCount)
{
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (std::size_t i = 0; i < 3; ++i) {
        const PageTextItem &item = options.pageTexts[first + i];
        if (item.text.isEmpty())
            continue;
        painter.setFont(inGridPixels(item.font));
        painter.setPen(Qt::black);
        painter.drawText(area, int(kAlign[i] | Qt::AlignVCenter) | Qt::TextSingleLine,
                         pageText(item.text, page, pageCount));
    }
}

std::vector<int> sizesOf(const AxisSizes &sizes)
{
    std::vector<int> result(std::size_t(sizes.count()));
    for (int i = 0; i < sizes.count(); ++i)
        result[std::size_t(i)] = sizes.size(i);
    return result;
}

} // namespace

const std::vector<int> &ColumnNeeds::widths()
{
    if (!m_widths) {
        // The shown columns in one walk over the rows.
        const AxisSizes &widths = m_grid.model().columnWidths();
        // One flag for each column, hidden ones included, so that an index stays the column's
        // number.
        std::vector<bool> shown(std::size_t(widths.count()));
        for (std::size_t c = 0; c < shown.size(); ++c)
            shown[c] = widths.size(int(c)) > 0;
        m_widths = m_grid.columnTextWidths(shown);
    }
    return *m_widths;
}

// The members are initialised in the order the class declares them, and each builds on earlier
// ones: the page size needs m_toDevice and the bands need m_options. At 600 dpi m_toDevice is
// 6.25, so a page 4800 device units wide is 768 grid pixels.
GridPages::GridPages(const Grid &grid, const QSizeF &pageSize, double dpi, ColumnNeeds *needs)
    : m_grid(grid), m_options(printOptionsFromSetup(grid.printSetup())), m_toDevice(dpi / kGridDpi),
      m_page(pageSize / m_toDevice), m_headerBand(pageTextBand(m_options, 0)),
      m_footerBand(pageTextBand(m_options, 3))
{
    PrintPlanInput input;
    input.rowHeights = sizesOf(grid.model().rowHeights());
    input.columnWidths = sizesOf(grid.model().columnWidths());
    input.fixedRows = grid.model().fixedRows();
    input.fixedColumns = grid.model().fixedColumns();
    input.pageWidth = m_page.width();
    // Header and footer take their room first. The cells keep at least one grid pixel, even when
    // the bands fill the page.
    input.pageHeight = std::max(1.0, m_page.height() - m_headerBand - m_footerBand);
    input.scale = m_options.scale;
    input.fitToWidth = m_options.fitToWidth;
    // Texts are measured only for a fit to width. Without `needs` a temporary measures them, and
    // its result is copied before the temporary is gone.
    if (m_options.fitToWidth)
        input.columnNeeds = needs ? needs->widths() : ColumnNeeds(grid).widths();
    m_cellsHeight = input.pageHeight;
    m_plan = planPrint(input);
}

void GridPages::paint(QPainter &painter, const QPointF &origin, int index) const
{
    if (index < 0 || index >= count())
        return;
    const int pageCount = count();
    const double width = m_page.width();
    painter.save();
    // The origin is in device units, so the move must come before the scaling, which would
    // otherwise multiply it.
    painter.translate(origin);
    painter.scale(m_toDevice, m_toDevice);
    paintPageTexts(painter, m_options, QRectF(0, 0, width, m_headerBand), 0, index + 1, pageCount);
    paintPageTexts(painter, m_options,
                   QRectF(0, m_page.height() - m_footerBand, width, m_footerBand), 3, index + 1,
                   pageCount);
    // The header and footer are already painted, so the plan's scale touches the cells alone.
    painter.translate(0, m_headerBand);
    painter.scale(m_plan.scale, m_plan.scale);
    // The clip is given in scaled units and therefore divided by the scale: at 0.5 a page 768 wide
    // has room for 1536 grid pixels of cells.
    painter.setClipRect(QRectF(0, 0, width / m_plan.scale, m_cellsHeight / m_plan.scale),
                        Qt::IntersectClip);
    PagePainter(m_grid, painter, m_options, m_plan.columnWidths)
        .paintPage(m_plan.pages[std::size_t(index)]);
    painter.restore();
}

int paintGridPages(const Grid &grid, QPainter &painter, const QRectF &pageRect, double dpi,
                   const std::function<bool()> &newPage, const PrintProgress &progress,
                   PageSpan range, ColumnNeeds *needs)
{
    const GridPages pages(grid, pageRect.size(), dpi, needs);
    const int first = std::max(0, range.first);
    // Taking the smaller end before adding 1 keeps the open end of kAllPages from overflowing.
    // With five pages and a range from 2 on, this is 4 - 2 + 1 = 3; a range past the last page
    // gives 0.
    const int count = std::max(0, std::min(pages.count() - 1, range.last) - first + 1);
    for (int i = 0; i < count; ++i) {
        // Asked before newPage, so that stopping here leaves no blank page behind. Since i pages
        // are done by now, i is also the result.
        if (progress && !progress(i, count))
            return i;
        // The first page needs no call, as the painter starts on a fresh one.
        if (i > 0 && !newPage())
            return i;
        pages.paint(painter, pageRect.topLeft(), first + i);
    }
    return count;
}

void applyPrintSetup(const Grid &grid, QPrinter &printer)
{
    printer.setPageLayout(printOptionsFromSetup(grid.printSetup()).layout);
}

int printGrid(const Grid &grid, QPrinter &printer, const PrintProgress &progress,
              ColumnNeeds *needs)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // Only the size of the printable area is used, with its corner at (0, 0), where QPrinter puts
    // the painter's origin in its standard page mode.
    const QRectF pageRect(QPointF(0, 0),
                          printer.pageLayout().paintRectPixels(printer.resolution()).size());
    PageSpan range = kAllPages;
    // The printer counts pages from 1 and uses 0 for "not set". Pages 2 to 4 become 1 to 3, and a
    // missing end runs to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        range = {printer.fromPage() - 1,
                 printer.toPage() > 0 ? printer.toPage() - 1 : kAllPages.last};
    const int pages = paintGridPages(
        grid, painter, pageRect, printer.resolution(), [&printer] { return printer.newPage(); },
        progress, range, needs);
    // When the job cannot be finished the result is 0, even though pages were painted.
    return painter.end() ? pages : 0;
}

int printGridWithProgress(const Grid &grid, QPrinter &printer, QWidget *parent, int delayMs,
                          ColumnNeeds *needs)
{
    QProgressDialog dialog(QStringLiteral("正在打印…"), QStringLiteral("取消"), 0, 1, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    // For a modal dialog setValue also handles pending events, which is how a click on the cancel
    // button gets through while the painting keeps this thread busy.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(delayMs);
    dialog.setAutoReset(false);
    dialog.setValue(0);
    const int pages = printGrid(
        grid, printer,
        [&dialog](int page, int pageCount) {
            if (dialog.maximum() != pageCount)
                dialog.setMaximum(pageCount);
            dialog.setLabelText(
                QStringLiteral("正在打印：第 %1 页，共 %2 页").arg(page + 1).arg(pageCount));
            // Must come before wasCanceled, as the click is taken in during this call.
            dialog.setValue(page);
            return !dialog.wasCanceled();
        },
        needs);
    return pages;
}

int printGridToPdf(const Grid &grid, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The layout has to be set before printGrid, which starts the painter and reads the printable
    // area from it.
    applyPrintSetup(grid, printer);
    return printGrid(grid, printer);
}

void Grid::PRTSetPrintVirtualLine(bool on)
{
    printSetup().printVirtualLines = on ? 1 : 0;
}

// exec() returns only when the preview is closed, so the dialog on the stack lives as long as it
// is shown.
void Grid::PRTPopupPreview()
{
    PrintPreview dialog(*this, window());
    dialog.setObjectName(QStringLiteral("打印预览"));
    dialog.setWindowTitle(m_previewTitle);
    dialog.exec();
}

} // namespace mireva
