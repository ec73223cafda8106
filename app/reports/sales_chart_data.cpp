/*
 * Sums 销售额 and 利润 per month or per day in one grouped query and turns the result into a list of
 * fixed length for a chart of two series. The query builders choose the date range and the text
 * position of the month or day, readPoints places each row by its number, and DrawChartPoints
 * plots the list while raising the axis. Periods without a row keep the zeros of a default
 * ChartPoint.
 */
#include "reports/sales_chart_data.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "db/connection.h"
#include "ui/curve_chart.h"

#include <QDate>

namespace mireva {

namespace {

constexpr int kFirstChartYear = 2010;
constexpr int kDaysPointCount = 31;

// 销售日期 is stored as "YYYY-MM-DD HH:MM:SS": the point is the month (or day) field of that text.
ChartQuery sumsBetween(const char16_t *pointField, const QDate &from, const QDate &to)
{
    ChartQuery q;
    q.sql = QStringLiteral("SELECT CAST(substr(销售日期, %1) AS INTEGER) AS 点, SUM(销售额) AS sl, "
                           "SUM(利润) AS ly FROM 销售明细 WHERE 销售日期 >= ? AND 销售日期 < ? "
                           "GROUP BY 点 ORDER BY 点")
                .arg(QString::fromUtf16(pointField));
    q.params = {db::Value(from), db::Value(to)};
    return q;
}

QList<ChartPoint> readPoints(db::Connection &connection, const ChartQuery &q, int count)
{
    QList<ChartPoint> points(count);
    db::RecordSet records = connection.query(q.sql, q.params);
    for (bool on = records.first(); on; on = records.next()) {
        const int point = int(records.number(0));
        // 点 counts from 1 and the list from 0, so day 31 goes to index 30. A number outside 1 to
        // count would index outside the list and is skipped.
        if (point < 1 || point > count)
            continue;
        // Read as text, as the field would be shown: an empty sum is 0.
        points[point - 1].sales = textToNumber(records.text(1));
        points[point - 1].profit = textToNumber(records.text(2));
    }
    return points;
}

} // namespace

QList<int> ChartYears(int currentYear)
{
    QList<int> years;
    for (int year = kFirstChartYear; year <= currentYear + 1; ++year)
        years.append(year);
    return years;
}

int RaiseAxisMaximum(int maximum, double value)
{
    if (!numberGreater(value, maximum))
        return maximum;
    const qint64 whole = truncateToWhole(value);
    // With maximum 100, a value of 250.4 truncates to 250 and gives 251, while exactly 250 stays
    // 250.
    return int(numberGreater(value, double(whole)) ? whole + 1 : whole);
}

ChartQuery MonthlySalesQuery(int year)
{
    // substr counts from 1: in "2024-03-15" the two characters from position 6 are "03", and from
    // position 9 "15".
    return sumsBetween(u"6, 2", QDate(year, 1, 1), QDate(year + 1, 1, 1));
}

ChartQuery DailySalesQuery(int year, int month)
{
    const QDate first(year, month, 1);
    return sumsBetween(u"9, 2", first, first.addMonths(1));
}

QList<ChartPoint> MonthlySales(db::Connection &connection, int year)
{
    return readPoints(connection, MonthlySalesQuery(year), 12);
}

QList<ChartPoint> DailySales(db::Connection &connection, int year, int month)
{
    // No range can be built for a month without days, so the zero points are returned without a
    // query.
    if (daysInMonth(year, month) == 0)
        return QList<ChartPoint>(kDaysPointCount);
    return readPoints(connection, DailySalesQuery(year, month), kDaysPointCount);
}

void DrawChartPoints(CurveChart &chart, const QList<ChartPoint> &points)
{
    chart.setYAxisMax(100);
    for (int i = 0; i < points.size(); ++i) {
        chart.setCurrentPoint(i);
        const double values[2] = {points[i].sales, points[i].profit};
        for (int series = 0; series < 2; ++series) {
            chart.setCurrentSeries(series);
            // Each value is compared with the maximum left by the one before, so the axis only
            // grows during a draw: after 300, a value of 120 leaves it at 300.
            chart.setYAxisMax(RaiseAxisMaximum(chart.yAxisMax(), values[series]));
            chart.setPointValue(values[series]);
        }
    }
}

} // namespace mireva
