#pragma once

// Header only: the benchmarks that include it link the app.

#include "db/connection.h"
#include "frame/program_frame.h"
#include "sales/sales_page.h"
#include "startup/main_window_creation.h"
#include "stock/stock_page.h"

#include <QTabWidget>
#include <QWidget>

#include <memory>

// The program's main window with its pages, built as the program builds them and deleted with
// this holder.
struct BenchProgram {
    mireva::ProgramWindows windows = mireva::buildProgram();
    std::unique_ptr<QWidget> owner{windows.window};

    QWidget *window() const { return windows.window; }
    mireva::ProgramFrame &frame() const { return *windows.frame; }
    mireva::StockPage &stock() const { return *windows.stock; }
    mireva::SalesPage &sales() const { return *windows.sales; }
    void showTabPage(int page) const
    {
        window()->findChild<QTabWidget *>(QStringLiteral("高级选择夹1"))->setCurrentIndex(page);
    }
};
