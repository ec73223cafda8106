/*
 * Holds the startup and layout shared by the sales chart windows. startChart opens the connection
 * and prepares the year list, then starts a timer whose single tick calls the derived class's
 * drawChart. Lists passed to drawOnChange call the same method when their current row changes.
 */
#include "reports/sales_chart_window.h"

#include "program/program_state.h"
#include "reports/chart_lists.h"
#include "ui/curve_chart.h"

#include <QChart>

#include <QListWidget>
#include <QTimer>

#include <algorithm>

namespace mireva {

SalesChartWindow::SalesChartWindow(QWidget *parent, QDate today)
    : Window(parent), m_timer(new QTimer(this)), m_today(today)
{
    m_timer->setObjectName(QStringLiteral("时钟1"));
    m_timer->setInterval(300);
    // The timer stops itself in its first tick.
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        drawChart();
    });
}

void SalesChartWindow::startChart(QListWidget &years)
{
    m_connection.open(loginState().accountSetPath);
    FillChartYearList(years, m_today.year());
    SelectChartItemByText(years, QString::number(m_today.year()) + QStringLiteral("年"));
    m_timer->start();
}

void SalesChartWindow::drawOnChange(QListWidget &list)
{
    connect(&list, &QListWidget::currentRowChanged, this, [this] { drawChart(); });
}

void SalesChartWindow::keepPlotLeftOf(CurveChart &chart, const QWidget &list)
{
    constexpr int kGap = 8;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: a chart ending at 799
    // and a list starting at 700 overlap by 100 pixels, so the right margin becomes at least 108.
    const int covered = chart.geometry().right() - list.geometry().left() + 1;
    QMargins margins = chart.chart()->margins();
    margins.setRight(std::max(margins.right(), covered + kGap));
    chart.chart()->setMargins(margins);
}

} // namespace mireva
