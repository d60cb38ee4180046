#pragma once

#include "domain/results/results.h"

#include <QList>
#include <QString>

namespace fennick::results {

// What the results chart draws: interval behaviours as groups of target and
// composite-peer bars on 0-100 %, frequency behaviours as bars of their rate
// per minute scaled to the highest rate.
enum class ChartSeries { Target, Composite, Rate };
// "Target", "Composite peer", "Rate per minute".
QString seriesName(ChartSeries series);

struct ChartBar {
    ChartSeries series = ChartSeries::Target;
    double value = 0;    // percent, or count per minute
    double fraction = 0; // bar length, 0 to 1
    QString valueText;   // the value in words
    QString label;       // written beside the bar: series and value, or a rate's value alone
};

struct ChartGroup {
    QString name;
    QList<ChartBar> bars;
};

struct ChartData {
    QList<ChartGroup> intervalGroups;
    QList<ChartGroup> rateGroups; // one bar each
    bool isEmpty() const { return intervalGroups.isEmpty() && rateGroups.isEmpty(); }
    // The same as the bars, in words, for screen readers.
    QString description() const;

    static ChartData fromResults(const Results &r);
};

} // namespace fennick::results
