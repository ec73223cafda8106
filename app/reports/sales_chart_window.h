#pragma once

#include "db/connection.h"
#include "ui/window_loading.h"

#include <QDate>

class QListWidget;
class QTimer;

namespace mireva {

class CurveChart;

// What the two sales chart windows share: their own connection to the account set, the date that
// decides the preselected year (and month), and the timer 时钟1 that draws the chart once, 300 ms
// after the window was created.
class SalesChartWindow : public Window {
    Q_OBJECT
public:
    QTimer *timer() const { return m_timer; }

protected:
    SalesChartWindow(QWidget *parent, QDate today);

    // Draws the chart of the selected period; the timer's tick calls it.
    virtual void drawChart() = 0;

    // Opens the connection, fills the year list, preselects this year and starts the timer.
    void startChart(QListWidget &years);
    // Redraws the chart whenever the list's current item changes.
    void drawOnChange(QListWidget &list);
    // The lists stand over the chart's right side: its curves end left of `list` (a sibling).
    static void keepPlotLeftOf(CurveChart &chart, const QWidget &list);

    db::Connection &connection() { return m_connection; }
    QDate today() const { return m_today; }

private:
    QTimer *m_timer;
    db::Connection m_connection;
    QDate m_today;
};

} // namespace mireva
