/*
 * Draws the monthly sales curves for the year picked in one list. The constructor wires the list
 * and the query button, onCreated leaves the list and the first drawing to the base class, and
 * DrawMonthlyChart reads the selected year afresh on each call.
 */
#include "reports/monthly_chart_window.h"

#include "frame/program_frame.h"
#include "reports/chart_lists.h"
#include "reports/sales_chart_data.h"
#include "ui_monthly_chart_window.h"

namespace mireva {

MonthlyChartWindow::MonthlyChartWindow(QWidget *parent, QDate today)
    : SalesChartWindow(parent, today), m_ui(std::make_unique<Ui::MonthlyChartWindow>())
{
    // Has to come first: it creates the widgets that the following lines pass on.
    m_ui->setupUi(this);
    keepPlotLeftOf(*m_ui->曲线图1, *m_ui->列表框1);
    drawOnChange(*m_ui->列表框1); // MonthlyYearChanged
    connect(m_ui->查询1, &QPushButton::clicked, this, [this] { DrawMonthlyChart(); });
}

MonthlyChartWindow::~MonthlyChartWindow() = default;

void MonthlyChartWindow::onCreated()
{
    startChart(*m_ui->列表框1);
}

void MonthlyChartWindow::DrawMonthlyChart()
{
    const std::optional<int> year = SelectedChartNumber(*m_ui->列表框1);
    // With no year the plot is left as it is, and no query is run.
    if (!year)
        return;
    DrawChartPoints(*m_ui->曲线图1, MonthlySales(connection(), *year));
}

void OpenMonthlyChartWindow(ProgramFrame &frame)
{
    loadModal(new MonthlyChartWindow(frame.frameWindow()), frame.frameWindow());
}

} // namespace mireva
