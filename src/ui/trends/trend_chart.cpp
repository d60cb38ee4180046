/*
 * Draws trend charts with QPainter, for a page item and for a picture of several charts stacked in
 * one image. Both go through paintTrendChart(), which saves the painter, sets the font and hands
 * over to a short-lived ChartPainter. That class fixes the plot rectangle in its constructor, and
 * its layers then place themselves through the same xAt() and yAt(), so points, goal, phase
 * borders and trends line up. Horizontal position depends on an observation's index, not on its
 * date.
 */
#include "trend_chart.h"

#include "ui/common/chart_palette.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace fennick {

using namespace palette;

namespace {

// A value within 1e-9 of a whole number is written without decimals, so floating-point residue
// does not show: 25.0 gives "25", 2.5 gives "2.5". Only the percent unit is added to the text.
QString tickText(double v, const QString &unit)
{
    const QString number =
        std::abs(v - std::round(v)) < 1e-9 ? QString::number(qint64(std::round(v))) : QString::number(v, 'f', 1);
    return unit == QLatin1String("%") ? number + QStringLiteral(" %") : number;
}

// One chart's layout, worked out once, and its layers drawn in order: legend,
// grid, dates, phases, goal, the series, the phases' trends.
class ChartPainter {
public:
    // Keeps references to the painter and the chart, so both must outlive this object. The font
    // must be the one set on the painter, or the measured widths will not match the drawn text.
    ChartPainter(QPainter &p, const QRectF &area, const trends::Chart &chart, const QFont &font)
        : m_p(p), m_area(area), m_chart(chart), m_fm(font), m_n(int(chart.xLabels.size()))
    {
        // The legend on top, the y labels on the left, two lines of dates below.
        m_legendHeight = m_fm.height() + 8;
        const qreal yLabelWidth = m_fm.horizontalAdvance(tickText(chart.yMax, chart.unit)) + 10;
        // Phase names stand in a line of their own above the plot.
        m_phaseHeight = chart.phases.isEmpty() ? 0 : m_fm.height() + 4;
        // The goal's label stands right of the plot, at the end of its line.
        const qreal goalWidth = chart.goal ? m_fm.horizontalAdvance(kGoalLabel) + 6 : 0;
        // With a font 18 high, no phases and an area 300 high, the plot starts 32 below the top
        // and is 222 high, leaving 46 for two lines of dates. The minimum of 10 keeps the
        // rectangle valid in a very small area.
        m_plot =
            QRectF(area.left() + yLabelWidth, area.top() + m_legendHeight + 6 + m_phaseHeight,
                   std::max<qreal>(10, area.width() - yLabelWidth - 16 - goalWidth),
                   std::max<qreal>(10, area.height() - m_legendHeight - 6 - m_phaseHeight - 2 * m_fm.height() - 10));
    }

    void paint()
    {
        // Later layers cover earlier ones, so the grid comes before the data. Without observations
        // the legend and the scale are still drawn.
        legend();
        grid();
        if (m_n == 0)
            return;
        dates();
        if (!m_chart.phases.isEmpty())
            phases();
        if (m_chart.goal)
            goal(*m_chart.goal);
        for (const trends::Series &s : m_chart.series)
            series(s);
        phaseTrends();
    }

private:
    // Keeps the first and last points clear of the plot's edges.
    static constexpr qreal kInset = 24;
    inline static const QString kGoalLabel = QStringLiteral("Goal");

    QPainter &m_p;
    const QRectF m_area;
    const trends::Chart &m_chart;
    const QFontMetricsF m_fm;
    const int m_n;
    qreal m_legendHeight = 0;
    qreal m_phaseHeight = 0;
    QRectF m_plot;

    // A single observation is centred, which also avoids dividing by zero. With the plot's left at
    // 50, a width of 548 and 6 observations, the points stand at 74, 174 and so on up to 574.
    qreal xAt(int i) const
    {
        return m_n == 1 ? m_plot.center().x() : m_plot.left() + kInset + (m_plot.width() - 2 * kInset) * i / (m_n - 1);
    }
    // Values outside the scale are held at its edge: 120 on a scale to 100 is drawn at the top. A
    // scale of zero puts them on the axis.
    qreal yAt(double v) const
    {
        const double f = m_chart.yMax > 0 ? std::clamp(v / m_chart.yMax, 0.0, 1.0) : 0.0;
        return m_plot.bottom() - m_plot.height() * f;
    }
    // Phase borders lie halfway between neighbouring observations; the outer ones reach the plot's
    // edges.
    qreal boundaryBefore(int i) const { return i <= 0 ? m_plot.left() : (xAt(i - 1) + xAt(i)) / 2; }
    qreal boundaryAfter(int i) const { return i >= m_n - 1 ? m_plot.right() : (xAt(i) + xAt(i + 1)) / 2; }

    void legend()
    {
        qreal legendX = m_plot.left();
        for (const trends::Series &s : m_chart.series) {
            QPen pen(colorOf(s.subject), 2.5);
            if (s.dashed)
                pen.setStyle(Qt::DashLine);
            m_p.setPen(pen);
            const qreal y = m_area.top() + m_legendHeight / 2;
            m_p.drawLine(QPointF(legendX, y), QPointF(legendX + 28, y));
            m_p.setPen(kText);
            // drawText() takes the baseline, so about half the ascent is added to centre the text
            // on the line.
            m_p.drawText(QPointF(legendX + 34, y + m_fm.ascent() / 2 - 1), s.name);
            legendX += 34 + m_fm.horizontalAdvance(s.name) + 24;
        }
    }

    // Grid lines and y labels at fifths of the scale.
    void grid()
    {
        // Five lines including the axis: a scale to 100 is labelled 0, 25, 50, 75 and 100.
        for (int i = 0; i <= 4; ++i) {
            const double v = m_chart.yMax * i / 4;
            const qreal y = m_plot.bottom() - m_plot.height() * i / 4;
            m_p.setPen(QPen(i == 0 ? kAxis : kGrid, 1));
            m_p.drawLine(QPointF(m_plot.left(), y), QPointF(m_plot.right(), y));
            m_p.setPen(kLabel);
            const QString t = tickText(v, m_chart.unit);
            m_p.drawText(QPointF(m_plot.left() - 8 - m_fm.horizontalAdvance(t), y + m_fm.ascent() / 2 - 1), t);
        }
    }

    // Dates: as many as fit without touching.
    void dates()
    {
        qreal widest = 0;
        for (const QString &l : m_chart.xLabels)
            for (const QString &line : l.split(u'\n'))
                widest = std::max(widest, m_fm.horizontalAdvance(line));
        const qreal spacing = m_n > 1 ? (m_plot.width() - 2 * kInset) / (m_n - 1) : m_plot.width();
        // If the widest label is 60 and observations are 25 apart, ceil(68 / 25) = 3, so every
        // third date is drawn. The floor of 1 on the spacing matters in a narrow plot, where
        // taking off both insets can make it negative.
        const int every = std::max(1, int(std::ceil((widest + 8) / std::max<qreal>(1, spacing))));
        m_p.setPen(kLabel);
        for (int i = 0; i < m_n; i += every) {
            const QStringList lines = m_chart.xLabels[i].split(u'\n');
            for (int l = 0; l < lines.size(); ++l) {
                const qreal w = m_fm.horizontalAdvance(lines[l]);
                m_p.drawText(QPointF(xAt(i) - w / 2, m_plot.bottom() + 6 + m_fm.ascent() + l * m_fm.height()),
                             lines[l]);
            }
        }
    }

    // Dashed lines between phases, each phase's name centred above its part.
    void phases()
    {
        const QPen dashed(kMuted, 1.5, Qt::DashLine);
        for (int i = 1; i < m_n; ++i) {
            // series() breaks its lines by the same test, so the border and the gap in the data
            // agree.
            if (m_chart.joins(i))
                continue;
            m_p.setPen(dashed);
            m_p.drawLine(QPointF(boundaryBefore(i), m_plot.top() - m_phaseHeight),
                         QPointF(boundaryBefore(i), m_plot.bottom()));
        }
        m_p.setPen(kText);
        for (const trends::Phase &ph : m_chart.phases) {
            // A phase whose last index lies past the observations ends at the plot's right edge.
            const qreal left = boundaryBefore(ph.first), right = boundaryAfter(std::min(ph.last, m_n - 1));
            const QString name = m_fm.elidedText(ph.name, Qt::ElideRight, std::max<qreal>(0, right - left - 6));
            m_p.drawText(QPointF((left + right) / 2 - m_fm.horizontalAdvance(name) / 2, m_plot.top() - 6), name);
        }
    }

    // The goal, across the whole chart.
    void goal(double value)
    {
        const qreal y = yAt(value);
        m_p.setPen(QPen(kGoal, 2, Qt::DashDotLine));
        m_p.drawLine(QPointF(m_plot.left(), y), QPointF(m_plot.right(), y));
        m_p.setPen(kGoal);
        m_p.drawText(QPointF(m_plot.right() + 6, y + m_fm.ascent() / 2 - 1), kGoalLabel);
    }

    // A series' line, broken where an observation has no value (and between phases), and its points.
    void series(const trends::Series &s)
    {
        const QColor c = colorOf(s.subject);
        QPen pen(c, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        if (s.dashed)
            pen.setStyle(Qt::DashLine);
        // A missing, out-of-range or non-finite value counts as no value, for both the line and
        // the points.
        auto valueAt = [&](int i) -> std::optional<double> {
            if (i >= s.values.size() || !s.values[i] || !std::isfinite(*s.values[i]))
                return std::nullopt;
            return s.values[i];
        };
        QPainterPath path;
        // True while the previous observation had a value. For 3, none, 5, 4 the path moves to 3,
        // breaks, moves to 5 and draws a line to 4.
        bool open = false;
        for (int i = 0; i < m_n && i < s.values.size(); ++i) {
            const std::optional<double> v = valueAt(i);
            if (!v) {
                open = false;
                continue;
            }
            const QPointF pt(xAt(i), yAt(*v));
            if (open && m_chart.joins(i))
                path.lineTo(pt);
            else
                path.moveTo(pt);
            open = true;
        }
        m_p.setPen(pen);
        // drawPath() also fills with the current brush, which may still be the one used for the
        // previous series' points.
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPath(path);
        m_p.setPen(QPen(c, 2));
        m_p.setBrush(s.dashed ? QBrush(Qt::white) : QBrush(c));
        // Points are drawn separately because a value with no neighbour to join adds no line to
        // the path.
        for (int i = 0; i < m_n && i < s.values.size(); ++i)
            if (const std::optional<double> v = valueAt(i))
                m_p.drawEllipse(QPointF(xAt(i), yAt(*v)), 4, 4);
    }

    // Each phase's trend: a thin line over its points.
    void phaseTrends()
    {
        m_p.setBrush(Qt::NoBrush);
        for (const trends::PhaseFigure &f : m_chart.phaseFigures) {
            if (!f.fit.slope || f.series >= m_chart.series.size() || f.fit.lastX >= m_n)
                continue;
            QColor thin = colorOf(m_chart.series[f.series].subject);
            thin.setAlphaF(0.7);
            m_p.setPen(QPen(thin, 1.2));
            // x is the observation's index in the whole chart, not within the phase: intercept 20
            // and slope 5 over indexes 2 to 4 give a line from 30 to 40.
            auto at = [&](int x) { return QPointF(xAt(x), yAt(f.fit.intercept + *f.fit.slope * x)); };
            m_p.drawLine(at(f.fit.firstX), at(f.fit.lastX));
        }
    }
};

} // namespace

void paintTrendChart(QPainter &p, const QRectF &area, const trends::Chart &chart, const QFont &font)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    ChartPainter(p, area, chart, font).paint();
    p.restore();
}

QImage renderTrendCharts(const QList<trends::Chart> &charts, int width)
{
    const auto [body, heading] = pictureFonts(15, 19);
    const QFontMetrics hm(heading);
    const int pad = 32, chartHeight = 300, gap = 28;
    // Each chart takes its heading, 8, its height and a gap; the last gap is taken off because
    // nothing follows it. This sum must match the steps of y in the loop below.
    const int height = std::max(1, pad * 2 + int(charts.size()) * (hm.height() + 8 + chartHeight + gap) - gap);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn.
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
    // A variant of another type is ignored: the previous chart stays and no signal is sent.
    if (chart.typeId() != qMetaTypeId<trends::Chart>())
        return;
    m_chart = chart.value<trends::Chart>();
    emit chartChanged();
    update();
}

// The layout is worked out anew from the item's current size on each paint.
void TrendChartItem::paint(QPainter *painter)
{
    QFont font;
    font.setPixelSize(12);
    paintTrendChart(*painter, QRectF(0, 0, width(), height()), m_chart, font);
}

} // namespace fennick
