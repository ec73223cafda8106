/*
 * Binds the stock and sales grids to printList(), with its row check on, and to exportList(), with
 * dialogs over the main window.
 */
#include "main/list_printing.h"

#include "lists/list_output.h"
#include "main/main_window.h"
#include "ui_main_window.h"

namespace mireva {

void PrintStockList(MainWindow &w)
{
    printList(*w.ui->表格_库存, true);
}

void ExportStockList(MainWindow &w)
{
    exportList(&w, *w.ui->表格_库存);
}

void PrintSalesList(MainWindow &w)
{
    printList(*w.ui->表格_销售明细, true);
}

void ExportSalesList(MainWindow &w)
{
    exportList(&w, *w.ui->表格_销售明细);
}

} // namespace mireva
