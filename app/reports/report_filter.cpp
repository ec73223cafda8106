/*
 * Turns the filter boxes of a report window into a WHERE clause with bound parameters. read()
 * takes a snapshot of the boxes, and reportConditions adds one condition for each filter in use.
 * Conditions and parameters must be appended in the same order, because the placeholders are
 * matched by position.
 */
#include "reports/report_filter.h"

#include "ui/typed_combo_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace mireva {

ReportStatement reportConditions(const ReportFilter &filter)
{
    QStringList conditions;
    ReportStatement statement;
    if (!filter.category.isEmpty()) {
        conditions << QStringLiteral("类别 = ?");
        statement.params << filter.category;
    }
    if (!filter.searchText.isEmpty()) {
        // The parentheses are needed because AND binds tighter than OR. Category and search text
        // together give " WHERE 类别 = ? AND (编码 LIKE ? OR 名称 LIKE ?)" with three parameters.
        conditions << QStringLiteral("(编码 LIKE ? OR 名称 LIKE ?)");
        const QString pattern = u'%' + filter.searchText + u'%';
        // Bound twice, once for each placeholder: "AB" becomes "%AB%" for the code and again for
        // the name.
        statement.params << pattern << pattern;
    }
    if (filter.dateRange) {
        // Dates bind as midnight of their day, the stored form of a date without time.
        conditions << QStringLiteral("进货日期 BETWEEN ? AND ?");
        statement.params << db::Value(filter.from) << db::Value(filter.to);
    }
    if (!conditions.isEmpty())
        statement.sql = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return statement;
}

ReportFilter ReportFilterBoxes::read() const
{
    // The check box decides whether the dates count, not whether the date boxes are enabled.
    return {category->currentText(), searchText->text(), dateRange->isChecked(), from->date(),
            to->date()};
}

void ReportFilterBoxes::setUp(const QStringList &categories, const QDate &day) const
{
    category->clear();
    category->addItems(categories);
    // Adding items to an empty combo box can select the first one, which would act as a category
    // filter; no index and an empty text mean every category.
    category->setCurrentIndex(-1);
    category->setEditText(QString());
    // Typed text stays as typed: no completion from the list.
    keepTypedText(category);
    searchText->clear();
    dateRange->setChecked(false);
    from->setEnabled(false);
    to->setEnabled(false);
    // An invalid day leaves the dates already in the boxes.
    if (day.isValid()) {
        from->setDate(day);
        to->setDate(day);
    }
}

void ReportFilterBoxes::toggleDateRange() const
{
    // The state of the first box decides for both, so they cannot drift apart.
    const bool enable = !from->isEnabled();
    from->setEnabled(enable);
    to->setEnabled(enable);
}

} // namespace mireva
