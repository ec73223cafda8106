#pragma once

// Header only: the benchmarks that include it link the app.

#include "fill_memory.h"

#include "grid/grid.h"
#include "program/program_state.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

// A list window of its own on an account set, as the navigation bar opens it, made with `args`;
// programDir holds the grid templates.
template <class W, class... Args>
std::unique_ptr<W> openListWindow(const QString &path, const char *programDir, Args &&...args)
{
    qputenv("MIREVA_HOME", programDir);
    mireva::loginState().accountSetPath = path;
    mireva::loginState().operationDate = QDate(2012, 10, 15);
    auto w = std::make_unique<W>(std::forward<Args>(args)...);
    w->onCreated();
    w->show();
    QApplication::processEvents();
    return w;
}

// Runs `fill` once, measuring the memory it keeps and its peak (see fill_memory.h), then times
// it; every run ends with the one repaint of the visible cells. The counter "rows" gives the
// record rows of `grid`: its rows without the captions and the totals.
template <typename Fill> void timeListFill(benchmark::State &state, mireva::Grid &grid, Fill &&fill)
{
    FillMemory memory;
    memory.start();
    fill();
    QApplication::processEvents();
    memory.finish(state, grid.RowGetCount() - 2);
    for (auto _ : state) {
        fill();
        QApplication::processEvents();
    }
    state.counters["rows"] = grid.RowGetCount() - 2;
}
