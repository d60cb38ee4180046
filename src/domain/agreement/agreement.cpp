/*
 * Compares two observations of the same session and reports how far they agree. compare first
 * refuses pairs whose intervals cannot line up, then pairs the planned behaviours and cuts both
 * records to the time they share. Each pair becomes a row in the interval, frequency or duration
 * table, depending on its method. The row builders read events through a per-behaviour index and
 * collect notes on what was undefined, absent or left out. A figure without a denominator stays
 * empty rather than becoming zero.
 */
#include "agreement.h"

#include "agreement_text.h"
#include "domain/observation/matching.h"
#include "domain/results/blocks.h"
#include "domain/results/event_csv.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace fennick::agreement {

using record::ObservationRecord;
using results::EventFields;

namespace {

// A share of whole numbers × 100, from the exact quotient so that ties round as the results round.
std::optional<double> percent(qint64 num, qint64 den)
{
    // Nothing to divide by means no figure, which differs from 0 percent.
    if (den == 0)
        return std::nullopt;
    return double(num) * 100.0 / double(den);
}

Measure percentMeasure(const QString &name, std::optional<double> value, std::optional<qint64> units = std::nullopt)
{
    return Measure{name, Measure::Kind::Percent, value, units};
}

QString plural(qint64 n, const char *one)
{
    return n == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one))
                  : QStringLiteral("%1 %2s").arg(n).arg(QLatin1String(one));
}

using Planned = matching::PlannedBehavior;
using matching::plannedBehaviors;

// Whole seconds since the session start, rounded down.
qint64 sessionSecond(Micros sinceStart)
{
    // Plain division rounds towards zero and would put an event 1 µs before the start into second
    // 0. Here -1 µs gives -1, while 1,999,999 µs gives 1.
    return sinceStart >= 0 ? sinceStart / 1000000 : -((-sinceStart + 999999) / 1000000);
}

// Each behaviour's events, by position, so that every figure reads only its own.
using EventIndex = QHash<QString, QList<qsizetype>>;

// Holds positions into in.events in record order, so the record must not change while the index is
// in use.
EventIndex indexEvents(const ObservationRecord &in)
{
    EventIndex index;
    for (qsizetype i = 0; i < in.events.size(); ++i)
        index[in.events[i].behaviorId].append(i);
    return index;
}

// --- Interval methods -------------------------------------------------------------------

// How many intervals of a subject an observation counts: those within the plan
// that began before the session ended.
qint64 countedIntervals(const ObservationRecord &in, bool composite)
{
    // The plan counts intervals per subject, so with a composite peer twice as many run in all.
    const qint64 planned = in.numIntervals;
    qint64 begun; // interval indices i with i × length < elapsed
    if (in.sessionSeconds <= 0)
        begun = 0;
    else if (in.intervalSeconds <= 0)
        begun = planned * 2 + 2;
    else
        begun = (in.sessionSeconds + in.intervalSeconds - 1) / in.intervalSeconds;
    if (!in.useComposite)
        return std::min(planned, begun);
    // The subjects alternate, the target on even indices. Of 7 begun intervals the target has 4
    // (0, 2, 4, 6) and the composite peer 3 (1, 3, 5).
    return std::min(planned, composite ? begun / 2 : (begun + 1) / 2);
}

// The k of the subject's intervals that hold a mark of the behaviour.
QSet<qint64> scoredIntervals(const ObservationRecord &in, const QList<qsizetype> &events, bool composite)
{
    // A set, so repeated marks in one interval count once.
    QSet<qint64> out;
    const qint64 plannedTotal = qint64(in.numIntervals) * (in.useComposite ? 2 : 1);
    const Subject subject = composite ? Subject::Composite : Subject::Target;
    for (qsizetype i : events) {
        const EventFields &e = in.events[i];
        if (e.subject != subject || !isIntervalMethod(e.method))
            continue;
        // Marks outside the plan are dropped, with both subjects' intervals in the range when they
        // alternate.
        if (e.intervalIndex < 0 || e.intervalIndex >= plannedTotal)
            continue;
        if (!in.useComposite)
            out.insert(e.intervalIndex);
        else if ((e.intervalIndex % 2 == 1) == composite)
            out.insert(e.intervalIndex / 2);
    }
    return out;
}

// The two parts cover different time: the total keeps whole runs, even beyond the common time,
// while the spans are cut to it.
struct Durations {
    qint64 total = 0; // the seconds the results count
    // Covered session seconds [from, to), cut at the common time.
    std::vector<std::pair<qint64, qint64>> spans;
};

// One observation with what the figures read from it.
struct Side {
    // A reference, so the record must outlive the Side.
    const ObservationRecord &in;
    EventIndex events;
    QHash<QString, Durations> durations;
};

// Compares one subject's marks over its first n intervals, the number both observers counted.
Row intervalRow(const Side &a, const Side &b, const Planned &pa, const Planned &pb, bool composite, qint64 n,
                QStringList &notes)
{
    qint64 s1 = 0, s2 = 0, both = 0;
    const QSet<qint64> first = scoredIntervals(a.in, a.events.value(pa.id), composite);
    const QSet<qint64> second = scoredIntervals(b.in, b.events.value(pb.id), composite);
    // Marks at k = n or later were not observed by both and are ignored on either side.
    for (qint64 k : first)
        if (k < n) {
            ++s1;
            if (second.contains(k))
                ++both;
        }
    for (qint64 k : second)
        if (k < n)
            ++s2;
    // Intervals marked by both were subtracted twice, hence the addition. With n = 10, s1 = 4, s2
    // = 5 and both = 3, neither is 4.
    const qint64 neither = n - s1 - s2 + both;
    Row row;
    row.behavior = pa.name;
    row.method = pa.method;
    row.composite = composite;
    row.units = n;
    // Continuing that example: 7 of 10 agree (70%), scored is 3 of 6 (50%) and unscored 4 of 7
    // (about 57.1%). If nobody scored anything, the scored figure stays empty.
    row.measures << percentMeasure(QStringLiteral("Interval-by-interval"), percent(both + neither, n), n)
                 << percentMeasure(QStringLiteral("Scored"), percent(both, n - neither), n)
                 << percentMeasure(QStringLiteral("Unscored"), percent(neither, n - both), n);
    // kappa = (Po − Pe) / (1 − Pe), which in whole numbers is
    // 2(N·A − s1·s2) / (N(s1 + s2) − 2·s1·s2): exact up to two billion intervals.
    Measure kappa{QStringLiteral("Kappa"), Measure::Kind::Kappa, std::nullopt, n};
    if (n > 0) {
        // In the example this is 90 - 40 = 50 and the numerator is 2(30 - 20) = 20, so kappa is
        // 0.4. It is zero only when both observers scored no interval or both scored all.
        const qint64 denominator = n * (s1 + s2) - 2 * s1 * s2;
        if (denominator == 0)
            notes << QCoreApplication::translate("Agreement", "%1 (%2): no variability: kappa is undefined.")
                         .arg(pa.name, composite ? kCompositePeerName : kTargetName);
        else
            kappa.value = double(2 * (n * both - s1 * s2)) / double(denominator);
    }
    row.measures << kappa;
    return row;
}

// --- Counts and durations per block ----------------------------------------------------------

// Blocks of the interval length from 0 up to the shorter session; the last may be shorter.
struct Blocks {
    qint64 length = 0;
    qint64 end = 0; // the common time, in session seconds
    qint64 count = 0;
};

// The interval length may be taken from either record because refusalOf has made sure they match.
Blocks commonBlocks(const ObservationRecord &a, const ObservationRecord &b)
{
    Blocks blocks;
    blocks.length = a.intervalSeconds;
    blocks.end = std::min(a.sessionSeconds, b.sessionSeconds);
    // Rounds up: 125 common seconds in blocks of 60 make 3, the last one 5 s long. Without a
    // length or common time the count stays 0.
    if (blocks.length > 0 && blocks.end > 0)
        blocks.count = (blocks.end + blocks.length - 1) / blocks.length;
    return blocks;
}

// Two zeros are full agreement, and the early return also avoids 0 / 0. 3 against 4 gives 0.75,
// and 0 against 3 gives 0.
double ratio(qint64 x, qint64 y)
{
    if (x == 0 && y == 0)
        return 1.0;
    return double(std::min(x, y)) / double(std::max(x, y));
}

// The total includes the events in leftOut; perBlock does not, and holds only blocks with at least
// one event.
struct Counts {
    qint64 total = 0;
    QHash<qint64, qint64> perBlock;
    qint64 leftOut = 0;
};

Counts countEvents(const ObservationRecord &in, const QList<qsizetype> &events, const Blocks &blocks)
{
    Counts c;
    TimestampParser parser;
    for (qsizetype i : events) {
        const EventFields &e = in.events[i];
        if (e.method != Method::Frequency || e.action != Action::Count || e.subject != Subject::Target)
            continue;
        ++c.total;
        // Without a start time or a readable timestamp the event has no block. It still counts in
        // the total.
        const auto t = in.startTime ? parser.parse(e.timestamp) : std::nullopt;
        const qint64 s = t ? sessionSecond(*t - *in.startTime) : -1;
        // The test for no blocks also guards the division below, where the length may be 0.
        if (!t || s < 0 || s >= blocks.end || blocks.count == 0) {
            ++c.leftOut;
            continue;
        }
        ++c.perBlock[s / blocks.length];
    }
    return c;
}

// The mean over all blocks of smaller / larger, from the blocks where either
// side has something (all others are 0 against 0, which counts as 1).
std::optional<double> meanPerBlock(const QHash<qint64, std::pair<qint64, qint64>> &sparse, qint64 blockCount,
                                   double extraSum = 0, qint64 extraBlocks = 0)
{
    // No blocks, no mean.
    if (blockCount == 0)
        return std::nullopt;
    double sum = extraSum;
    for (const auto &v : sparse)
        sum += ratio(v.first, v.second);
    // Blocks not listed and not already in extraSum add 1 each, so the two groups must not
    // overlap. With 5 blocks and the pairs (2, 4) and (3, 3) the sum is 0.5 + 1 + 3 = 4.5, giving
    // 90%.
    sum += double(blockCount - qint64(sparse.size()) - extraBlocks);
    return sum * 100.0 / double(blockCount);
}

// The left-out counters are added to, not set, because compare gathers them over all frequency
// rows for a single note.
Row frequencyRow(const Side &a, const Side &b, const Planned &pa, const Planned &pb, const Blocks &blocks,
                 qint64 &leftOutFirst, qint64 &leftOutSecond, QStringList &notes)
{
    const Counts ca = countEvents(a.in, a.events.value(pa.id), blocks);
    const Counts cb = countEvents(b.in, b.events.value(pb.id), blocks);
    leftOutFirst += ca.leftOut;
    leftOutSecond += cb.leftOut;
    Row row;
    row.behavior = pa.name;
    row.method = Method::Frequency;
    row.first = ca.total;
    row.second = cb.total;
    // No events on either side is taken as full agreement and explained by a note.
    std::optional<double> total = 100.0;
    if (ca.total == 0 && cb.total == 0)
        notes << QCoreApplication::translate("Agreement", "%1: no occurrences.").arg(pa.name);
    else
        total = percent(std::min(ca.total, cb.total), std::max(ca.total, cb.total));
    // Joins the two sides by block; a block only one side has keeps 0 for the other.
    QHash<qint64, std::pair<qint64, qint64>> sparse;
    for (auto it = ca.perBlock.cbegin(); it != ca.perBlock.cend(); ++it)
        sparse[it.key()].first = it.value();
    for (auto it = cb.perBlock.cbegin(); it != cb.perBlock.cend(); ++it)
        sparse[it.key()].second = it.value();
    // Starts with the blocks empty on both sides, which agree. In the example above 3 + 1 of 5
    // blocks are equal, which is 80%.
    qint64 equal = blocks.count - qint64(sparse.size());
    for (const auto &v : sparse)
        if (v.first == v.second)
            ++equal;
    row.measures << percentMeasure(QStringLiteral("Total count"), total)
                 << percentMeasure(QStringLiteral("Mean per interval"), meanPerBlock(sparse, blocks.count),
                                   blocks.count)
                 << percentMeasure(QStringLiteral("Exact per interval"), percent(equal, blocks.count), blocks.count);
    return row;
}

// Every behaviour's durations in one pass over the events.
QHash<QString, Durations> durationsOf(const ObservationRecord &in, const Blocks &blocks)
{
    QHash<QString, Durations> out;
    results::pairDurationRuns(in, [&](const QString &id, Micros start, Micros stop) {
        Durations &d = out[id];
        // Each run is cut to whole seconds before adding, so two runs of 1.5 s make 2 s, not 3.
        const qint64 run = (stop - start) / 1000000;
        if (run > 0)
            d.total += run;
        // The total needs only the run's length, but its place in the session needs a start time.
        if (!in.startTime)
            return;
        // Cuts the run to the common time: seconds -3 to 70 with an end at 65 become [0, 65). A
        // run wholly outside ends up empty and is dropped.
        const qint64 from = std::max<qint64>(sessionSecond(start - *in.startTime), 0);
        const qint64 to = std::min<qint64>(sessionSecond(stop - *in.startTime), blocks.end);
        if (to > from)
            d.spans.emplace_back(from, to);
    });
    return out;
}

// Seconds of the behaviour in each block for both observers. Between two span
// ends the number of running spans of each side is constant, so the blocks
// wholly inside such a stretch are counted together and only the blocks at its
// ends are kept one by one: a run of hours stays cheap.
std::optional<double> meanDurationPerBlock(const Durations &a, const Durations &b, const Blocks &blocks, bool &allZero)
{
    allZero = true;
    if (blocks.count == 0)
        return std::nullopt;
    // A change in the number of running spans at one second: +1 where a span starts, -1 where it
    // ends.
    struct Edge {
        qint64 at;
        int first;
        int second;
    };
    std::vector<Edge> edges;
    edges.reserve(2 * (a.spans.size() + b.spans.size()));
    for (const auto &s : a.spans) {
        edges.push_back({s.first, 1, 0});
        edges.push_back({s.second, -1, 0});
    }
    for (const auto &s : b.spans) {
        edges.push_back({s.first, 0, 1});
        edges.push_back({s.second, 0, -1});
    }
    // The order of edges at the same second does not matter, since no time passes between them and
    // nothing is added.
    std::sort(edges.begin(), edges.end(), [](const Edge &x, const Edge &y) { return x.at < y.at; });
    QHash<qint64, std::pair<qint64, qint64>> sparse;
    double wholeSum = 0;
    qint64 wholeBlocks = 0;
    const qint64 len = blocks.length;
    qint64 running1 = 0, running2 = 0, from = 0;
    for (const Edge &e : edges) {
        if (e.at > from && (running1 > 0 || running2 > 0)) {
            // The end is exclusive, hence the -1: a stretch from 0 to 60 with blocks of 60 lies in
            // block 0 alone.
            const qint64 firstBlock = from / len, lastBlock = (e.at - 1) / len;
            auto add = [&](qint64 block, qint64 seconds) {
                auto &v = sparse[block];
                // Overlapping spans of one observer each add their seconds, so a block can hold
                // more than its length.
                v.first += running1 * seconds;
                v.second += running2 * seconds;
            };
            if (firstBlock == lastBlock) {
                add(firstBlock, e.at - from);
            } else {
                // For a stretch from 50 to 200 with blocks of 60, block 0 gets 10 s, block 3 gets
                // 20 s, and blocks 1 and 2 lie wholly inside.
                add(firstBlock, (firstBlock + 1) * len - from);
                add(lastBlock, e.at - lastBlock * len);
                const qint64 inside = lastBlock - firstBlock - 1;
                // No edge falls within these blocks, so they never appear in sparse as well and
                // meanPerBlock counts them once.
                wholeBlocks += inside;
                wholeSum += double(inside) * ratio(running1 * len, running2 * len);
            }
        }
        from = e.at;
        running1 += e.first;
        running2 += e.second;
    }
    // allZero tells the caller that neither observer has a second in the common time, which a mean
    // of 100 alone would not show.
    for (const auto &v : sparse)
        if (v.first != 0 || v.second != 0)
            allZero = false;
    if (wholeBlocks > 0)
        allZero = false;
    return meanPerBlock(sparse, blocks.count, wholeSum, wholeBlocks);
}

Row durationRow(const Side &a, const Side &b, const Planned &pa, const Planned &pb, const Blocks &blocks,
                QStringList &notes)
{
    const Durations da = a.durations.value(pa.id);
    const Durations db = b.durations.value(pb.id);
    Row row;
    row.behavior = pa.name;
    row.method = Method::Duration;
    row.first = da.total;
    row.second = db.total;
    // Set by the totals or by the blocks, so that the note appears once even when both are empty.
    bool noOccurrences = false;
    std::optional<double> total = 100.0;
    if (da.total == 0 && db.total == 0)
        noOccurrences = true;
    else
        total = percent(std::min(da.total, db.total), std::max(da.total, db.total));
    bool allZero = true;
    std::optional<double> mean = meanDurationPerBlock(da, db, blocks, allZero);
    // The totals may still be above zero here, when all runs lie outside the common time.
    if (mean && allZero) {
        mean = 100.0;
        noOccurrences = true;
    }
    if (noOccurrences)
        notes << QCoreApplication::translate("Agreement", "%1: no occurrences.").arg(pa.name);
    row.measures << percentMeasure(QStringLiteral("Total duration"), total)
                 << percentMeasure(QStringLiteral("Mean per interval"), mean, blocks.count);
    return row;
}

// Only the first number carries the unit: "2 intervals of the first observation, 3 of the second".
QString leftOutIntervals(const QString &subject, qint64 n, qint64 m)
{
    return QCoreApplication::translate(
               "Agreement", "Left out (%1): %2 of the first observation, %3 of the second (not observed by both).")
        .arg(subject, plural(n, "interval"), QString::number(m));
}

} // namespace

// --- Comparing ---------------------------------------------------------------------------

std::optional<QString> refusalOf(const ObservationRecord &first, const ObservationRecord &second)
{
    // With different lengths the same interval index would mean different times.
    if (first.intervalSeconds != second.intervalSeconds)
        return QCoreApplication::translate("Agreement",
                                           "The two observations use different interval lengths (%1 and %2).")
            .arg(intervalLengthText(first.intervalSeconds), intervalLengthText(second.intervalSeconds));
    // With a composite peer the target has only every second interval, so the indices would not
    // line up either.
    if (first.useComposite != second.useComposite)
        return QCoreApplication::translate("Agreement",
                                           "The composite peer is on in one observation and off in the other.");
    return std::nullopt;
}

Report compare(const ObservationRecord &a, const ObservationRecord &b)
{
    Report report;
    // A refused report carries the reason and no rows.
    if (const auto why = refusalOf(a, b)) {
        report.refusal = *why;
        return report;
    }

    const QList<Planned> first = plannedBehaviors(a);
    const QList<Planned> second = plannedBehaviors(b);
    const matching::Pairing pairing = matching::pair(first, second);
    // For each behaviour of the first plan, its position in the second, or a negative number when
    // it has none.
    const QList<qsizetype> &partner = pairing.partner;
    QStringList differentMethods, onlyFirst, onlySecond, noMethod;
    for (const auto &[i, j] : pairing.differentMethods)
        differentMethods << QStringLiteral("%1 (%2 / %3)")
                                .arg(first[i].name, results::prettyMethodShort(first[i].method),
                                     results::prettyMethodShort(second[j].method));
    for (const qsizetype i : pairing.onlyFirst)
        onlyFirst << first[i].name;
    for (const qsizetype j : pairing.onlySecond)
        onlySecond << second[j].name;
    // Looks through both plans but names each behaviour once.
    for (const QList<Planned> *list : {&first, &second})
        for (const Planned &p : *list)
            if (p.method == Method::Unknown && !noMethod.contains(p.name))
                noMethod << p.name;

    // The shorter count limits the comparison, for each subject on its own.
    const qint64 targetN = std::min(countedIntervals(a, false), countedIntervals(b, false));
    const qint64 compositeN = a.useComposite ? std::min(countedIntervals(a, true), countedIntervals(b, true)) : 0;
    // Needed before the sides are built, as durationsOf cuts its spans at the common end.
    const Blocks blocks = commonBlocks(a, b);
    const Side sideA{a, indexEvents(a), durationsOf(a, blocks)};
    const Side sideB{b, indexEvents(b), durationsOf(b, blocks)};
    qint64 leftOutFirst = 0, leftOutSecond = 0;
    QStringList occurrenceNotes;
    // Rows follow the order of the first plan and carry its names.
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (partner[i] < 0)
            continue;
        const Planned &pa = first[i];
        const Planned &pb = second[partner[i]];
        if (isIntervalMethod(pa.method)) {
            report.intervalRows << intervalRow(sideA, sideB, pa, pb, false, targetN, report.intervalNotes);
            if (a.useComposite)
                report.intervalRows << intervalRow(sideA, sideB, pa, pb, true, compositeN, report.intervalNotes);
        } else if (pa.method == Method::Frequency) {
            report.frequencyRows << frequencyRow(sideA, sideB, pa, pb, blocks, leftOutFirst, leftOutSecond,
                                                 report.frequencyNotes);
        } else {
            report.durationRows << durationRow(sideA, sideB, pa, pb, blocks, report.durationNotes);
        }
    }

    if (!report.intervalRows.isEmpty()) {
        QStringList leftOut;
        // Planned intervals that were not compared: 20 planned with 18 in common leaves out 2.
        const qint64 n1 = a.numIntervals - targetN, m1 = b.numIntervals - targetN;
        if (n1 > 0 || m1 > 0)
            leftOut << leftOutIntervals(kTargetName, n1, m1);
        if (a.useComposite) {
            const qint64 n2 = a.numIntervals - compositeN, m2 = b.numIntervals - compositeN;
            if (n2 > 0 || m2 > 0)
                leftOut << leftOutIntervals(kCompositePeerName, n2, m2);
        }
        // What was left out is told before the notes on single behaviours.
        report.intervalNotes = leftOut + report.intervalNotes;
    }
    // One note for all frequency rows together, again ahead of the others.
    if (leftOutFirst > 0 || leftOutSecond > 0)
        report.frequencyNotes.prepend(
            QCoreApplication::translate(
                "Agreement",
                "Left out: %1 of the first observation, %2 of the second (outside the time both observed).")
                .arg(plural(leftOutFirst, "event"), QString::number(leftOutSecond)));

    if (!onlyFirst.isEmpty())
        report.matchingNotes << QCoreApplication::translate("Agreement", "Only in the first observation: ") +
                                    onlyFirst.join(QStringLiteral(", "));
    if (!onlySecond.isEmpty())
        report.matchingNotes << QCoreApplication::translate("Agreement", "Only in the second observation: ") +
                                    onlySecond.join(QStringLiteral(", "));
    if (!differentMethods.isEmpty())
        report.matchingNotes << QCoreApplication::translate("Agreement", "Recorded with different methods: ") +
                                    differentMethods.join(QStringLiteral(", "));
    if (!noMethod.isEmpty())
        report.matchingNotes << QCoreApplication::translate("Agreement", "Not compared (no method): ") +
                                    noMethod.join(QStringLiteral(", "));
    return report;
}

// Stops at the first marked measure; a report without rows has none.
bool Report::anyMarked() const
{
    for (const QList<Row> *rows : {&intervalRows, &frequencyRows, &durationRows})
        for (const Row &r : *rows)
            for (const Measure &m : r.measures)
                if (m.marked())
                    return true;
    return false;
}

} // namespace fennick::agreement
