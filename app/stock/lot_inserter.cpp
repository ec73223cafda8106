/*
 * Writes new lots through one INSERT that is prepared once and run again for each lot, with the
 * amounts computed by newLotFigures.
 */
#include "stock/lot_inserter.h"

#include "core/date_text.h"
#include "stock/lot_figures.h"

namespace mireva {

LotInserter::LotInserter(db::Connection &connection)
    : m_insert(connection,
               QStringLiteral(
                   "INSERT INTO 库存 (名称, 类别, 编码, 单位, 进货量, 进货价, 进货金额, 销售价, "
                   "库存量, 库存金额, 供货商, 备注, 进货日期, 销售量, 销售金额) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"))
{}

bool LotInserter::insert(const NewLot &lot)
{
    const LotFigures f = newLotFigures(lot.quantity, lot.purchasePrice, lot.salePrice);
    // The positions follow the column list of the INSERT, not the member order of NewLot. All 13
    // are bound on every call, so no value of the previous lot carries over.
    m_insert.bindText(1, lot.name);
    m_insert.bindText(2, lot.category);
    m_insert.bindText(3, lot.code);
    m_insert.bindText(4, lot.unit);
    m_insert.bindReal(5, f.purchaseQuantity);
    m_insert.bindReal(6, f.purchasePrice);
    m_insert.bindReal(7, f.purchaseAmount);
    m_insert.bindReal(8, f.salePrice);
    m_insert.bindReal(9, f.stockQuantity);
    m_insert.bindReal(10, f.stockAmount);
    m_insert.bindText(11, lot.supplier);
    m_insert.bindText(12, lot.remark);
    if (lot.purchaseDate.isValid())
        m_insert.bindText(13, dateTimeToStoredText(lot.purchaseDate));
    else
        m_insert.bindNull(13);
    return m_insert.run();
}

} // namespace mireva
