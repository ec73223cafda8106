#include "curve_chart.h"

#include "ui/axis_ticks.h"
#include "ui/value_labels.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace mireva {

namespace {

// A value as its label tells it: to the cent, without trailing zeros and never with an exponent.
QString valueText(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

CurveChart::CurveChart(QWidget *parent)
    : QChartView(parent), m_xAxis(new QCategoryAxis), m_yAxis(new QValueAxis),
      m_labelTimer(new QTimer(this))
{
    QChart *c = new QChart;
    c->addAxis(m_xAxis, Qt::AlignBottom);
    c->addAxis(m_yAxis, Qt::AlignLeft);
    c->legend()->setAlignment(Qt::AlignBottom);
    setChart(c);
    setRenderHint(QPainter::Antialiasing);
    // Value labels move with every draw: repaint the whole view, or a redraw leaves part of an
    // old label (or background over a new one) on screen.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // Small enough for 31 labels such as "17日" side by side across a window, and never cut short.
    QFont font = m_xAxis->labelsFont();
    font.setPixelSize(9);
    m_xAxis->setLabelsFont(font);
    m_xAxis->setTruncateLabels(false);
    // The value labels are placed once a draw has written all its points.
    m_labelTimer->setSingleShot(true);
    m_labelTimer->setInterval(0);
    connect(m_labelTimer, &QTimer::timeout, this, [this] { placeLabels(); });
    connect(c, &QChart::plotAreaChanged, this, [this] { labelsChanged(); });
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
    labelsChanged();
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

QList<CurveChart::ShownLabel> CurveChart::shownValueLabels()
{
    if (m_labelTimer->isActive())
        placeLabels();
    QList<ShownLabel> shown;
    for (const QGraphicsSimpleTextItem *item : m_labels)
        shown.append({item->text(), item->parentItem()->mapRectToParent(item->boundingRect())});
    return shown;
}

QRectF CurveChart::valueLabelArea() const
{
    return chart()->plotArea();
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

// The axis shows the values from the lowest below 0 up to the maximum, from tick to round tick.
void CurveChart::updateYRange()
{
    double lowest = 0;
    for (const QLineSeries *series : m_series)
        for (const QPointF &p : series->points())
            lowest = std::min(lowest, p.y());
    const std::vector<double> ticks = roundAxisTicks(m_yAxisMax, lowest);
    const bool whole = std::all_of(ticks.begin(), ticks.end(),
                                   [](double tick) { return tick == std::round(tick); });
    m_yAxis->setLabelFormat(whole ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    m_yAxis->setRange(ticks.front(), ticks.back());
    m_yAxis->setTickCount(int(ticks.size()));
    labelsChanged();
}

void CurveChart::labelsChanged()
{
    m_labelTimer->start();
}

void CurveChart::placeLabels()
{
    m_labelTimer->stop();
    for (QGraphicsSimpleTextItem *item : m_labels)
        delete item->parentItem();
    m_labels.clear();
    if (m_valueLabel.isEmpty())
        return;
    QFont font = m_xAxis->labelsFont();
    font.setPixelSize(11);
    std::vector<ValueLabel> wanted;
    for (int p = 0; p < pointCount(); ++p) {
        for (int s = 0; s < m_series.size(); ++s) {
            const double v = value(s, p);
            // One label tells a value that several series have at the point.
            int same = 0;
            for (int other = 0; other < m_series.size(); ++other)
                same += value(other, p) == v;
            bool toldBefore = false;
            for (int before = 0; before < s; ++before)
                toldBefore = toldBefore || value(before, p) == v;
            if (toldBefore)
                continue;
            QString text = m_valueLabel;
            text.replace(QStringLiteral("${v}"), valueText(v));
            // On a light box, so that a curve passing behind does not strike the text through.
            auto *box = new QGraphicsRectItem(chart());
            box->setPen(Qt::NoPen);
            box->setBrush(QColor(255, 255, 255, 200));
            box->setZValue(10);
            auto *item = new QGraphicsSimpleTextItem(text, box);
            item->setFont(font);
            item->setBrush(same > 1 ? m_xAxis->labelsBrush()
                                    : QBrush(m_series[s]->color().darker(130)));
            box->setRect(item->boundingRect());
            m_labels.append(item);
            wanted.push_back(
                {chart()->mapToPosition(QPointF(p, v), m_series[s]), item->boundingRect().size()});
        }
    }
    const std::vector<QRectF> places = placeValueLabels(wanted, valueLabelArea());
    for (qsizetype i = 0; i < m_labels.size(); ++i)
        m_labels[i]->parentItem()->setPos(places[std::size_t(i)].topLeft());
}

} // namespace mireva
