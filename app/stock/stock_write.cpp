#include "stock/stock_write.h"

#include "core/numbers.h"
#include "db/transaction.h"
#include "stock/lot_figures.h"
#include "stock/lot_inserter.h"

namespace mireva {

namespace {

LotFigures figuresOf(const StockEntryInput &input, double storedSold)
{
    return editedLotFigures(textToNumber(input.quantity), textToNumber(input.purchasePrice),
                            textToNumber(input.salePrice), storedSold);
}

// The values of the written columns, in the order 名称, 类别, 编码, 单位, 进货量, 进货价,
// 进货金额, 销售价, 库存量, 库存金额, 供货商, 备注, 进货日期.
QList<db::Value> writtenValues(const StockEntryInput &input, const LotFigures &f)
{
    return {input.name,         input.category,  input.code,       input.unit,
            f.purchaseQuantity, f.purchasePrice, f.purchaseAmount, f.salePrice,
            f.stockQuantity,    f.stockAmount,   input.supplier,   input.remark,
            input.purchaseDate};
}

} // namespace

bool insertLot(db::Connection &connection, const StockEntryInput &input)
{
    LotInserter inserter(connection);
    return inserter.insert({input.category, input.code, input.name, input.unit, input.purchaseDate,
                            textToNumber(input.purchasePrice), textToNumber(input.quantity),
                            textToNumber(input.salePrice), input.supplier, input.remark});
}

LotEditResult updateLot(db::Connection &connection, qint64 lotId, const StockEntryInput &input,
                        double *storedSold)
{
    db::Transaction transaction(connection);
    if (!transaction.isActive())
        return LotEditResult::WriteFailed;
    db::RecordSet stored =
        connection.query(QStringLiteral("SELECT 销售量 FROM 库存 WHERE ID = ?"), {lotId});
    if (!stored.isValid())
        return LotEditResult::WriteFailed;
    if (stored.recordCount() != 1)
        return LotEditResult::NoSuchLot;
    const double sold = stored.number(0);
    if (storedSold)
        *storedSold = sold;
    if (numberLess(textToNumber(input.quantity), sold))
        return LotEditResult::BelowSold;

    QList<db::Value> values = writtenValues(input, figuresOf(input, sold));
    values << lotId;
    const bool written = connection.execute(
        QStringLiteral(
            "UPDATE 库存 SET 名称 = ?, 类别 = ?, 编码 = ?, 单位 = ?, 进货量 = ?, 进货价 = ?, "
            "进货金额 = ?, 销售价 = ?, 库存量 = ?, 库存金额 = ?, 供货商 = ?, 备注 = ?, "
            "进货日期 = ? WHERE ID = ?"),
        values);
    if (!written || connection.changedRows() != 1 || !transaction.commit())
        return LotEditResult::WriteFailed;
    return LotEditResult::Written;
}

} // namespace mireva
