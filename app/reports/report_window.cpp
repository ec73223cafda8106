/*
 * Runs the common course of a report window: open the connection, set up grid and filters, query,
 * fill, add totals. What differs between windows comes in through attach() as controls and plain
 * function pointers, so attach() must run before any handler. The query result is kept as a member
 * because the fill, also reachable from its own button, reads it from there.
 */
#include "reports/report_window.h"

#include "grid/grid.h"
#include "lists/list_output.h"
#include "program/program_state.h"
#include "reports/report_grid.h"
#include "ui/busy_cursor.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

namespace mireva {

ReportWindow::ReportWindow(QStringList categories, QWidget *parent)
    : Window(parent), m_categories(std::move(categories)), m_menu(new QMenu(this))
{}

void ReportWindow::attach(const Controls &controls, const List &list, const QString &menuName)
{
    m_controls = controls;
    m_list = list;
    m_menu->setObjectName(menuName);
    connect(m_menu->addAction(QStringLiteral("打印")), &QAction::triggered, this,
            [this] { printGrid(); });
    connect(m_menu->addAction(QStringLiteral("导出Excel")), &QAction::triggered, this,
            [this] { exportGrid(); });
    connect(controls.query, &QPushButton::clicked, this, [this] { runQuery(); });
    // Connected to clicked, which only a user action raises; setUp unchecks the box in code, and
    // that must not flip the date boxes.
    connect(controls.filter.dateRange, &QCheckBox::clicked, this, [this] { toggleDateRange(); });
    connect(controls.fill, &QPushButton::clicked, this, [this] { fillGrid(); });
    connect(controls.totals, &QPushButton::clicked, this, [this] { addTotals(); });
    connect(controls.grid, &Grid::GridRClickUp, this,
            [this](int, int, const QPoint &pos) { showMenu(pos); });
}

void ReportWindow::initWindow()
{
    // The order matters: runQuery needs the open connection, and it reads the filter boxes, which
    // must already hold their starting values.
    m_connection.open(loginState().accountSetPath);
    setUpReportGrid(*m_controls.grid, m_list.templateName, m_list.captions);
    m_controls.filter.setUp(m_categories, loginState().operationDate);
    runQuery();
}

void ReportWindow::runQuery()
{
    // Lives to the end of the method, so the busy cursor covers the fill and the totals too.
    const BusyCursor busy;
    // Replaces the rows of the previous query; the boxes are read at this moment, so later edits
    // show only after the next query.
    m_records = m_list.query(m_connection, m_controls.filter.read());
    fillGrid();
    // Must follow the fill, which rebuilds the rows and leaves the totals row empty.
    addTotals();
}

void ReportWindow::fillGrid()
{
    m_list.fill(*m_controls.grid, m_records);
}

void ReportWindow::addTotals()
{
    m_list.addTotals(*m_controls.grid);
}

void ReportWindow::toggleDateRange()
{
    m_controls.filter.toggleDateRange();
}

void ReportWindow::showMenu(const QPoint &globalPos)
{
    m_menu->popup(globalPos);
}

void ReportWindow::printGrid()
{
    // These lists preview even without a data row.
    printList(*m_controls.grid, false);
}

void ReportWindow::exportGrid()
{
    exportList(this, *m_controls.grid);
}

void ReportWindow::resizeEvent(QResizeEvent *event)
{
    Window::resizeEvent(event);
    // A resize can arrive before attach() has supplied the grid; the pointer is null until then. A
    // window of 816 by 590 gives a grid of 800 by 500.
    if (m_controls.grid)
        m_controls.grid->resize(width() - 16, height() - 90);
}

} // namespace mireva
