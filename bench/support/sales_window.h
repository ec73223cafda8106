#pragma once

// Header only: the benchmarks that include it link the app.

#include "grid/grid.h"
#include "main/main_window.h"
#include "sales/sales_page.h"
#include "startup/program_state.h"
#include "ui_main_window.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QSignalBlocker>

#include <memory>
#include <stdexcept>

// The main window on the account set at `path` with the sales page shown on the tab "全部", its
// grid laid out by its template in `templates` (the hidden ID column, widths, formats, print
// setup).
inline std::unique_ptr<mireva::MainWindow> salesWindow(const QString &path,
                                                       const QString &templates)
{
    mireva::loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<mireva::MainWindow>();
    if (!w->connection().open(path))
        throw std::runtime_error("cannot open the account set");
    mireva::Grid &grid = *w->ui->表格_销售明细;
    if (grid.GridOpenFile(QDir(templates).filePath(QStringLiteral("xiaoshou.dda")), QString()) != 1)
        throw std::runtime_error("cannot open the sales template");
    grid.GridSetDrawNumZero(true);
    {
        const QSignalBlocker quiet(w->ui->销售明细_选择夹_时间段);
        w->ui->销售明细_选择夹_时间段->setCurrentIndex(mireva::kSalesAll);
    }
    w->show();
    w->showTabPage(1);
    QApplication::processEvents();
    return w;
}
