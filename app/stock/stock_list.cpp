/*
 * Fills the product grid and the lot grid from streamed database rows. QueryStock takes its filter
 * from the search box and the category label, and QueryStockDetail takes the key of the focused
 * product row to stream that product's lots. What the cells cannot show is stored with the row as
 * row data: null flags for a product, a reference into a shared table for a lot. Quantities are
 * summed while the rows are written, so the totals row comes last.
 */
#include "stock/stock_list.h"

#include "core/numbers.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "lists/list_fill.h"
#include "stock/stock_page.h"
#include "stock/stock_queries.h"
#include "stock/stock_rows.h"
#include "ui/busy_cursor.h"
#include "ui_stock_page.h"

namespace mireva {

namespace {

// Red sits in the low byte here, unlike Qt's QRgb, where 0x0000FF is blue.
constexpr quint32 kRed = 0x0000FF;
constexpr int kListColumns = 7;

// Templates may give fewer columns than the lists fill.
void ensureColumns(Grid &grid)
{
    if (grid.ColumnGetCount() < kListColumns)
        grid.ColumnSetCount(kListColumns);
}

// Columns of queryProducts().
enum ProductColumn { kPurchased = 4, kSold = 5, kInStock = 6 };

// The three quantities of a list row: written as amount cells and summed for the totals row.
class QuantityColumns {
public:
    // The format index is looked up once per fill and reused for the three cells of each row.
    QuantityColumns(Grid &grid, int firstColumn)
        : m_grid(grid), m_first(firstColumn), m_format(grid.model().formatIndex(amountFormat()))
    {}

    void write(GridModel::RowWriter &cells, double purchased, double sold, double inStock)
    {
        cells.setNumber(m_first, purchased, m_format);
        cells.setNumber(m_first + 1, sold, m_format);
        cells.setNumber(m_first + 2, inStock, m_format);
        m_purchased += purchased;
        m_sold += sold;
        m_inStock += inStock;
    }

    void clear() { m_purchased = m_sold = m_inStock = 0; }

    void writeTotals()
    {
        writeTotalsCaption(m_grid);
        writeNumberTotal(m_grid, m_first, m_purchased);
        writeNumberTotal(m_grid, m_first + 1, m_sold);
        writeNumberTotal(m_grid, m_first + 2, m_inStock);
    }

private:
    Grid &m_grid;
    int m_first;
    quint8 m_format;
    double m_purchased = 0, m_sold = 0, m_inStock = 0;
};

} // namespace

void QueryStock(StockPage &page)
{
    Grid &products = *page.ui->表格_库存;
    Grid &lots = *page.ui->表格_库存明细;
    ensureColumns(products);
    const BusyCursor busy;
    db::RowStream rows =
        queryProducts(page.frame().connection(), page.ui->库存_编辑框_关键词->text(),
                      page.ui->标签_库存_分类->text());

    QuantityColumns quantities(products, 4);
    const bool complete = fillListRows(products, rows, [&](int row) {
        // The key fields and quantities are read back from the cells (productRowData()).
        ProductNullFields nulls;
        // Bit n stands for query column n, not grid column n, because the cells below take the
        // fields in another order. A row whose only null is 类别, query column 1, gets the value 2.
        for (int field = 0; field < 4; ++field)
            if (rows.isNull(field))
                nulls.fields |= quint8(1u << field);
        const double stock = rows.number(kInStock);
        GridModel::RowWriter cells = products.model().rowWriter(row);
        cells.setText(0, rows.textView(0));
        cells.setText(1, rows.textView(2));
        cells.setText(2, rows.textView(3));
        cells.setText(3, rows.textView(1));
        quantities.write(cells, rows.number(kPurchased), rows.number(kSold), stock);
        if (!numberGreater(stock, 0))
            products.CellSetTextColor(row, 6, kRed);
        products.model().setRowData(row, QVariant::fromValue(nulls));
    });
    // An incomplete fill shows totals of zero instead of a partial sum that would pass for the
    // whole stock.
    if (!complete)
        quantities.clear();
    quantities.writeTotals();

    // The lots still listed belong to a product of the previous list. QueryStockDetail fills the
    // grid again when a product is focused or clicked.
    lots.CellSetFocus(1, 1);
    lots.RowSetCount(1);
}

void QueryStockDetail(StockPage &page)
{
    Grid &products = *page.ui->表格_库存;
    Grid &lots = *page.ui->表格_库存明细;
    ensureColumns(lots);
    const std::optional<ProductRowKey> key = productRowKey(products, products.CellGetFocusJ(0));
    if (!key) {
        // Cutting to one row discards the old lots; growing to two then leaves a single fresh row
        // under the first.
        lots.RowSetCount(1);
        lots.RowSetCount(2);
        return;
    }

    const BusyCursor busy;
    db::RowStream rows = streamLotsInStock(page.frame().connection(), *key);
    QuantityColumns quantities(lots, 2);
    // One table serves all the rows of this fill. A later fill creates its own instead of
    // appending to this one, so indexes start at 0 again.
    const auto table = std::make_shared<LotRowTable>();
    const bool complete = fillListRows(lots, rows, [&](int row) {
        // The rest of the lot's LotRowData is read back from the cells (lotRowData()).
        addLotFields(*table, rows);
        const LotCells shown = lotCellsOf(rows);
        GridModel::RowWriter cells = lots.model().rowWriter(row);
        cells.setText(0, shown.date);
        cells.setText(1, shown.name);
        quantities.write(cells, shown.purchaseQuantity, shown.soldQuantity, shown.stockQuantity);
        cells.setText(5, shown.supplier);
        cells.setText(6, shown.remark);
        // addLotFields has just appended this row's lot, so its index is the last one: the third
        // lot gets 2.
        lots.model().setRowData(
            row, QVariant::fromValue(LotRowRef{table, qsizetype(table->lots.size()) - 1}));
    });
    if (!complete)
        quantities.clear();
    quantities.writeTotals();

    // Drops the old selection and moves to the first row, which holds the oldest lot with stock
    // when there is one, since the query orders by purchase date.
    lots.GridClearSelection();
    lots.CellSetFocus(1, 0);
    lots.RowSelect(1);
}

void FillCategoryList(StockPage &page)
{
    page.frame().setCategories(
        queryDistinctStockValues(page.frame().connection(), StockColumn::Category));
}

} // namespace mireva
