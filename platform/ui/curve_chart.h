#pragma once

// A curve chart: a fixed number of points along the X axis, each with a label, and one curve per
// series. The layout (point labels, series names, axis titles, chart title, value label) is set
// once, typically from a form; code then writes the Y-axis maximum and the value of each point
// through a current series and a current point, as a data chart control is driven.

#include <QChartView>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QTimer;
class QValueAxis;

namespace mireva {

class CurveChart : public QChartView {
    Q_OBJECT
    Q_PROPERTY(QStringList pointLabels READ pointLabels WRITE setPointLabels)
    Q_PROPERTY(QStringList seriesNames READ seriesNames WRITE setSeriesNames)
    Q_PROPERTY(QString xAxisTitle READ xAxisTitle WRITE setXAxisTitle)
    Q_PROPERTY(QString yAxisTitle READ yAxisTitle WRITE setYAxisTitle)
    Q_PROPERTY(QString chartTitle READ chartTitle WRITE setChartTitle)
    Q_PROPERTY(QString valueLabel READ valueLabel WRITE setValueLabel)
    Q_PROPERTY(int yAxisMax READ yAxisMax WRITE setYAxisMax)
public:
    explicit CurveChart(QWidget *parent = nullptr);

    // One label per point; the point count follows. Every value starts at 0.
    void setPointLabels(const QStringList &labels);
    QStringList pointLabels() const { return m_pointLabels; }
    int pointCount() const { return int(m_pointLabels.size()); }

    // One curve per name, shown in the legend.
    void setSeriesNames(const QStringList &names);
    QStringList seriesNames() const;
    int seriesCount() const { return int(m_series.size()); }

    void setXAxisTitle(const QString &title);
    QString xAxisTitle() const;
    void setYAxisTitle(const QString &title);
    QString yAxisTitle() const;
    void setChartTitle(const QString &title);
    QString chartTitle() const;

    // The text shown at each point, "${v}" standing for the point's value; empty shows none.
    // Labels are placed so that none covers another or leaves the plot (see value_labels.h);
    // where both series have the same value at a point, one label tells it.
    void setValueLabel(const QString &label);
    QString valueLabel() const { return m_valueLabel; }

    // The Y-axis maximum. The axis shows every value from it down to 0, or to the lowest value
    // below 0, with round ticks (see axis_ticks.h): its top lies a little above the maximum.
    void setYAxisMax(int maximum);
    int yAxisMax() const { return m_yAxisMax; }

    // The value labels as they are shown: text and place in the chart's coordinates.
    struct ShownLabel {
        QString text;
        QRectF place;
    };
    QList<ShownLabel> shownValueLabels();
    // The area the labels are kept in: the plot.
    QRectF valueLabelArea() const;

    // The series and point that setPointValue() writes. Out-of-range indexes make it do nothing.
    void setCurrentSeries(int series) { m_currentSeries = series; }
    int currentSeries() const { return m_currentSeries; }
    void setCurrentPoint(int point) { m_currentPoint = point; }
    int currentPoint() const { return m_currentPoint; }
    void setPointValue(double value);
    // The value of the current point of the current series; 0 when out of range.
    double pointValue() const { return value(m_currentSeries, m_currentPoint); }

    // The value of any point; 0 when out of range.
    double value(int series, int point) const;

private:
    void resetPoints(QLineSeries *series) const;
    void updateYRange();
    // The labels are placed again once the values or the plot have changed.
    void labelsChanged();
    void placeLabels();

    QCategoryAxis *m_xAxis;
    QValueAxis *m_yAxis;
    QList<QLineSeries *> m_series;
    QList<QGraphicsSimpleTextItem *> m_labels;
    QTimer *m_labelTimer;
    QStringList m_pointLabels;
    QString m_valueLabel;
    int m_yAxisMax = 100;
    int m_currentSeries = 0;
    int m_currentPoint = 0;
};

} // namespace mireva
