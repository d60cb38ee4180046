#include "trend_chart.h"

#include "ui/common/chart_palette.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace fennick {

using namespace palette;

namespace {

QString tickText(double v, const QString &unit)
{
    const QString number =
        std::abs(v - std::round(v)) < 1e-9 ? QString::number(qint64(std::round(v))) : QString::number(v, 'f', 1);
    return unit == QLatin1String("%") ? number + QStringLiteral(" %") : number;
}
} // namespace

void paintTrendChart(QPainter &p, const QRectF &area, const trends::Chart &chart, const QFont &font)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const int n = int(chart.xLabels.size());

    // The legend on top, the y labels on the left, two lines of dates below.
    const qreal legendHeight = fm.height() + 8;
    const qreal yLabelWidth = fm.horizontalAdvance(tickText(chart.yMax, chart.unit)) + 10;
    // Phase names stand in a line of their own above the plot.
    const qreal phaseHeight = chart.phases.isEmpty() ? 0 : fm.height() + 4;
    // The goal's label stands right of the plot, at the end of its line.
    const QString goalLabel = QStringLiteral("Goal");
    const qreal goalWidth = chart.goal ? fm.horizontalAdvance(goalLabel) + 6 : 0;
    const QRectF plot(area.left() + yLabelWidth, area.top() + legendHeight + 6 + phaseHeight,
                      std::max<qreal>(10, area.width() - yLabelWidth - 16 - goalWidth),
                      std::max<qreal>(10, area.height() - legendHeight - 6 - phaseHeight - 2 * fm.height() - 10));

    qreal legendX = plot.left();
    for (const trends::Series &s : chart.series) {
        const QColor c = colorOf(s.subject);
        QPen pen(c, 2.5);
        if (s.dashed)
            pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        const qreal y = area.top() + legendHeight / 2;
        p.drawLine(QPointF(legendX, y), QPointF(legendX + 28, y));
        p.setPen(kText);
        p.drawText(QPointF(legendX + 34, y + fm.ascent() / 2 - 1), s.name);
        legendX += 34 + fm.horizontalAdvance(s.name) + 24;
    }

    // Grid lines and y labels at fifths of the scale.
    for (int i = 0; i <= 4; ++i) {
        const double v = chart.yMax * i / 4;
        const qreal y = plot.bottom() - plot.height() * i / 4;
        p.setPen(QPen(i == 0 ? kAxis : kGrid, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(kLabel);
        const QString t = tickText(v, chart.unit);
        p.drawText(QPointF(plot.left() - 8 - fm.horizontalAdvance(t), y + fm.ascent() / 2 - 1), t);
    }
    if (n == 0) {
        p.restore();
        return;
    }

    const qreal inset = 24;
    auto xAt = [&](int i) {
        return n == 1 ? plot.center().x() : plot.left() + inset + (plot.width() - 2 * inset) * i / (n - 1);
    };
    auto yAt = [&](double v) {
        const double f = chart.yMax > 0 ? std::clamp(v / chart.yMax, 0.0, 1.0) : 0.0;
        return plot.bottom() - plot.height() * f;
    };

    // Dates: as many as fit without touching.
    qreal widest = 0;
    for (const QString &l : chart.xLabels)
        for (const QString &line : l.split(u'\n'))
            widest = std::max(widest, fm.horizontalAdvance(line));
    const qreal spacing = n > 1 ? (plot.width() - 2 * inset) / (n - 1) : plot.width();
    const int every = std::max(1, int(std::ceil((widest + 8) / std::max<qreal>(1, spacing))));
    p.setPen(kLabel);
    for (int i = 0; i < n; i += every) {
        const QStringList lines = chart.xLabels[i].split(u'\n');
        for (int l = 0; l < lines.size(); ++l) {
            const qreal w = fm.horizontalAdvance(lines[l]);
            p.drawText(QPointF(xAt(i) - w / 2, plot.bottom() + 6 + fm.ascent() + l * fm.height()), lines[l]);
        }
    }

    // Dashed lines between phases, each phase's name centred above its part.
    if (!chart.phases.isEmpty()) {
        auto boundaryBefore = [&](int i) { return i <= 0 ? plot.left() : (xAt(i - 1) + xAt(i)) / 2; };
        auto boundaryAfter = [&](int i) { return i >= n - 1 ? plot.right() : (xAt(i) + xAt(i + 1)) / 2; };
        QPen dashed(kMuted, 1.5, Qt::DashLine);
        for (int i = 1; i < n; ++i) {
            if (chart.joins(i))
                continue;
            p.setPen(dashed);
            p.drawLine(QPointF(boundaryBefore(i), plot.top() - phaseHeight), QPointF(boundaryBefore(i), plot.bottom()));
        }
        p.setPen(kText);
        for (const trends::Phase &ph : chart.phases) {
            const qreal left = boundaryBefore(ph.first), right = boundaryAfter(std::min(ph.last, n - 1));
            const QString name = fm.elidedText(ph.name, Qt::ElideRight, std::max<qreal>(0, right - left - 6));
            p.drawText(QPointF((left + right) / 2 - fm.horizontalAdvance(name) / 2, plot.top() - 6), name);
        }
    }

    // The goal, across the whole chart.
    if (chart.goal) {
        const qreal y = yAt(*chart.goal);
        p.setPen(QPen(kGoal, 2, Qt::DashDotLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(kGoal);
        p.drawText(QPointF(plot.right() + 6, y + fm.ascent() / 2 - 1), goalLabel);
    }

    // The lines, broken where an observation has no value (and between phases).
    for (const trends::Series &s : chart.series) {
        const QColor c = colorOf(s.subject);
        QPen pen(c, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        if (s.dashed)
            pen.setStyle(Qt::DashLine);
        QPainterPath path;
        bool open = false;
        for (int i = 0; i < n && i < s.values.size(); ++i) {
            if (!s.values[i] || !std::isfinite(*s.values[i])) {
                open = false;
                continue;
            }
            const QPointF pt(xAt(i), yAt(*s.values[i]));
            if (open && chart.joins(i))
                path.lineTo(pt);
            else
                path.moveTo(pt);
            open = true;
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(QPen(c, 2));
        p.setBrush(s.dashed ? QBrush(Qt::white) : QBrush(c));
        for (int i = 0; i < n && i < s.values.size(); ++i)
            if (s.values[i] && std::isfinite(*s.values[i]))
                p.drawEllipse(QPointF(xAt(i), yAt(*s.values[i])), 4, 4);
    }

    // Each phase's trend: a thin line over its points.
    p.setBrush(Qt::NoBrush);
    for (const trends::PhaseFigure &f : chart.phaseFigures) {
        if (!f.fit.slope || f.series >= chart.series.size() || f.fit.lastX >= n)
            continue;
        const QColor c = colorOf(chart.series[f.series].subject);
        QColor thin = c;
        thin.setAlphaF(0.7);
        p.setPen(QPen(thin, 1.2));
        auto at = [&](int x) { return QPointF(xAt(x), yAt(f.fit.intercept + *f.fit.slope * x)); };
        p.drawLine(at(f.fit.firstX), at(f.fit.lastX));
    }
    p.restore();
}

QImage renderTrendCharts(const QList<trends::Chart> &charts, int width)
{
    QFont body;
    body.setFamily(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(15);
    QFont heading = body;
    heading.setPixelSize(19);
    heading.setBold(true);
    const QFontMetrics hm(heading);
    const int pad = 32, chartHeight = 300, gap = 28;
    const int height = std::max(1, pad * 2 + int(charts.size()) * (hm.height() + 8 + chartHeight + gap) - gap);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    int y = pad;
    for (const trends::Chart &c : charts) {
        p.setFont(heading);
        p.setPen(kText);
        p.drawText(QPointF(pad, y + hm.ascent()), c.title);
        y += hm.height() + 8;
        paintTrendChart(p, QRectF(pad, y, width - 2 * pad, chartHeight), c, body);
        y += chartHeight + gap;
    }
    return image;
}

TrendChartItem::TrendChartItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void TrendChartItem::setChart(const QVariant &chart)
{
    if (chart.typeId() != qMetaTypeId<trends::Chart>())
        return;
    m_chart = chart.value<trends::Chart>();
    emit chartChanged();
    update();
}

void TrendChartItem::paint(QPainter *painter)
{
    QFont font;
    font.setPixelSize(12);
    paintTrendChart(*painter, QRectF(0, 0, width(), height()), m_chart, font);
}

} // namespace fennick
