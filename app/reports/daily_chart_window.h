#pragma once

#include "reports/sales_chart_window.h"

#include <memory>

namespace Ui {
class DailyChartWindow;
}

namespace mireva {

class ProgramFrame;

// The window "日销售统计": the sales amount and profit of each day of the chosen month as curves.
// It reads the account set through its own connection and writes nothing.
class DailyChartWindow : public SalesChartWindow {
    Q_OBJECT
public:
    // `today` gives the year and month that are preselected.
    explicit DailyChartWindow(QWidget *parent = nullptr, QDate today = QDate::currentDate());
    ~DailyChartWindow() override;

    // InitDailyChartWindow: opens the connection, fills the year and month lists, preselects the
    // current year and month and starts the timer that draws the chart once.
    void onCreated() override;

    // Draws the days of the selected month (days after its end at 0); with no year or no month
    // selected nothing is drawn.
    void DrawDailyChart();

    Ui::DailyChartWindow &ui() { return *m_ui; }

private:
    void drawChart() override { DrawDailyChart(); }

    std::unique_ptr<Ui::DailyChartWindow> m_ui;
};

// 日销售统计图表 of the navigation bar, over the main window.
void OpenDailyChartWindow(ProgramFrame &frame);

} // namespace mireva
