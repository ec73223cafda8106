#pragma once

#include "db/connection.h"

#include <QDate>
#include <QString>

namespace mireva {

// What the window "商品库存" writes: the texts of its boxes, taken as typed.
struct StockEntryInput {
    QString category;      // 类别
    QString code;          // 编码
    QString name;          // 名称
    QString unit;          // 单位
    QDate purchaseDate;    // 进货日期
    QString purchasePrice; // 进货价
    QString quantity;      // 进货量
    QString salePrice;     // 销售价
    QString supplier;      // 供货商
    QString remark;        // 备注
};

// Appends a new lot with nothing sold. False when the database refused the write.
bool insertLot(db::Connection &connection, const StockEntryInput &input);

enum class LotEditResult {
    Written,
    NoSuchLot,
    BelowSold, // the new 进货量 is below the lot's stored 销售量; nothing written
    WriteFailed,
};

// Rewrites the lot of that ID, keeping its 销售量 and 销售金额; exactly this one row changes or
// nothing does. A 进货量 below the stored 销售量 is refused, so 库存量 never turns negative.
// *storedSold (when given) receives the lot's 销售量.
LotEditResult updateLot(db::Connection &connection, qint64 lotId, const StockEntryInput &input,
                        double *storedSold = nullptr);

} // namespace mireva
