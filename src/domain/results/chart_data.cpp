/*
 * Turns computed results into bars with lengths from 0 to 1, and puts the same bars into words.
 * Interval bars are measured against a fixed 100 percent, while rate bars are measured against the
 * highest rate among them. The description reads the finished groups, so it repeats the value
 * texts the bars carry.
 */
#include "chart_data.h"

#include <algorithm>
#include <cmath>

namespace fennick::results {

QString seriesName(ChartSeries series)
{
    switch (series) {
    case ChartSeries::Target:
        return kTargetName;
    case ChartSeries::Composite:
        return kCompositePeerName;
    case ChartSeries::Rate:
        break;
    }
    return QStringLiteral("Rate per minute");
}

ChartData ChartData::fromResults(const Results &r)
{
    ChartData d;
    const bool hasTarget = r.intervals.targetIntervalCount >= 1;
    const bool hasComposite = r.intervals.compositeIntervalCount >= 1;
    // Only the bar length is clamped; the value and its text keep the number as given. A share of
    // 25 gives a length of 0.25, and one that is not finite gives 0.
    auto percentBar = [](ChartSeries series, double pct) {
        const double clamped = std::clamp(std::isfinite(pct) ? pct : 0.0, 0.0, 100.0);
        const QString value = pctText(pct) + QStringLiteral(" %");
        return ChartBar{series, pct, clamped / 100.0, value, seriesName(series) + QStringLiteral("  ") + value};
    };
    for (const IntervalRow &row : r.intervals.rows) {
        ChartGroup g{row.name, {}};
        // Depends on whether intervals were planned, not on the share, so a behaviour at 0 percent
        // still gets its bar.
        if (hasTarget)
            g.bars << percentBar(ChartSeries::Target, row.targetPct);
        if (hasComposite)
            g.bars << percentBar(ChartSeries::Composite, row.compositePct);
        if (!g.bars.isEmpty())
            d.intervalGroups << g;
    }
    // Rates of 2 and 4 give lengths 0.5 and 1. Rates that are not finite are passed over, or one
    // of them would spoil the scale for the rest; if no rate is above 0, the lengths are all 0.
    double maxRate = 0;
    for (const FreqRow &row : r.freq.rows)
        if (std::isfinite(row.perMinute))
            maxRate = std::max(maxRate, row.perMinute);
    for (const FreqRow &row : r.freq.rows) {
        const double fraction = maxRate > 0 && std::isfinite(row.perMinute) ? row.perMinute / maxRate : 0;
        const QString value = rateText(row.perMinute) + QStringLiteral(" / min");
        d.rateGroups << ChartGroup{row.name, {ChartBar{ChartSeries::Rate, row.perMinute, fraction, value, value}}};
    }
    return d;
}

QString ChartData::description() const
{
    QStringList parts;
    if (!intervalGroups.isEmpty()) {
        QStringList groups;
        for (const ChartGroup &g : intervalGroups) {
            QStringList bars;
            for (const ChartBar &b : g.bars)
                bars << seriesName(b.series).toLower() + QStringLiteral(" ") + b.valueText;
            groups << g.name + QStringLiteral(": ") + bars.join(QStringLiteral(", "));
        }
        parts << QStringLiteral("Percent of intervals. ") + groups.join(QStringLiteral("; ")) + u'.';
    }
    if (!rateGroups.isEmpty()) {
        QStringList groups;
        // first() needs a bar in the group; fromResults puts exactly one in each rate group.
        for (const ChartGroup &g : rateGroups)
            groups << g.name + QStringLiteral(": ") + g.bars.first().valueText;
        parts << QStringLiteral("Rate per minute. ") + groups.join(QStringLiteral("; ")) + u'.';
    }
    return parts.join(u' ');
}

} // namespace fennick::results
