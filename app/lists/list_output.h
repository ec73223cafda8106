#pragma once

class QString;
class QWidget;

namespace mireva {

class Grid;

// Print preview of a list grid, titled "Mireva进销存 打印预览", with its grid lines. With
// rowCheck a list without a data row (two rows or fewer) is not shown.
void printList(Grid &grid, bool rowCheck);

// Saves a list grid as a workbook: a list without a data row does nothing; otherwise a save
// dialog over parent chooses the file, and a cancelled dialog does nothing. A file that cannot be
// written gets an error message naming it; success says nothing. An export that runs longer than
// progressDelayMs shows its progress with a cancel button; a cancelled export leaves the file
// as it was and says nothing.
void exportList(QWidget *parent, Grid &grid, int progressDelayMs = 1000);

// The file an export writes for the chosen name: the workbook is .xlsx, so a name typed with
// ".xls" (the older format's extension) gets ".xlsx" in its place.
QString workbookFileName(const QString &chosen);

} // namespace mireva
