/*
 * Draws the daily sales curves for the year and month picked in two lists. The constructor wires
 * the lists and the query button, onCreated preselects the month and hands the year list to the
 * base class, and each drawing request ends in DrawDailyChart, which reads both lists anew.
 */
#include "reports/daily_chart_window.h"

#include "frame/program_frame.h"
#include "reports/chart_lists.h"
#include "reports/sales_chart_data.h"
#include "ui_daily_chart_window.h"

namespace mireva {

DailyChartWindow::DailyChartWindow(QWidget *parent, QDate today)
    : SalesChartWindow(parent, today), m_ui(std::make_unique<Ui::DailyChartWindow>())
{
    m_ui->setupUi(this);
    keepPlotLeftOf(*m_ui->曲线图2, *m_ui->列表框1); // the month list stands as far left
    drawOnChange(*m_ui->列表框1);                   // DailyYearChanged
    drawOnChange(*m_ui->列表框3);                   // DailyMonthChanged
    connect(m_ui->查询2, &QPushButton::clicked, this, [this] { DrawDailyChart(); });
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
DailyChartWindow::~DailyChartWindow() = default;

void DailyChartWindow::onCreated()
{
    FillChartMonthList(*m_ui->列表框3);
    // The text must match the list's items exactly, without a leading zero: March is "3月". The
    // month is set before startChart so that the first drawing finds both a year and a month.
    SelectChartItemByText(*m_ui->列表框3, QString::number(today().month()) + QStringLiteral("月"));
    startChart(*m_ui->列表框1);
}

void DailyChartWindow::DrawDailyChart()
{
    const std::optional<int> year = SelectedChartNumber(*m_ui->列表框1);
    const std::optional<int> month = SelectedChartNumber(*m_ui->列表框3);
    // Without both numbers the method returns before touching the plot, so the curves drawn
    // earlier stay.
    if (!year || !month)
        return;
    DrawChartPoints(*m_ui->曲线图2, DailySales(connection(), *year, *month));
}

void OpenDailyChartWindow(ProgramFrame &frame)
{
    loadModal(new DailyChartWindow(frame.frameWindow()), frame.frameWindow());
}

} // namespace mireva
