#pragma once

#include "finance/income_ranges.h"
#include "sales/sales_query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace mireva {

namespace db {
class Connection;
}

// The rows of 收支管理: other income and expenses. An expense is stored as the negative of its
// amount, an income as it is, so the plain sum of 金额 is the net balance.

inline const QString kExpenseKind = QStringLiteral("支出");
inline const QString kIncomeKind = QStringLiteral("收入");

// The columns of the income list, in the grid's column order; the query gives them so.
enum IncomeColumn {
    kIncomeColId = 0,
    kIncomeColKind = 1,
    kIncomeColItem = 2,
    kIncomeColAmount = 3,
    kIncomeColDate = 4,
    kIncomeColRemark = 5,
    kIncomeColumnCount = 6,
};

// What the list window's controls select. kind "全部" and an empty item select every entry.
struct IncomeFilter {
    std::optional<DateRange> dates;
    QString kind = QStringLiteral("全部");
    QString item;
};

// The list's query: the entries of the filter, newest first; every text bound.
SqlStatement incomeListQuery(const IncomeFilter &filter);

// The item texts used so far, each once, in pinyin order.
QStringList queryIncomeItems(db::Connection &connection);

// One entry as the entry window writes it.
struct IncomeEntry {
    QString kind; // 支出 or 收入
    QString item;
    double amount = 0; // as typed, not negative; the kind gives the stored sign
    QDate date;
    QString remark;
};

// The 金额 stored for an entry: an expense negated.
double storedIncomeAmount(const QString &kind, double amount);

enum class IncomeWriteResult { Written, NoSuchEntry, WriteFailed };

// Appends the entry (no id) or rewrites the entry of that ID, exactly that row or nothing.
IncomeWriteResult saveIncomeEntry(db::Connection &connection, const IncomeEntry &entry,
                                  std::optional<qint64> id = std::nullopt);

// Deletes the entry of that ID.
IncomeWriteResult deleteIncomeEntry(db::Connection &connection, qint64 id);

} // namespace mireva
