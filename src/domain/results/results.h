#pragma once

#include "domain/time_util.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace fennick::results {

// The summary as the results page reads it, once. A value of another kind
// than expected counts as missing.
// The event fields the blocks read, each turned into text (missing: empty;
// a missing interval index: -1).
struct EventFields {
    QString mode;
    QString action;
    QString subject;
    QString behaviorId;
    qint64 intervalIndex = -1;
    QString timestamp;
};

struct ResultsInput {
    QVariantMap args;
    QList<EventFields> events;
    QVariantMap names;
    QVariantMap actors;
    QHash<QString, QString> modes;
    bool useComposite = false;
    int intervalSeconds = 10;
    int numIntervals = 0;
    std::optional<Micros> startTime;
    qint64 sessionSeconds = 0;
    QHash<QString, QString> definitions;

    static ResultsInput fromSummary(const QVariantMap &summary);
    QString displayName(const QString &id) const;
    QString actorOf(const QString &id) const;
};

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
};
struct IntervalBlock {
    QList<IntervalRow> rows;
    int targetIntervalCount = 0;
    int compositeIntervalCount = 0;
};

struct Results {
    ResultsInput input;
    FrequencyBlock freq;
    DurationBlock dur;
    IntervalBlock intervals;
    QString narrative;

    static Results compute(const QVariantMap &summary);
};

FrequencyBlock computeFrequency(const ResultsInput &in);
// Names of the duration behaviours whose last run was still open at the end
// (a "start" the duration block could not close), ordered as the block orders rows.
QStringList openDurationNames(const ResultsInput &in);
DurationBlock computeDuration(const ResultsInput &in);
IntervalBlock computeIntervals(const ResultsInput &in);

// Narrative helpers
QString studentShort(const ResultsInput &in);
QString fmtDateTime(Micros t);
QString fmtMinSec(qint64 seconds);
QString inferModeForBehavior(const ResultsInput &in, const QString &id);
QString prettyMethodShort(const QString &key);
QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals);

// Fixed point from the exact binary value, ties rounded half up (away from zero):
// 6.25 reads 6.3 with one decimal, where printf would give 6.2.
QString formatFixed(double value, int decimals);
QString rateText(double perMinute);
QString pctText(double pct);

QString buildFullTxt(const Results &r);
QString buildRtf(const QString &fullTxt);

} // namespace fennick::results
