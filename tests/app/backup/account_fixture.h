#pragma once

// Account sets on real files: a program folder with the template database under a name, rows put
// into it, and its tables read back row by row.

#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "temp_program_folder.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace mireva::test {

// Every row of the account set's tables, one text per row.
inline QStringList dumpAccountSet(const QString &path)
{
    db::Connection db(path);
    QStringList out;
    for (const QString &table : {QStringLiteral("库存"), QStringLiteral("销售明细"),
                                 QStringLiteral("收支管理"), QStringLiteral("库存调整")}) {
        db::RecordSet rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
        for (bool more = rows.first(); more; more = rows.next()) {
            QStringList fields;
            for (int c = 0; c < rows.columnCount(); ++c)
                fields << rows.text(c);
            out << table + u':' + fields.join(u'|');
        }
    }
    return out;
}

// Adds `count` lots of the product `code` (category 饮料) and one sale of each.
inline void addLotsAndSales(db::Connection &db, const QString &code, int count)
{
    ASSERT_TRUE(db.execute(QStringLiteral("BEGIN")));
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(db.execute(
            QStringLiteral("INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, "
                           "销售量, 库存量, 进货日期, 供货商, 备注) VALUES (?, '饮料', ?, '瓶', "
                           "10, 2.5, 25, 1, 9, '2011-05-01 00:00:00', '供货商', ?)"),
            {code, QStringLiteral("商品") + code, QString(40, u'备')}))
            << db.lastError().toStdString();
        ASSERT_TRUE(db.execute(
            QStringLiteral("INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, "
                           "销售额, 欠款, 利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, "
                           "销售单号) VALUES ('饮料', ?, '可乐', '瓶', 2.5, 3, 1, 3, 0, 0.5, "
                           "'2011-05-02 00:00:00', '2011-05-01 00:00:00', '客户', '', '张三', "
                           "?, ?)"),
            {code, db.lastInsertId(), QStringLiteral("201105020001")}));
    }
    ASSERT_TRUE(db.execute(QStringLiteral("COMMIT")));
}

} // namespace mireva::test
