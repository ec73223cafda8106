#pragma once

#include "reports/sales_chart_window.h"

#include <memory>

namespace Ui {
class MonthlyChartWindow;
}

namespace mireva {

class ProgramFrame;

// The window "月销售统计": the sales amount and profit of each month of the chosen year as curves.
// It reads the account set through its own connection and writes nothing.
class MonthlyChartWindow : public SalesChartWindow {
    Q_OBJECT
public:
    // `today` gives the year that is preselected.
    explicit MonthlyChartWindow(QWidget *parent = nullptr, QDate today = QDate::currentDate());
    ~MonthlyChartWindow() override;

    // InitMonthlyChartWindow: opens the connection, fills the year list, preselects the current
    // year and starts the timer that draws the chart once.
    void onCreated() override;

    // Draws the twelve months of the selected year; with no year selected nothing is drawn.
    void DrawMonthlyChart();

    Ui::MonthlyChartWindow &ui() { return *m_ui; }

private:
    void drawChart() override { DrawMonthlyChart(); }

    std::unique_ptr<Ui::MonthlyChartWindow> m_ui;
};

// 月销售统计图表 of the navigation bar, over the main window.
void OpenMonthlyChartWindow(ProgramFrame &frame);

} // namespace mireva
