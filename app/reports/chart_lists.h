#pragma once

// The year and month lists of the chart windows: each item shows its text ("2012年", "3月") and
// carries its number, which is what the charts read.

#include <QString>

#include <optional>

class QListWidget;

namespace mireva {

// Fills the list with "2010年" to the year after `currentYear`.
void FillChartYearList(QListWidget &list, int currentYear);
// Fills the list with "1月" to "12月".
void FillChartMonthList(QListWidget &list);

// Makes the item whose text equals `text` the current one; with none, the list keeps no selection.
// The list's signals are blocked meanwhile.
void SelectChartItemByText(QListWidget &list, const QString &text);

// The number carried by the current item (the list's selection); none while there is none.
std::optional<int> SelectedChartNumber(const QListWidget &list);

} // namespace mireva
