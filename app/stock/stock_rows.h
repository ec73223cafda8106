#pragma once

#include "db/value.h"
#include "grid/grid.h"
#include "lists/record_row_data.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace mireva {

// The four fields that make a product (编码, 类别, 名称, 单位) as stored; nullopt for a Null
// field, so lots of imported data with Null fields still belong to a product of their own.
struct ProductRowKey {
    std::optional<QString> code;     // 编码
    std::optional<QString> category; // 类别
    std::optional<QString> name;     // 名称
    std::optional<QString> unit;     // 单位

    friend bool operator==(const ProductRowKey &, const ProductRowKey &) = default;
};

// What each product row of 表格_库存 carries beside its cells.
struct ProductRowData {
    ProductRowKey key;
    double purchaseQuantity = 0; // sum of 进货量
    double soldQuantity = 0;     // sum of 销售量
    double stockQuantity = 0;    // sum of 库存量: what limits a sale of the product
};

// What the stock list keeps with each product row: which key fields are Null (bit 0 编码,
// 1 类别, 2 名称, 3 单位). The rest of its ProductRowData is in the row's cells (编码, 名称, 单位,
// 类别, then the three quantities), so a long list keeps no texts twice.
struct ProductNullFields {
    quint8 fields = 0;
};

// What each lot row of 表格_库存明细 carries beside its cells: the lot's ID and its own fields at
// full precision (Null numbers as 0).
struct LotRowData {
    qint64 id = 0;               // 库存.ID
    ProductRowKey key;           // the lot's own 编码, 类别, 名称, 单位
    double purchaseQuantity = 0; // 进货量
    double purchasePrice = 0;    // 进货价
    double purchaseAmount = 0;   // 进货金额
    double salePrice = 0;        // 销售价: the price a sale proposes
    double soldQuantity = 0;     // 销售量
    double saleAmount = 0;       // 销售金额
    double stockQuantity = 0;    // 库存量: what limits a sale of the lot
    double stockAmount = 0;      // 库存金额
    QDate purchaseDate;          // 进货日期, its date part; invalid when Null
    QString supplier;            // 供货商
    QString remark;              // 备注
};

// What the lot list keeps of each lot beside its row's cells (进货日期's date part, 名称, 进货量,
// 销售量, 库存量, 供货商, 备注): the lot's ID, the numbers that no cell shows, and which of the
// list's keys is the lot's own (编码, 类别, 名称, 单位 as stored).
struct LotRowFields {
    qint64 id = 0;
    double purchasePrice = 0;
    double purchaseAmount = 0;
    double salePrice = 0;
    double saleAmount = 0;
    double stockAmount = 0;
    int key = 0; // index in LotRowTable::keys
};

// The lots of one fill of the lot list, held once for all their rows; consecutive lots with the
// same key fields share one key.
struct LotRowTable {
    std::deque<LotRowFields> lots;
    std::vector<ProductRowKey> keys;
};

// The data of a lot row: its lot in the table of its fill.
struct LotRowRef {
    std::shared_ptr<const LotRowTable> table;
    qsizetype lot = 0; // index in LotRowTable::lots
};

// The condition that selects the lots of a product, with its parameters in order; matches Null
// fields by Null and texts as the columns compare them.
inline QString productKeyCondition()
{
    return QStringLiteral("编码 IS ? AND 类别 IS ? AND 名称 IS ? AND 单位 IS ?");
}

inline db::Value keyFieldValue(const std::optional<QString> &field)
{
    return field ? db::Value(*field) : db::Value();
}

inline QList<db::Value> productKeyParams(const ProductRowKey &key)
{
    return {keyFieldValue(key.code), keyFieldValue(key.category), keyFieldValue(key.name),
            keyFieldValue(key.unit)};
}

} // namespace mireva

Q_DECLARE_METATYPE(mireva::ProductRowData)
Q_DECLARE_METATYPE(mireva::ProductNullFields)
Q_DECLARE_METATYPE(mireva::LotRowData)
// Two pointers and an index, moved as bytes: a QVariant holds it without a heap block of its own.
Q_DECLARE_TYPEINFO(mireva::LotRowRef, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(mireva::LotRowRef)

namespace mireva {

// The data of a product row of 表格_库存, kept whole or as ProductNullFields beside the row's
// cells; nullopt when the row is not a product row (caption, totals, -1, a list without data).
std::optional<ProductRowData> productRowData(const Grid &grid, int row);

inline std::optional<ProductRowKey> productRowKey(const Grid &grid, int row)
{
    if (auto data = productRowData(grid, row))
        return data->key;
    return std::nullopt;
}

// The data of a lot row of 表格_库存明细, kept whole or as a LotRowRef beside the row's cells;
// nullopt when the row is not a lot row.
std::optional<LotRowData> lotRowData(const Grid &grid, int row);

} // namespace mireva
