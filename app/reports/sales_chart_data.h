#pragma once

// The sums behind the sales charts, and the rules that turn them into chart points.

#include "db/value.h"

#include <QList>
#include <QString>

namespace mireva {

namespace db {
class Connection;
}
class CurveChart;

// The sums of one point: 销售额 and 利润 of the sales of one month or one day.
struct ChartPoint {
    double sales = 0;
    double profit = 0;
};

// The years of the year lists: 2010 to the year after `currentYear`.
QList<int> ChartYears(int currentYear);

// The Y-axis maximum after a value was drawn: a value above the maximum (by more than the number
// tolerance) raises it to the value rounded up to a whole number, so no point is clipped.
int RaiseAxisMaximum(int maximum, double value);

struct ChartQuery {
    QString sql; // one row per month (or day) with sales: 点 (1-based), sl, ly
    QList<db::Value> params;
};
// The sums of 销售明细 per month of `year`, over whole days: a sale with a time of day counts on
// its day.
ChartQuery MonthlySalesQuery(int year);
// The sums per day of month `month` of `year`.
ChartQuery DailySalesQuery(int year, int month);

// Twelve points, one per month; months without sales (and a failed query) give zeros.
QList<ChartPoint> MonthlySales(db::Connection &connection, int year);
// Thirty-one points, one per day; days without sales, and days after the month's end, give zeros.
QList<ChartPoint> DailySales(db::Connection &connection, int year, int month);

// Draws the points on a chart of two series (0 sales, 1 profit): the Y-axis maximum starts at 100
// and is raised by each value in turn.
void DrawChartPoints(CurveChart &chart, const QList<ChartPoint> &points);

} // namespace mireva
