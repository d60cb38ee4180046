/*
 * Builds the frequency, duration and interval tables from the recorded events. Each table is built
 * by walking the events in recording order, grouping them by behaviour id in the order first seen,
 * and then sorting the rows by display name. Durations take one more step: pairDurationRuns
 * matches starts with stops, and both the totals and the list of unfinished behaviours are drawn
 * from it. Nothing is kept between calls, so the functions can be called in any order.
 */
#include "blocks.h"

#include "domain/models/interval_math.h"
#include "domain/results/text_format.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <deque>

namespace fennick::results {

namespace {

// Lower-cases each name once, sorts those keys and writes the rows back in place. The sort is
// stable, so rows whose names differ only in case keep the order they came in, which is the order
// first seen in the recording.
template <typename Row>
void sortByName(QList<Row> &rows)
{
    QList<QPair<QString, Row>> keyed;
    keyed.reserve(rows.size());
    for (const Row &r : rows)
        keyed.append({r.name.toLower(), r});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].second;
}

} // namespace

FrequencyBlock computeFrequency(const ResultsInput &in)
{
    QStringList order;
    QHash<QString, qint64> counts;
    for (const EventFields &e : in.events) {
        // Only counts of the target student make up the rate; a count recorded for another subject
        // must not raise it.
        if (e.method != Method::Frequency || e.action != Action::Count || e.subject != Subject::Target)
            continue;
        auto it = counts.find(e.behaviorId);
        if (it == counts.end()) {
            order << e.behaviorId;
            counts.insert(e.behaviorId, 1);
        } else {
            ++*it;
        }
    }
    // Three counts in 90 seconds give 3 / 1.5 = 2 per minute. A session of no length divides by a
    // tiny number instead of zero, so the rate is huge but still finite.
    const double minutes = in.sessionSeconds > 0 ? double(in.sessionSeconds) / 60.0 : 1e-7;
    FrequencyBlock block;
    for (const QString &id : order) {
        const qint64 c = counts.value(id);
        block.rows.append(FreqRow{id, in.displayName(id), c, double(c) / minutes});
    }
    sortByName(block.rows);
    return block;
}

// Starts queue up per behaviour and a stop closes the oldest open one; a stop
// with nothing open, or an event whose time does not parse, is skipped.
QStringList pairDurationRuns(const ResultsInput &in, const std::function<void(const QString &, Micros, Micros)> &onRun)
{
    // With starts at 0 s and 5 s and a stop at 8 s, the run reported is 0 to 8 and the start at 5
    // stays open until another stop comes.
    QHash<QString, std::deque<Micros>> open;
    QStringList started;
    TimestampParser parser;
    for (const EventFields &e : in.events) {
        if (e.method != Method::Duration)
            continue;
        const auto t = parser.parse(e.timestamp);
        if (!t)
            continue;
        if (e.action == Action::Start) {
            // The entry stays in the hash after its queue runs empty, so a behaviour that starts
            // again is not listed twice.
            if (!open.contains(e.behaviorId))
                started << e.behaviorId;
            open[e.behaviorId].push_back(*t);
        } else if (e.action == Action::Stop) {
            auto it = open.find(e.behaviorId);
            if (it == open.end() || it->empty())
                continue;
            const Micros start = it->front();
            it->pop_front();
            // Runs are reported in the order of their stops. The two times are not compared here,
            // so a callback must cope with a stop earlier than its start.
            onRun(e.behaviorId, start, *t);
        }
    }
    QStringList stillOpen;
    for (const QString &id : started)
        if (!open.value(id).empty())
            stillOpen << id;
    return stillOpen;
}

DurationBlock computeDuration(const ResultsInput &in)
{
    QStringList order;
    QHash<QString, qint64> totals;
    pairDurationRuns(in, [&](const QString &id, Micros start, Micros stop) {
        // Each run is cut to whole seconds before it is added: two runs of 1.9 s total 2 s, not 3.
        const qint64 run = (stop - start) / 1000000; // truncates toward zero
        // Entered before the length is looked at, so a behaviour with a completed run gets a row
        // even if its total stays 0.
        if (!totals.contains(id))
            order << id;
        const qint64 old = totals.value(id, 0);
        totals.insert(id, run > 0 ? old + run : old);
    });
    DurationBlock block;
    for (const QString &id : order)
        block.rows.append(DurRow{in.displayName(id), totals.value(id), id});
    sortByName(block.rows);
    return block;
}

QStringList openDurationNames(const ResultsInput &in)
{
    // Gives the bare names the name member that sortByName reads, so they are ordered by the same
    // rule as the rows of the block.
    struct Named {
        QString name;
    };
    QList<Named> rows;
    for (const QString &id : pairDurationRuns(in, [](const QString &, Micros, Micros) {}))
        rows.append(Named{in.displayName(id)});
    sortByName(rows);
    QStringList names;
    for (const Named &r : rows)
        names << r.name;
    return names;
}

IntervalBlock computeIntervals(const ResultsInput &in)
{
    QStringList targetOrder, compositeOrder;
    QHash<QString, QSet<qint64>> target, composite;
    // Marks past the plan are dropped like negative ones: no share can pass 100 %.
    const qint64 plannedTotal = qint64(in.numIntervals) * (in.useComposite ? 2 : 1);
    for (const EventFields &e : in.events) {
        if (!isIntervalMethod(e.method))
            continue;
        // A plan of 20 intervals with a composite peer accepts indexes 0 to 39. When no intervals
        // are planned there is no upper limit, and the shares below come out as dashes.
        if (e.intervalIndex < 0 || (plannedTotal >= 1 && e.intervalIndex >= plannedTotal))
            continue;
        QStringList *order;
        QHash<QString, QSet<qint64>> *sets;
        if (e.subject == Subject::Target) {
            order = &targetOrder;
            sets = &target;
        } else if (e.subject == Subject::Composite) {
            order = &compositeOrder;
            sets = &composite;
        } else {
            continue;
        }
        auto it = sets->find(e.behaviorId);
        if (it == sets->end()) {
            *order << e.behaviorId;
            it = sets->insert(e.behaviorId, {});
        }
        // A set, so marking the same interval twice counts once.
        it->insert(e.intervalIndex);
    }
    IntervalBlock block;
    block.targetIntervalCount = in.numIntervals;
    block.compositeIntervalCount = in.useComposite ? in.numIntervals : 0;
    QStringList ids = targetOrder;
    // Behaviours marked only for the composite peer still need a row; those already in the target
    // list are not added again.
    for (const QString &id : compositeOrder)
        if (!target.contains(id))
            ids << id;
    // Five marks of 20 give "5/20" and 25. Without planned intervals the text is a dash and the
    // share 0, which avoids dividing by zero.
    auto part = [](qsizetype k, int n, QString &text, double &pct) {
        if (n >= 1) {
            pct = double(k) / double(n) * 100.0;
            text = QStringLiteral("%1/%2").arg(k).arg(n);
        } else {
            pct = 0;
            text = kDash;
        }
    };
    for (const QString &id : ids) {
        IntervalRow row;
        row.id = id;
        row.name = in.displayName(id);
        part(target.value(id).size(), block.targetIntervalCount, row.targetText, row.targetPct);
        part(composite.value(id).size(), block.compositeIntervalCount, row.compositeText, row.compositePct);
        row.targetMarks = block.targetIntervalCount >= 1 ? target.value(id).size() : 0;
        row.compositeMarks = block.compositeIntervalCount >= 1 ? composite.value(id).size() : 0;
        block.rows.append(row);
    }
    sortByName(block.rows);
    return block;
}

} // namespace fennick::results
