#pragma once

#include "domain/trends/trends.h"

#include <QImage>
#include <QQuickPaintedItem>

class QPainter;

namespace fennick {

// Draws one behaviour's trend: observations along the x axis at equal spacing,
// the value up the y axis, target solid with points, composite peer dashed.
void paintTrendChart(QPainter &painter, const QRectF &area, const trends::Chart &chart, const QFont &font);

// Every card's chart, one under the other, with its title: what "Save Chart…" writes.
QImage renderTrendCharts(const QList<trends::Chart> &charts, int width = 1200);

// One card's chart on the page.
class TrendChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A trends::Chart, as the page state hands it out.
    Q_PROPERTY(QVariant chart READ chart WRITE setChart NOTIFY chartChanged)

public:
    explicit TrendChartItem(QQuickItem *parent = nullptr);
    QVariant chart() const { return QVariant::fromValue(m_chart); }
    void setChart(const QVariant &chart);
    void paint(QPainter *painter) override;

signals:
    void chartChanged();

private:
    trends::Chart m_chart;
};

} // namespace fennick

Q_DECLARE_METATYPE(fennick::trends::Chart)
