#pragma once

#include "grid/text_format.h"

#include <initializer_list>

#include <QString>
#include <QStringView>

namespace mireva {

class Grid;

// Shared rules of the program's list grids: row 0 holds the captions, rows 1 to n the records
// and the last row the totals.

// The default colour (a Windows colour value) that every list grid gets when its window is set
// up, as its selection-border colour.
constexpr quint32 kGridMarkColor = 0xFF0000;

// A fill starts over: the row count goes to 1 (captions only), then to records + 2.
void resetListRows(Grid &grid, int records);

// The same rows for a fill that learns its record count only at its end (a db::RowStream):
// startListRows leaves the captions alone, addListRow adds one empty record row and gives its
// index, finishListRows adds the empty totals row.
void startListRows(Grid &grid);
int addListRow(Grid &grid);
void finishListRows(Grid &grid);

// Writes an amount: the number itself, shown with two decimals and its minus sign.
void setAmountCell(Grid &grid, int row, int col, double value);
// The format of an amount cell, for fills that write whole rows.
TextFormat amountFormat();

// "￥" followed by the amount with two decimals: 12.5 -> "￥12.50".
QString moneyText(double value);

// Writes the captions into row 0, with as many columns and at least the one row they need; a grid
// whose template could not be read gets them all the same.
void writeCaptions(Grid &grid, std::initializer_list<const char16_t *> captions);

// Writes "合计：" into the first cell of the totals row (the last row).
void writeTotalsCaption(Grid &grid, int col = 0);

// Writes a total of the totals row as text: "￥" and the sum with two decimals.
void writeMoneyTotal(Grid &grid, int col, double sum);

// Writes a quantity total of the totals row as text: the sum with two decimals.
void writeNumberTotal(Grid &grid, int col, double sum);

// A list holds data when it has more than its caption and totals rows.
bool listHasRecords(const Grid &grid);

// True when row is a record row of the list: not -1, not the caption row, not the totals row,
// in a list that holds data.
bool isRecordRow(const Grid &grid, int row);

// The search pattern of the lists' keyword boxes: every blank of the text becomes "%", with "%"
// before and after, so the words match in order with anything between them: "红 笔" -> "%红%笔%".
QString listSearchPattern(const QString &searchText);

// The date part of a date-time text as the lists show it: the text before its first blank, or
// the whole text.
QString listDateText(const QString &dateTimeText);
QStringView listDateView(QStringView dateTimeText);

} // namespace mireva
