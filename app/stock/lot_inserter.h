#pragma once

#include "db/prepared_write.h"

#include <QDate>
#include <QStringView>

namespace mireva {

// A new lot with its numbers as numbers; the texts are views valid for the insert.
struct NewLot {
    QStringView category; // 类别
    QStringView code;     // 编码
    QStringView name;     // 名称
    QStringView unit;     // 单位
    QDate purchaseDate;   // 进货日期; an invalid date is stored as Null
    double purchasePrice = 0;
    double quantity = 0;
    double salePrice = 0;
    QStringView supplier; // 供货商
    QStringView remark;   // 备注
};

// Appends new lots with nothing sold, all through one prepared insert.
class LotInserter {
public:
    explicit LotInserter(db::Connection &connection);
    // False when the database refused the write.
    bool insert(const NewLot &lot);

private:
    db::PreparedWrite m_insert;
};

} // namespace mireva
