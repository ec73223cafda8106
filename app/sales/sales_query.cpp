/*
 * Builds the SELECT of the sales list from a filter and runs it as a stream. Each condition adds
 * its text and any values in the same step, so the question marks and the parameters keep one
 * order; a new condition has to add both together.
 */
#include "sales/sales_query.h"

#include "db/connection.h"
#include "lists/list_cells.h"

namespace mireva {

SqlStatement salesListQuery(const SalesFilter &filter)
{
    SqlStatement st;
    // WHERE 1 = 1 lets each condition below start with AND, whichever of them apply. The columns
    // stand in the order of SalesColumn, ID first and 库存ID at index 16.
    st.sql = QStringLiteral("SELECT ID, 销售单号, 编码, 名称, 单位, 进货价, 销售价, 销售量, "
                            "销售额, 欠款, 利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID "
                            "FROM 销售明细 WHERE 1 = 1");
    if (filter.category != QStringLiteral("所有商品")) {
        st.sql += QStringLiteral(" AND 类别 = ?");
        st.params.append(filter.category);
    }
    if (filter.debtFilter == kDebtNone)
        st.sql += QStringLiteral(" AND 欠款 = 0");
    else if (filter.debtFilter == kDebtOwed)
        st.sql += QStringLiteral(" AND 欠款 <> 0");
    if (filter.searching && !filter.searchText.isEmpty()) {
        const QString pattern = listSearchPattern(filter.searchText);
        st.sql += QStringLiteral(" AND (编码 LIKE ? OR 名称 LIKE ? OR 单位 LIKE ? OR 客户 LIKE ? "
                                 "OR 备注 LIKE ?)");
        for (int i = 0; i < 5; ++i)
            st.params.append(pattern);
    }
    if (filter.dates) {
        st.sql += QStringLiteral(" AND 销售日期 BETWEEN ? AND ?");
        st.params.append(filter.dates->start);
        st.params.append(filter.dates->end);
    }
    st.sql += QStringLiteral(" ORDER BY ID DESC");
    return st;
}

db::RowStream querySalesList(db::Connection &connection, const SalesFilter &filter)
{
    const SqlStatement st = salesListQuery(filter);
    return connection.stream(st.sql, st.params);
}

} // namespace mireva
