#include "curve_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace mireva {

CurveChart::CurveChart(QWidget *parent)
    : QChartView(parent), m_xAxis(new QCategoryAxis), m_yAxis(new QValueAxis)
{
    QChart *c = new QChart;
    c->addAxis(m_xAxis, Qt::AlignBottom);
    c->addAxis(m_yAxis, Qt::AlignLeft);
    c->legend()->setAlignment(Qt::AlignBottom);
    setChart(c);
    setRenderHint(QPainter::Antialiasing);
    // Point labels above the plot area lie outside the series' own region: repaint the whole
    // view, or a redraw leaves part of an old label (or background over a new one) on screen.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_yAxis->setLabelFormat(QStringLiteral("%d"));
    // Small enough for 31 labels such as "17日" side by side across a window, and never cut short.
    QFont font = m_xAxis->labelsFont();
    font.setPixelSize(9);
    m_xAxis->setLabelsFont(font);
    m_xAxis->setTruncateLabels(false);
    updateYRange();
}

void CurveChart::setPointLabels(const QStringList &labels)
{
    m_pointLabels = labels;
    for (const QString &old : m_xAxis->categoriesLabels())
        m_xAxis->remove(old);
    // Each label is centred under its point, in a category from half a step before to half a step
    // after it.
    m_xAxis->setStartValue(-0.5);
    for (int i = 0; i < labels.size(); ++i)
        m_xAxis->append(labels[i], i + 0.5);
    m_xAxis->setRange(-0.5, std::max<qsizetype>(labels.size(), 1) - 0.5);
    for (QLineSeries *series : m_series)
        resetPoints(series);
    updateYRange();
}

void CurveChart::setSeriesNames(const QStringList &names)
{
    for (QLineSeries *series : m_series) {
        chart()->removeSeries(series);
        delete series;
    }
    m_series.clear();
    for (const QString &name : names) {
        auto *series = new QLineSeries;
        series->setName(name);
        resetPoints(series);
        chart()->addSeries(series);
        series->attachAxis(m_xAxis);
        series->attachAxis(m_yAxis);
        m_series.append(series);
    }
    setValueLabel(m_valueLabel);
    updateYRange();
}

QStringList CurveChart::seriesNames() const
{
    QStringList names;
    for (const QLineSeries *series : m_series)
        names.append(series->name());
    return names;
}

void CurveChart::setXAxisTitle(const QString &title)
{
    m_xAxis->setTitleText(title);
}

QString CurveChart::xAxisTitle() const
{
    return m_xAxis->titleText();
}

void CurveChart::setYAxisTitle(const QString &title)
{
    m_yAxis->setTitleText(title);
}

QString CurveChart::yAxisTitle() const
{
    return m_yAxis->titleText();
}

void CurveChart::setChartTitle(const QString &title)
{
    chart()->setTitle(title);
}

QString CurveChart::chartTitle() const
{
    return chart()->title();
}

void CurveChart::setValueLabel(const QString &label)
{
    m_valueLabel = label;
    QString format = label;
    format.replace(QStringLiteral("${v}"), QStringLiteral("@yPoint"));
    for (QLineSeries *series : m_series) {
        series->setPointLabelsFormat(format);
        series->setPointLabelsVisible(!label.isEmpty());
        series->setPointLabelsClipping(false);
    }
}

void CurveChart::setYAxisMax(int maximum)
{
    m_yAxisMax = maximum;
    updateYRange();
}

void CurveChart::setPointValue(double v)
{
    if (m_currentSeries < 0 || m_currentSeries >= m_series.size() || m_currentPoint < 0 ||
        m_currentPoint >= pointCount())
        return;
    m_series[m_currentSeries]->replace(m_currentPoint, QPointF(m_currentPoint, v));
    updateYRange();
}

double CurveChart::value(int series, int point) const
{
    if (series < 0 || series >= m_series.size() || point < 0 || point >= pointCount())
        return 0;
    return m_series[series]->at(point).y();
}

void CurveChart::resetPoints(QLineSeries *series) const
{
    QList<QPointF> points;
    points.reserve(m_pointLabels.size());
    for (int i = 0; i < m_pointLabels.size(); ++i)
        points.append(QPointF(i, 0));
    series->replace(points);
}

// The bottom follows the lowest value below 0 (a whole number, rounded down), so no point is cut.
void CurveChart::updateYRange()
{
    double lowest = 0;
    for (const QLineSeries *series : m_series)
        for (const QPointF &p : series->points())
            lowest = std::min(lowest, p.y());
    const double bottom = std::floor(lowest);
    m_yAxis->setRange(bottom, std::max(double(m_yAxisMax), bottom + 1));
}

} // namespace mireva
