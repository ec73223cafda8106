#pragma once

// Header only: the benchmarks that include it link the app.

#include "bench_program.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sales_page.h"
#include "stock/stock_page.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QSignalBlocker>

#include <memory>
#include <stdexcept>

// The main window on the account set at `path` with the sales page shown on the tab "全部", its
// grid laid out by its template in `templates` (the hidden ID column, widths, formats, print
// setup).
inline std::unique_ptr<BenchProgram> salesWindow(const QString &path, const QString &templates)
{
    mireva::loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<BenchProgram>();
    if (!w->frame().connection().open(path))
        throw std::runtime_error("cannot open the account set");
    mireva::Grid &grid = *w->sales().ui->表格_销售明细;
    if (grid.GridOpenFile(QDir(templates).filePath(QStringLiteral("xiaoshou.dda")), QString()) != 1)
        throw std::runtime_error("cannot open the sales template");
    grid.GridSetDrawNumZero(true);
    {
        const QSignalBlocker quiet(w->sales().ui->销售明细_选择夹_时间段);
        w->sales().ui->销售明细_选择夹_时间段->setCurrentIndex(mireva::kSalesAll);
    }
    w->window()->show();
    w->showTabPage(1);
    QApplication::processEvents();
    return w;
}
