/*
 * Checks a sheet held in a grid and writes its rows as stock lots. dropRowsWithoutCode() shortens
 * the grid, two searches find the first row with a negative quantity or a number beyond the entry
 * bound, and importLots() inserts the rows in one transaction without repeating those checks. Both
 * messages say that no record was imported, so the checks belong before the import. Data rows
 * begin at kFirstImportRow; the rows above it are left alone.
 */
#include "stock/import_rows.h"

#include "core/date_text.h"
#include "core/numbers.h"
#include "db/transaction.h"
#include "grid/grid.h"
#include "stock/lot_inserter.h"
#include "ui/number_entry.h"

namespace mireva {

namespace {

// Sheet columns A to O, as grid columns.
enum ImportColumn {
    kCode = 1,          // 编码
    kCategory = 2,      // 类别
    kName = 3,          // 名称
    kUnit = 4,          // 单位
    kPurchasePrice = 5, // 进货价
    kQuantity = 6,      // 进货量
    kSalePrice = 8,     // 销售价
    kDate = 13,         // 进货日期
    kSupplier = 14,     // 供货商
    kRemark = 15,       // 备注
};

} // namespace

QString importCellText(const Grid &grid, int row, int col)
{
    const QString text = grid.CellGetValue(row, col);
    // A cell without a text is read as a number, so a code stored as the number 1001 is not lost.
    return text.isEmpty() ? numberToText(grid.CellGetValueEx(row, col)) : text;
}

namespace {

qint64 importedQuantity(const Grid &grid, int row)
{
    const qint64 quantity = truncateToWhole(grid.CellGetValueEx(row, kQuantity));
    // Fractions are cut first, so 2.9 counts as 2, while 0.4 becomes 0 and then 1.
    return quantity == 0 ? 1 : quantity;
}

} // namespace

StockEntryInput importedLot(const Grid &grid, int row)
{
    // importLots() builds the same lot without this struct, so a changed column or default has to
    // change in both.
    const qint64 quantity = importedQuantity(grid, row);
    StockEntryInput lot;
    lot.code = importCellText(grid, row, kCode);
    lot.category = importCellText(grid, row, kCategory);
    lot.name = importCellText(grid, row, kName);
    lot.unit = importCellText(grid, row, kUnit);
    lot.purchasePrice = numberToText(grid.CellGetValueEx(row, kPurchasePrice));
    lot.quantity = QString::number(quantity);
    lot.salePrice = numberToText(grid.CellGetValueEx(row, kSalePrice));
    lot.purchaseDate = textToDateTime(grid.CellGetValue(row, kDate)).date();
    lot.supplier = importCellText(grid, row, kSupplier);
    lot.remark = importCellText(grid, row, kRemark);
    return lot;
}

int firstNegativeQuantityRow(const Grid &grid)
{
    // Judges the quantity that would be stored, after cutting and the default of 1, not the raw
    // cell.
    for (int r = kFirstImportRow; r < grid.RowGetCount(); ++r)
        if (importedQuantity(grid, r) < 0)
            return r;
    return -1;
}

namespace {

// The row's number as the grid shows it in column 0, or its index when it shows none.
QString shownRowNumber(const Grid &grid, int row)
{
    const QString shown = grid.CellGetValue(row, 0);
    return shown.isEmpty() ? QString::number(row) : shown;
}

} // namespace

QString negativeQuantityMessage(const Grid &grid, int row)
{
    return QStringLiteral("第%1行的进货量小于0，请改正后再导入！没有导入任何库存记录。")
        .arg(shownRowNumber(grid, row));
}

int firstTooLargeNumberRow(const Grid &grid)
{
    for (int r = kFirstImportRow; r < grid.RowGetCount(); ++r) {
        const double price = grid.CellGetValueEx(r, kPurchasePrice);
        const double quantity = double(importedQuantity(grid, r));
        // Price and quantity may each pass while their product does not, so the amount is tested
        // as well.
        if (!isWithinEntryBound(price) || !isWithinEntryBound(quantity) ||
            !isWithinEntryBound(price * quantity) ||
            !isWithinEntryBound(grid.CellGetValueEx(r, kSalePrice)))
            return r;
    }
    return -1;
}

QString tooLargeNumberRowMessage(const Grid &grid, int row)
{
    return QStringLiteral("第%1行的").arg(shownRowNumber(grid, row)) + tooLargeNumberMessage() +
           QStringLiteral("没有导入任何库存记录。");
}

void dropRowsWithoutCode(Grid &grid)
{
    // One pass that moves the kept rows up, so a sheet with many such rows costs no more than
    // one with few.
    GridModel &model = grid.model();
    const int rows = model.rowCount();
    const int cols = model.columnCount();
    int kept = kFirstImportRow;
    for (int r = kFirstImportRow; r < rows; ++r) {
        if (model.text(r, kCode).isEmpty())
            continue;
        // kept never runs ahead of r, so a row is overwritten only after it was read. With codes
        // A, none, B in the first three data rows, A stays, B moves to the second and the count
        // drops by one.
        if (kept != r) {
            for (int c = 0; c < cols; ++c) {
                switch (model.kind(r, c)) {
                case GridModel::CellKind::Empty:
                    // The target cell may still hold a value of a dropped or moved row, so an
                    // empty source has to clear it.
                    model.clearValue(kept, c);
                    break;
                case GridModel::CellKind::Number:
                    model.setNumber(kept, c, model.number(r, c));
                    break;
                case GridModel::CellKind::Text:
                    model.shareText(kept, c, r, c); // the row below goes
                    break;
                }
            }
        }
        ++kept;
    }
    // From kept on there are only leftovers of rows that were dropped or already moved up.
    if (kept < rows)
        grid.RowSetCount(kept);
}

namespace {

// A text column of a data row by the text rule, read from the grid without a copy when the
// cell holds a text.
class ImportText {
public:
    ImportText(const Grid &grid, int row, int col) : m_view(grid.model().textView(row, col))
    {
        if (m_view.isEmpty())
            m_fallback = importCellText(grid, row, col);
    }
    QStringView text() const { return m_view.isEmpty() ? QStringView(m_fallback) : m_view.view(); }

private:
    // Kept as a member because text() hands out a view into it; the object has to outlive that
    // view.
    CellText m_view;
    QString m_fallback;
};

} // namespace

int importLots(db::Connection &connection, const Grid &grid, const ImportProgress &progress)
{
    db::Transaction transaction(connection);
    if (!transaction.isActive())
        return -1;
    LotInserter inserter(connection);
    int written = 0;
    for (int r = kFirstImportRow; r < grid.RowGetCount(); ++r) {
        // As importedLot() gives the row, its numbers not turned into texts and back.
        const ImportText code(grid, r, kCode), category(grid, r, kCategory), name(grid, r, kName),
            unit(grid, r, kUnit), supplier(grid, r, kSupplier), remark(grid, r, kRemark);
        // The order is that of NewLot, category before code, unlike the sheet. The prices pass
        // through numberThroughText() to match the number texts of importedLot().
        const NewLot lot{category.text(),
                         code.text(),
                         name.text(),
                         unit.text(),
                         textToDate(grid.model().textView(r, kDate).view()),
                         numberThroughText(grid.CellGetValueEx(r, kPurchasePrice)),
                         double(importedQuantity(grid, r)),
                         numberThroughText(grid.CellGetValueEx(r, kSalePrice)),
                         supplier.text(),
                         remark.text()};
        if (!inserter.insert(lot))
            return -1;
        ++written;
        // Reports rows inserted but not yet committed; the count is final only when the commit
        // below succeeds.
        if (progress)
            progress(written);
    }
    // A grid without data rows gives 0, which is not a failure; -1 is.
    return transaction.commit() ? written : -1;
}

} // namespace mireva
