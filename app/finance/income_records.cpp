/*
 * Reads and writes the 收支管理 table, with values bound as parameters instead of being put into the
 * SQL text. The sign rule for expenses is applied on saving, and the write functions tell a failed
 * statement from an ID that matched no row.
 */
#include "finance/income_records.h"

#include "db/connection.h"
#include "db/pinyin_order.h"

namespace mireva {

SqlStatement incomeListQuery(const IncomeFilter &filter)
{
    SqlStatement st;
    // The condition that is true for every row lets each filter below add its own " AND ..."
    // without checking whether it is the first.
    st.sql = QStringLiteral("SELECT ID, 类别, 事项, 金额, 日期, 备注 FROM 收支管理 WHERE 1 = 1");
    if (filter.kind != QStringLiteral("全部")) {
        st.sql += QStringLiteral(" AND 类别 = ?");
        st.params.append(filter.kind);
    }
    if (!filter.item.isEmpty()) {
        st.sql += QStringLiteral(" AND 事项 = ?");
        st.params.append(filter.item);
    }
    if (filter.dates) {
        // BETWEEN includes both ends, so entries dated on the end day are listed too.
        st.sql += QStringLiteral(" AND 日期 BETWEEN ? AND ?");
        st.params.append(filter.dates->start);
        st.params.append(filter.dates->end);
    }
    st.sql += QStringLiteral(" ORDER BY ID DESC");
    return st;
}

QStringList queryIncomeItems(db::Connection &connection)
{
    db::RecordSet items = connection.query(
        QStringLiteral("SELECT DISTINCT 事项 FROM 收支管理 WHERE 事项 IS NOT NULL AND 事项 <> '' "
                       "ORDER BY 事项 COLLATE %1")
            .arg(QLatin1String(db::kPinyinCollation)));
    QStringList result;
    for (bool more = items.first(); more; more = items.next())
        result.append(items.text(0));
    return result;
}

double storedIncomeAmount(const QString &kind, double amount)
{
    // An expense of 30 is stored as -30, an income of 30 as 30. The amount must come in without a
    // sign, or an expense would turn positive.
    return kind == kExpenseKind ? -amount : amount;
}

IncomeWriteResult saveIncomeEntry(db::Connection &connection, const IncomeEntry &entry,
                                  std::optional<qint64> id)
{
    // The order follows the placeholders of both statements; the ID is appended last for the
    // UPDATE's WHERE.
    QList<db::Value> values = {entry.kind, entry.item, storedIncomeAmount(entry.kind, entry.amount),
                               entry.date, entry.remark};
    if (!id) {
        return connection.execute(
                   QStringLiteral("INSERT INTO 收支管理 (类别, 事项, 金额, 日期, 备注) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   values)
                   ? IncomeWriteResult::Written
                   : IncomeWriteResult::WriteFailed;
    }
    values.append(*id);
    if (!connection.execute(QStringLiteral("UPDATE 收支管理 SET 类别 = ?, 事项 = ?, 金额 = ?, "
                                           "日期 = ?, 备注 = ? WHERE ID = ?"),
                            values))
        return IncomeWriteResult::WriteFailed;
    // An UPDATE that matches no row still succeeds, so the count of changed rows shows whether the
    // entry existed.
    return connection.changedRows() == 1 ? IncomeWriteResult::Written
                                         : IncomeWriteResult::NoSuchEntry;
}

IncomeWriteResult deleteIncomeEntry(db::Connection &connection, qint64 id)
{
    if (!connection.execute(QStringLiteral("DELETE FROM 收支管理 WHERE ID = ?"), {id}))
        return IncomeWriteResult::WriteFailed;
    return connection.changedRows() == 1 ? IncomeWriteResult::Written
                                         : IncomeWriteResult::NoSuchEntry;
}

} // namespace mireva
