/*
 * Fills the year and month lists and reads the choice back as a number. The number travels in the
 * item's user data, so reading a selection never parses the displayed text.
 */
#include "reports/chart_lists.h"

#include "reports/sales_chart_data.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace mireva {

namespace {

void addNumberedItem(QListWidget &list, int number, const QString &suffix)
{
    auto *item = new QListWidgetItem(QString::number(number) + suffix);
    item->setData(Qt::UserRole, number);
    list.addItem(item);
}

} // namespace

void FillChartYearList(QListWidget &list, int currentYear)
{
    list.clear();
    // ChartYears alone decides the range and order of the years; the rows follow it as given.
    for (int year : ChartYears(currentYear))
        addNumberedItem(list, year, QStringLiteral("年"));
}

void FillChartMonthList(QListWidget &list)
{
    list.clear();
    for (int month = 1; month <= 12; ++month)
        addNumberedItem(list, month, QStringLiteral("月"));
}

void SelectChartItemByText(QListWidget &list, const QString &text)
{
    const QSignalBlocker blocker(list);
    // Dropping the current row first means that a text not found leaves no current item, and
    // SelectedChartNumber then returns nothing instead of an earlier choice.
    list.setCurrentRow(-1);
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text() == text) {
            list.setCurrentRow(row);
            break;
        }
    }
}

std::optional<int> SelectedChartNumber(const QListWidget &list)
{
    const QListWidgetItem *item = list.currentItem();
    if (!item)
        return std::nullopt;
    // This is the role addNumberedItem writes; the two must stay the same, or toInt() would yield
    // 0.
    return item->data(Qt::UserRole).toInt();
}

} // namespace mireva
