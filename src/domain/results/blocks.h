#pragma once

#include "domain/record/observation_record.h"

#include <functional>

namespace fennick::results {

struct FreqRow {
    QString id;
    QString name;
    qint64 count = 0;
    double perMinute = 0;
};
struct FrequencyBlock {
    QList<FreqRow> rows;
};

struct DurRow {
    QString name;
    qint64 totalSeconds = 0;
    QString id;
};
struct DurationBlock {
    QList<DurRow> rows;
};

struct IntervalRow {
    QString id;
    QString name;
    QString targetText;
    double targetPct = 0;
    QString compositeText;
    double compositePct = 0;
    // The intervals marked, of targetIntervalCount and compositeIntervalCount.
    qsizetype targetMarks = 0;
    qsizetype compositeMarks = 0;
};
struct IntervalBlock {
    QList<IntervalRow> rows;
    int targetIntervalCount = 0;
    int compositeIntervalCount = 0;
};

// The completed duration runs, as the duration block pairs starts and stops:
// onRun(id, start, stop) for each; returns the ids still timing at the end, in
// the order first started.
QStringList pairDurationRuns(const ResultsInput &in, const std::function<void(const QString &, Micros, Micros)> &onRun);

FrequencyBlock computeFrequency(const ResultsInput &in);
// Names of the duration behaviours whose last run was still open at the end
// (a "start" the duration block could not close), ordered as the block orders rows.
QStringList openDurationNames(const ResultsInput &in);
DurationBlock computeDuration(const ResultsInput &in);
IntervalBlock computeIntervals(const ResultsInput &in);

} // namespace fennick::results
