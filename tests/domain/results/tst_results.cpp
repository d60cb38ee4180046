/*
 * Checks the path from a raw session summary to the finished reports: ResultsInput::fromSummary
 * reads the map, the compute functions turn its events into frequency, duration and interval
 * blocks, and Results::compute joins these with a narrative that buildFullTxt and buildRtf print.
 * The helpers ev() and summary() build small sessions, so a test states only what differs from the
 * defaults. Much of the table data is deliberately odd, because summaries may have missing keys,
 * wrong kinds, huge numbers or stray marks, and the tests fix what is dropped and what takes a
 * default.
 */
#include "domain/results/reports.h"

#include <QtTest>

using namespace fennick;
using namespace fennick::results;

namespace {
// The id doubles as the label, so a test that sets no behaviorNames finds the id itself as the
// name in its rows, as in "d=1" or "- s1: Target".
QVariantMap ev(const QString &id, const QString &mode, const QString &action, const QString &subject = "target",
               QVariant index = 0, const QString &ts = "2025-03-03T10:00:00.000")
{
    return {{"behaviorId", id},   {"behaviorLabel", id},    {"mode", mode},   {"action", action},
            {"subject", subject}, {"intervalIndex", index}, {"timestamp", ts}};
}

QVariantMap summary(const QVariantList &events, const QVariantMap &extra = {})
{
    // The defaults make sums easy: 300 seconds are 5 minutes, so one count is 0.20 a minute, and
    // one mark in 10 intervals is 10 %.
    QVariantMap s{{"behaviorEvents", events},
                  {"elapsedSeconds", 300},
                  {"numIntervals", 10},
                  {"intervalSeconds", 10},
                  {"useCompositePeer", false}};
    // Inserting replaces a key that is already there, so extra can override a default as well as
    // add to the summary.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

QString local(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    // The text carries no zone or offset, so it states a local clock time and the tests can expect
    // the same hour they passed in.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toString("yyyy-MM-ddTHH:mm:ss.zzz");
}
} // namespace

class ResultsTest : public QObject {
    Q_OBJECT
private slots:
    void fixedPointRoundsTheExactValueHalfUp_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // 6.25 and 0.125 are exact in binary, so they are true ties. Rounding half to even would
        // give 6.2 and 0.12 instead.
        QTest::newRow("6.25 tie goes up") << 6.25 << 1 << "6.3";
        QTest::newRow("0.125 tie goes up") << 0.125 << 2 << "0.13";
        // The double nearest 2.675 is slightly smaller than that and the one nearest 99.95
        // slightly larger, so the stored value decides: 2.67 and 100.0. Multiplying by a power of
        // ten first could create a false tie.
        QTest::newRow("2.675 is below the tie in binary") << 2.675 << 2 << "2.67";
        QTest::newRow("99.95 is above the tie in binary") << 99.95 << 1 << "100.0";
        QTest::newRow("30") << 30.0 << 1 << "30.0";
        QTest::newRow("one third") << 100.0 / 3 << 1 << "33.3";
        QTest::newRow("two thirds") << 200.0 / 3 << 1 << "66.7";
        QTest::newRow("1.2") << 1.2 << 2 << "1.20";
        // One count in seven seconds, as a rate per minute: 1 / (7 / 60) is 60 / 7, or 8.571...
        QTest::newRow("8.57") << 60.0 / 7 << 2 << "8.57";
        // The rate of one count when the session time is zero; frequencyBlock() meets the same
        // value through the whole computation.
        QTest::newRow("ten million") << 1 / 1e-7 << 2 << "10000000.00";
        QTest::newRow("zero") << 0.0 << 1 << "0.0";
        // The last digit rounds up and the carry runs on into a new leading digit, so the text
        // grows from one whole digit to two.
        QTest::newRow("carry through nines") << 9.999 << 2 << "10.00";
        // A value that rounds to zero loses its minus sign, so no report can show "-0.0".
        QTest::newRow("negative rounding to zero") << -0.04 << 1 << "0.0";
        QTest::newRow("negative zero") << -0.0 << 1 << "0.0";
    }
    void fixedPointRoundsTheExactValueHalfUp()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(formatFixed(value, decimals), text);
    }

    void rateOfNonFiniteIsZero()
    {
        // A rate that is not a number or is infinite prints as 0.00. Zero session time does not
        // come this way: it gives a large but finite rate.
        QCOMPARE(rateText(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("0.00"));
        QCOMPARE(rateText(std::numeric_limits<double>::infinity()), QStringLiteral("0.00"));
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QString>("timestamp");
        QTest::addColumn<QString>("text");
        // The hour and day have no leading zero but the minutes keep theirs: 14:05 becomes 2:05
        // PM.
        QTest::newRow("afternoon") << local(2025, 3, 3, 14, 5) << "March 3, 2025: 2:05 PM";
        // Hour 0 has to become 12 AM and hour 12 has to stay 12 PM; taking the hour modulo 12
        // alone would print 0 for both.
        QTest::newRow("half past midnight") << local(2025, 3, 3, 0, 30) << "March 3, 2025: 12:30 AM";
        QTest::newRow("noon") << local(2025, 12, 31, 12, 0) << "December 31, 2025: 12:00 PM";
        QTest::newRow("23:59") << local(2025, 1, 9, 23, 59) << "January 9, 2025: 11:59 PM";
        QTest::newRow("12:07") << local(2025, 1, 9, 12, 7) << "January 9, 2025: 12:07 PM";
    }
    void dateTimeText()
    {
        QFETCH(QString, timestamp);
        QFETCH(QString, text);
        // The result of parseTimestamp is dereferenced unchecked, so the rows must hold only
        // timestamps that parse, as those from local() do.
        QCOMPARE(fmtDateTime(*parseTimestamp(timestamp)), text);
    }

    void frequencyBlock()
    {
        // Of b's three counts the composite one is left out, which gives 2. The mode must match
        // exactly here: "Frequency" with a capital gives c no row, although methodOf() reads the
        // same word loosely.
        const QVariantList events{ev("b", "frequency", "count"), ev("a", "frequency", "count"),
                                  ev("b", "frequency", "count"), ev("b", "frequency", "count", "composite"),
                                  ev("c", "Frequency", "count"), ev("a", "frequency", "tap")};
        const auto in =
            ResultsInput::fromSummary(summary(events, {{"behaviorNames", QVariantMap{{"a", "beta"}, {"b", "Alpha"}}}}));
        const FrequencyBlock f = computeFrequency(in);
        QCOMPARE(f.rows.size(), 2);
        // Rows are ordered by name, not by id or by first event: b is called Alpha and comes
        // before a, which is called beta.
        QCOMPARE(f.rows[0].name, QStringLiteral("Alpha"));
        QCOMPARE(f.rows[0].count, 2);
        // Two counts in 300 seconds: 2 / 5 minutes = 0.4.
        QCOMPARE(f.rows[0].perMinute, 0.4);
        QCOMPARE(f.rows[1].id, QStringLiteral("a"));

        // Seven seconds, one count: not rounded in the block.
        auto shortIn = ResultsInput::fromSummary(summary({ev("x", "frequency", "count")}, {{"elapsedSeconds", 7}}));
        // QCOMPARE allows doubles only a tiny relative difference, so a rate already cut to 8.57
        // would fail against 8.5714...
        QCOMPARE(computeFrequency(shortIn).rows[0].perMinute, 1 / (7 / 60.0));
        // No session time: a tiny minute count instead of a division by zero.
        auto zero = ResultsInput::fromSummary(summary({ev("x", "frequency", "count")}, {{"elapsedSeconds", 0}}));
        QCOMPARE(rateText(computeFrequency(zero).rows[0].perMinute), QStringLiteral("10000000.00"));
    }

    void stableCaseInsensitiveOrder_data()
    {
        QTest::addColumn<QStringList>("met");
        QTest::addColumn<QStringList>("sorted");
        // Alpha and alpha are equal when case is ignored, so they keep the order in which they
        // were met. In the second row alpha came first and must stay first, which a sort that
        // minds capitals would get wrong.
        QTest::newRow("beta Alpha alpha")
            << QStringList{"beta", "Alpha", "alpha"} << QStringList{"Alpha", "alpha", "beta"};
        QTest::newRow("alpha Alpha beta")
            << QStringList{"alpha", "Alpha", "beta"} << QStringList{"alpha", "Alpha", "beta"};
    }
    void stableCaseInsensitiveOrder()
    {
        QFETCH(QStringList, met);
        QFETCH(QStringList, sorted);
        QVariantList events;
        QVariantMap names;
        for (int i = 0; i < met.size(); ++i) {
            const QString id = QStringLiteral("id%1").arg(i);
            // Each name gets a count and an interval mark, so a single summary feeds both blocks
            // and one list of expected names serves for both.
            events << ev(id, "frequency", "count") << ev(id, "whole", "tap", "target", i);
            names.insert(id, met[i]);
        }
        const auto in = ResultsInput::fromSummary(summary(events, {{"behaviorNames", names}}));
        QStringList freqNames, intervalNames;
        for (const auto &r : computeFrequency(in).rows)
            freqNames << r.name;
        for (const auto &r : computeIntervals(in).rows)
            intervalNames << r.name;
        QCOMPARE(freqNames, sorted);
        QCOMPARE(intervalNames, sorted);
    }

    void durationRuns_data()
    {
        QTest::addColumn<QVariantList>("events");
        QTest::addColumn<QStringList>("rows"); // name=seconds
        // The two times are 1.2 seconds apart but lie in clock seconds 0 and 2. Cutting each to
        // whole seconds before subtracting would give 2; the expected 1 needs the difference
        // first.
        const QString t0 = "2025-03-03T10:00:00.900", t1 = "2025-03-03T10:00:02.100";
        QTest::newRow("1.2 s truncates to 1")
            << QVariantList{ev("d", "duration", "start", "target", 0, t0), ev("d", "duration", "stop", "target", 0, t1)}
            << QStringList{"d=1"};
        // Each run is cut to whole seconds before adding: 1 + 1 + 1 = 3. Cutting only the sum of
        // 5.7 would give 5.
        QTest::newRow("three runs of 1.9 s give 3")
            << QVariantList{ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:00.000"),
                            ev("d", "duration", "stop", "target", 0, "2025-03-03T10:00:01.900"),
                            ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:02.000"),
                            ev("d", "duration", "stop", "target", 0, "2025-03-03T10:00:03.900"),
                            ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:04.000"),
                            ev("d", "duration", "stop", "target", 0, "2025-03-03T10:00:05.900")}
            << QStringList{"d=3"};
        // The run would last -1.2 seconds. It counts as 0 but still makes a row, unlike a stop
        // without a start.
        QTest::newRow("stop before start in time makes a 0 row")
            << QVariantList{ev("d", "duration", "start", "target", 0, t1), ev("d", "duration", "stop", "target", 0, t0)}
            << QStringList{"d=0"};
        // The stop at 10 seconds pairs with the start at 0, not the one at 5, so the result is 10.
        // The later start stays open and adds nothing.
        QTest::newRow("stop closes the oldest start")
            << QVariantList{ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:00.000"),
                            ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:05.000"),
                            ev("d", "duration", "stop", "target", 0, "2025-03-03T10:00:10.000")}
            << QStringList{"d=10"};
        QTest::newRow("stop without start is ignored")
            << QVariantList{ev("d", "duration", "stop", "target", 0, t1)} << QStringList{};
        QTest::newRow("open start adds nothing")
            << QVariantList{ev("d", "duration", "start", "target", 0, t0)} << QStringList{};
        // With its start dropped, the stop has nothing to close, so no row appears.
        QTest::newRow("unparsable timestamp drops the event")
            << QVariantList{ev("d", "duration", "start", "target", 0, "soon"),
                            ev("d", "duration", "stop", "target", 0, t1)}
            << QStringList{};
        // The run lasts 1.999999 seconds and is cut to 1. Keeping only milliseconds would move the
        // start to 0.000 and give 2, so the finer digits must survive parsing.
        QTest::newRow("microsecond timestamps")
            << QVariantList{ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:00.000001"),
                            ev("d", "duration", "stop", "target", 0, "2025-03-03T10:00:02.000000")}
            << QStringList{"d=1"};
    }
    void durationRuns()
    {
        QFETCH(QVariantList, events);
        QFETCH(QStringList, rows);
        QStringList got;
        // No names are set, so r.name falls back to the "d" that ev() put into the event.
        for (const auto &r : computeDuration(ResultsInput::fromSummary(summary(events))).rows)
            got << QStringLiteral("%1=%2").arg(r.name).arg(r.totalSeconds);
        QCOMPARE(got, rows);
    }

    void intervalBlock()
    {
        // For b's target only the intervals 0, 2 and 6 count: the second tap on 2 adds nothing,
        // and the index -1, the missing index and the subject "peer" are dropped. That leaves
        // 3/10, with 1/10 for the composite.
        const QVariantList events{
            ev("b", "partial", "tap", "target", 0),         ev("b", "partial", "tap", "target", 2),
            ev("b", "partial", "tap", "target", 2),         ev("b", "partial", "tap", "target", 6),
            ev("b", "partial", "tap", "composite", 3),      ev("c", "momentary", "tap", "composite", 1),
            ev("b", "partial", "tap", "target", -1),        ev("b", "partial", "tap", "peer", 4),
            ev("b", "partial", "tap", "target", QVariant())};
        auto in = ResultsInput::fromSummary(summary(events, {{"useCompositePeer", true}}));
        IntervalBlock block = computeIntervals(in);
        // numIntervals is the number for each subject, not a total to share: with the composite
        // peer both get 10, and the session has 20 in all.
        QCOMPARE(block.targetIntervalCount, 10);
        QCOMPARE(block.compositeIntervalCount, 10);
        QCOMPARE(block.rows.size(), 2);
        QCOMPARE(block.rows[0].targetText, QStringLiteral("3/10"));
        QCOMPARE(block.rows[0].targetPct, 30.0);
        QCOMPARE(block.rows[0].compositeText, QStringLiteral("1/10"));
        // A behaviour marked only for the composite still gets a row, with a target share of 0/10.
        QCOMPARE(block.rows[1].targetText, QStringLiteral("0/10")); // composite only
        QCOMPARE(block.rows[1].compositePct, 10.0);

        in = ResultsInput::fromSummary(summary(events, {{"numIntervals", 0}}));
        block = computeIntervals(in);
        // With no planned intervals there is nothing to divide by: the text turns into a dash and
        // the percentage stays 0.0.
        for (const auto &r : block.rows) {
            QCOMPARE(r.targetText, QStringLiteral("—"));
            QCOMPARE(r.compositeText, QStringLiteral("—"));
            QCOMPARE(r.targetPct, 0.0);
        }
    }

    // No share can pass 100 %: marks at or past the planned total are dropped.
    void marksBeyondThePlan_data()
    {
        QTest::addColumn<bool>("composite");
        QTest::addColumn<QVariantList>("indexes");
        QTest::addColumn<QString>("targetText");
        QTest::addColumn<QString>("compositeText");
        // numIntervals 4: T = 4, or 8 with the composite peer.
        QTest::newRow("last planned kept") << false << QVariantList{0, 1, 2, 3} << "4/4"
                                           << "—";
        // Index 4 is the fifth interval of a plan of four. Keeping it would give 5/4 or 125.0 %,
        // the two texts the test looks for below.
        QTest::newRow("index T dropped") << false << QVariantList{0, 1, 2, 3, 4} << "4/4"
                                         << "—";
        QTest::newRow("far past dropped") << false << QVariantList{3, 99} << "1/4"
                                          << "—";
        // Both subjects share one run of indexes, so with a composite peer the plan ends at 7, not
        // 3. Index 6 counts for the target and 7 for the composite.
        QTest::newRow("composite, last planned kept") << true << QVariantList{6, 7} << "1/4"
                                                      << "1/4";
        // Index 7 is the last one planned. 8 would be the target's and 9 the composite's, but both
        // lie past the plan, which leaves 0/4 and 1/4.
        QTest::newRow("composite, index T dropped") << true << QVariantList{7, 8, 9} << "0/4"
                                                    << "1/4";
    }
    void marksBeyondThePlan()
    {
        QFETCH(bool, composite);
        QFETCH(QVariantList, indexes);
        QFETCH(QString, targetText);
        QFETCH(QString, compositeText);
        QVariantList events;
        // With a composite peer odd indexes belong to it and even ones to the target; without one
        // all marks go to the target.
        for (const QVariant &i : indexes)
            events << ev("m", "momentary", "tap", composite && i.toInt() % 2 ? "composite" : "target", i);
        const Results r = Results::compute(summary(events, {{"numIntervals", 4}, {"useCompositePeer", composite}}));
        QCOMPARE(r.intervals.rows.size(), 1);
        QCOMPARE(r.intervals.rows[0].targetText, targetText);
        QCOMPARE(r.intervals.rows[0].compositeText, compositeText);
        QVERIFY(r.intervals.rows[0].targetPct <= 100.0);
        QVERIFY(!r.narrative.contains("125.0"));
        QVERIFY(!buildFullTxt(r).contains("5/4"));
    }

    // Whole numbers outside 0 .. 2^31 - 1 count as missing and take their defaults.
    void wholeNumbersOutOfRange_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("negative") << QVariant(-65) << false;
        QTest::newRow("2^31 - 1") << QVariant(qint64(2147483647)) << true;
        QTest::newRow("2^31") << QVariant(qint64(2147483648LL)) << false;
        // Cut to 32 bits, 2^32 becomes 0 and would look like a proper value, so the range has to
        // be checked before any narrowing.
        QTest::newRow("2^32") << QVariant(qint64(4294967296LL)) << false;
        QTest::newRow("unsigned 2^32") << QVariant(quint64(4294967296ULL)) << false;
        // Converting a double this large to an integer type is undefined in C++, so it must be
        // compared with the limits while still a double.
        QTest::newRow("1e300") << QVariant(1e300) << false;
        QTest::newRow("-1e300") << QVariant(-1e300) << false;
        QTest::newRow("double 2^31") << QVariant(2147483648.0) << false;
    }
    void wholeNumbersOutOfRange()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, inRange);
        // The fallback differs by key: 10 for intervalSeconds, but 0 for numIntervals and for the
        // session time.
        const int v = inRange ? 2147483647 : 0;
        Results r = Results::compute({{"numIntervals", value}, {"intervalSeconds", value}, {"elapsedSeconds", value}});
        QCOMPARE(r.input.numIntervals, inRange ? v : 0);
        QCOMPARE(r.input.intervalSeconds, inRange ? v : 10);
        QCOMPARE(r.input.sessionSeconds, qint64(inRange ? v : 0));
        const QString txt = buildFullTxt(r);
        // 2147483647 seconds are 35791394 minutes and 7 seconds; minutes keep growing and never
        // turn into hours.
        QVERIFY2(txt.contains(inRange ? "Session time: 35791394:07" : "Session time: 00:00"), qPrintable(txt));
        // A negative time split into minutes and seconds would leave a minus after the colon: -65
        // % 60 is -5 in C++.
        QVERIFY(!txt.contains(":-"));
        // numIntervals out of range falls back to targetIntervals.
        r = Results::compute({{"numIntervals", value}, {"targetIntervals", 5}});
        QCOMPARE(r.input.numIntervals, inRange ? v : 5);
        // An event index out of range is dropped like a missing one.
        r = Results::compute(summary({ev("p", "partial", "tap", "target", value)}, {{"numIntervals", 0}}));
        // With numIntervals 0 there is no planned total to compare with, so a mark at 2147483647
        // still makes a row; only an index outside the number range is dropped.
        QCOMPARE(r.intervals.rows.size(), inRange ? 1 : 0);
    }

    void missingKeysAndWrongKinds()
    {
        // Nothing at all.
        Results r = Results::compute({});
        QVERIFY(r.freq.rows.isEmpty() && r.dur.rows.isEmpty() && r.intervals.rows.isEmpty());
        // An interval length of 0 would make no sense in a report, so a missing one becomes 10
        // seconds, while missing counts become 0.
        QCOMPARE(r.input.intervalSeconds, 10);
        QVERIFY(r.narrative.contains("conducted on (—) for (the student)"));
        // numIntervals missing: targetIntervals stands in.
        r = Results::compute({{"targetIntervals", 12}});
        QCOMPARE(r.input.numIntervals, 12);
        QCOMPARE(r.intervals.targetIntervalCount, 12);
        // Values of the wrong kind count as missing.
        r = Results::compute({{"behaviorEvents", "not a list"},
                              {"behaviorNames", QVariantList{1, 2}},
                              {"intervalSeconds", "ten"},
                              {"useCompositePeer", "yes"},
                              {"elapsedSeconds", QVariantMap()},
                              {"startedAt", 42},
                              {"studentInitials", QVariantList()}});
        QCOMPARE(r.input.intervalSeconds, 10);
        // Qt would turn the text "yes" into true, so this holds only if the kind of the value is
        // checked before it is converted.
        QVERIFY(!r.input.useComposite);
        QCOMPARE(r.input.sessionSeconds, 0);
        QVERIFY(!r.input.startTime);
        QVERIFY(r.narrative.contains("for (the student)"));
        // The writers must cope with a summary in which no key was usable, and still give a
        // document.
        QVERIFY(!buildRtf(buildFullTxt(r)).isEmpty());
        // Events that are not maps are skipped.
        r = Results::compute(summary({42, "x", ev("a", "frequency", "count")}));
        // The number and the text in the list are passed over without ending the reading, so the
        // count after them is still found.
        QCOMPARE(r.freq.rows.size(), 1);
    }

    void studentTextFallbacks_data()
    {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("student");
        QTest::newRow("initials") << QVariantMap{{"studentInitials", "J.D."}, {"studentName", "Jo Doe"}} << "J.D.";
        QTest::newRow("name when initials null")
            << QVariantMap{{"studentInitials", QVariant()}, {"studentName", "Jo Doe"}} << "Jo Doe";
        // Only null or missing initials let the name step in. Empty initials count as given, so
        // the name is not used, and the empty text is then shown as "the student".
        QTest::newRow("empty initials beats name")
            << QVariantMap{{"studentInitials", ""}, {"studentName", "Jo"}} << "the student";
        QTest::newRow("neither") << QVariantMap{} << "the student";
        QTest::newRow("not trimmed") << QVariantMap{{"studentInitials", " J "}} << " J ";
    }
    void studentTextFallbacks()
    {
        QFETCH(QVariantMap, args);
        QFETCH(QString, student);
        QCOMPARE(studentShort(ResultsInput::fromSummary(args)), student);
    }

    // The plan's entry first (read loosely), else the first event of the
    // behaviour whose method text is not blank, even one that names no method.
    void methodInference_data()
    {
        QTest::addColumn<QVariantList>("events");
        QTest::addColumn<QVariant>("planned");
        QTest::addColumn<QString>("named");
        // The plan's text is trimmed and read without regard to case. A key outside the known
        // short ones, such as "whole_interval" below, gets the general wording "Observation
        // method" and not a guess.
        QTest::newRow("plan, spaced capitals") << QVariantList{} << QVariant(" WHOLE ") << "Whole interval";
        QTest::newRow("plan over events")
            << QVariantList{ev("b", "frequency", "count")} << QVariant("momentary") << "Momentary time sampling";
        QTest::newRow("plan's long key") << QVariantList{} << QVariant("whole_interval") << "Observation method";
        // A plan entry of spaces counts as no entry, so the events are read: the first has a blank
        // mode and is skipped, the second names the method after trimming.
        QTest::newRow("blank plan, events read") << QVariantList{ev("b", "", "count"), ev("b", " Frequency ", "count")}
                                                 << QVariant("  ") << "Frequency counting";
        // The search stops at the first text that is not blank, known or not, so the later
        // "partial" is never reached.
        QTest::newRow("first unknown text ends the search")
            << QVariantList{ev("b", "bogus", "tap"), ev("b", "partial", "tap")} << QVariant() << "Observation method";
        QTest::newRow("another behaviour's event")
            << QVariantList{ev("x", "duration", "start")} << QVariant() << "Observation method";
    }
    void methodInference()
    {
        QFETCH(QVariantList, events);
        QFETCH(QVariant, planned);
        QFETCH(QString, named);
        QVariantMap extra;
        // A row without a plan leaves the key out of the summary altogether; it does not add an
        // entry with a null value.
        if (planned.isValid())
            extra.insert("studentModeByBehaviorId", QVariantMap{{"b", planned}});
        const auto in = ResultsInput::fromSummary(summary(events, extra));
        QCOMPARE(prettyMethodShort(in.methodOf("b")), named);
    }

    void teacherPeerSentence_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << "_Teacher/Peer Data_\nA occurred 1 times (0.20/minute).";
        // A comma stands before "and" even with only two items, so one joining rule serves for two
        // and for three.
        QTest::newRow("two, serial comma")
            << 2 << "_Teacher/Peer Data_\nA occurred 1 times (0.20/minute), and B occurred 1 times (0.20/minute).";
        QTest::newRow("three") << 3
                               << "_Teacher/Peer Data_\nA occurred 1 times (0.20/minute), B occurred 1 times "
                                  "(0.20/minute), and C occurred 1 times (0.20/minute).";
    }
    void teacherPeerSentence()
    {
        QFETCH(int, rows);
        QFETCH(QString, expected);
        QVariantList events;
        QVariantMap names, actors;
        for (int i = 0; i < rows; ++i) {
            // Gives the ids a, b and c. Their capitals become the names, so the order by name is
            // also the order of creation.
            const QString id = QString(QChar('a' + i));
            events << ev(id, "frequency", "count");
            names.insert(id, id.toUpper());
            actors.insert(id, "teacher_peer");
        }
        const Results r = Results::compute(summary(events, {{"behaviorNames", names}, {"behaviorActors", actors}}));
        const QStringList paragraphs = r.narrative.split("\n\n");
        if (expected.isEmpty()) {
            // Without teacher or peer data the narrative has five paragraphs; with it a sixth is
            // put in at index 4, between the results and the closing interpretation.
            QCOMPARE(paragraphs.size(), 5);
        } else {
            QCOMPARE(paragraphs.size(), 6);
            QCOMPARE(paragraphs.at(4), expected);
        }
    }

    void durationOnlyResultsParagraph()
    {
        const Results r =
            Results::compute(summary({ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:00.000"),
                                      ev("d", "duration", "stop", "target", 0, "2025-03-03T10:02:05.000")},
                                     {{"studentInitials", "J.D."}, {"behaviorNames", QVariantMap{{"d", "Off task"}}}}));
        // The results are the fourth paragraph. Kinds of data that are missing get a sentence of
        // their own, and the parts are joined by single line breaks, so splitting on a blank line
        // keeps them together. 10:00:00 to 10:02:05 is 125 seconds, or 02:05.
        QCOMPARE(r.narrative.split("\n\n").at(3),
                 QStringLiteral("Observation Results:\nNo interval behaviors were recorded.\nNo student frequency "
                                "behaviors were recorded.\nFor J.D., duration was recorded for Off task. Total "
                                "duration was 02:05 over the session."));
    }

    // One whole session, checked against texts written out by hand.
    void wholeReportEndToEnd()
    {
        const QString start = local(2025, 3, 3, 14, 5, 0);
        // The expected numbers follow from these events: three target marks and one composite mark
        // of 10 each, six hand raises and one praise in 5 minutes, and a run of 125.5 seconds cut
        // to 02:05. The definitions cover braces and a backslash for RTF, an empty text and one of
        // spaces only.
        const QVariantMap s{
            {"studentInitials", "J.D."},
            {"studentName", QVariant()},
            {"numIntervals", 10},
            {"intervalSeconds", 10},
            {"useCompositePeer", true},
            {"elapsedSeconds", 300},
            {"startedAt", start},
            {"studentModeByBehaviorId", QVariantMap{{"s1", "partial"}, {"s2", "frequency"}, {"s3", "duration"}}},
            {"behaviorNames",
             QVariantMap{{"s1", "Out of seat"}, {"s2", "Hand raising"}, {"s3", "Off task"}, {"t1", "Teacher Praise"}}},
            {"behaviorActors",
             QVariantMap{{"s1", "student"}, {"s2", "student"}, {"s3", "student"}, {"t1", "teacher_peer"}}},
            {"behaviorDefinitions",
             QVariantMap{{"s1", "Leaves {seat}"}, {"s2", ""}, {"s3", "  "}, {"t1", "Says C:\\good"}}},
            {"behaviorEvents",
             QVariantList{
                 ev("s1", "partial", "tap", "target", 0), ev("s1", "partial", "tap", "target", 2),
                 ev("s1", "partial", "tap", "target", 6), ev("s1", "partial", "tap", "composite", 3),
                 ev("s2", "frequency", "count"), ev("s2", "frequency", "count"), ev("s2", "frequency", "count"),
                 ev("s2", "frequency", "count"), ev("s2", "frequency", "count"), ev("s2", "frequency", "count"),
                 ev("t1", "frequency", "count"), ev("s3", "duration", "start", "target", 0, "2025-03-03T14:05:10.000"),
                 ev("s3", "duration", "stop", "target", 0, "2025-03-03T14:07:15.500")}},
        };
        const Results r = Results::compute(s);
        // Behaviours are listed by name, so Hand raising comes before Out of seat despite its
        // later id. Empty and blank definitions both leave nothing after the colon. Teacher Praise
        // is kept out of the student's list and results and told in paragraphs of its own.
        const QString narrative =
            "Behavior Observation Narrative\n"
            "A structured behavioral observation was conducted on (March 3, 2025: 2:05 PM) for (J.D.) for a total "
            "duration of 05:00. All Interval observations alternated between (J.D.) and a composite peer to provide "
            "comparative context.\n\n"
            "Data were collected for the following behaviors:\n"
            "- Hand raising [Frequency counting]:\n"
            "- Off task [Duration recording]:\n"
            "- Out of seat [Partial interval]: Leaves {seat}\n\n"
            "Teacher/Peer Behavior\n"
            "During the observation additional frequency data were collected on Teacher/Peer behavior. These "
            "behaviors included:\n"
            "- Teacher Praise: Says C:\\good\n\n"
            "Observation Results:\n"
            "During the observation Out of seat [Partial interval] occurred 3/10 (30.0%) of observed intervals for "
            "J.D. and 1/10 (10.0%) for the Composite Peer.\n"
            "For J.D. only frequency data were recorded for Hand raising. Results indicated that the behavior "
            "occurred 6 times during the (05:00) for a rate of 1.20/minute.\n"
            "For J.D., duration was recorded for Off task. Total duration was 02:05 over the session.\n\n"
            "_Teacher/Peer Data_\n"
            "Teacher Praise occurred 1 times (0.20/minute).\n\n"
            "Overall Interpretation\n"
            "These findings indicate the student\u2019s behavioral patterns within the observed context. These data "
            "can be used to inform hypothesis development for a Functional Behavioral Assessment (FBA), intervention "
            "planning, and monitoring of progress over time.";
        QCOMPARE(r.narrative, narrative);

        // The plain report keeps one frequency list for student and teacher behaviours alike,
        // unlike the narrative, which parts them. The narrative is added unchanged, with a single
        // line break at the end.
        const QString txt = QStringLiteral("Corvanta — Results\n"
                                           "--------------------------------\n"
                                           "Session start: March 3, 2025: 2:05 PM\n"
                                           "Session time: 05:00\n"
                                           "Interval length: 10s\n"
                                           "Target intervals: 10\n"
                                           "Composite peer: Included\n"
                                           "\n"
                                           "Interval Behaviors\n"
                                           "- Out of seat: Target 3/10 (30.0%), Composite 1/10 (10.0%)\n"
                                           "\n"
                                           "Frequency\n"
                                           "- Hand raising: 6 (1.20/min)\n"
                                           "- Teacher Praise: 1 (0.20/min)\n"
                                           "\n"
                                           "Duration\n"
                                           "- Off task: 02:05 total\n"
                                           "\n"
                                           "Narrative\n") +
                            narrative + "\n";
        QCOMPARE(buildFullTxt(r), txt);

        const QString rtf = buildRtf(txt);
        // The first line appears twice, once in bold as a title and again as the first line of the
        // body. An em dash is U+2014, or 8212 in decimal; the question mark is what a reader
        // without Unicode support shows in its place.
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi {\\b Corvanta \\u8212? Results}\\par Corvanta \\u8212? Results\\par "
                               "--------------------------------\\par Session start: March 3, 2025: 2:05 PM\\par "));
        // An empty line becomes a lone \par, so the gaps between sections survive.
        QVERIFY(rtf.contains("Composite peer: Included\\par \\par Interval Behaviors\\par "));
        // Braces open and close groups in RTF and a backslash starts a control word, so typed ones
        // need a backslash before them or they would break the document.
        QVERIFY(rtf.contains("Leaves \\{seat\\}\\par "));
        QVERIFY(rtf.contains("Says C:\\\\good"));
        QVERIFY(rtf.contains("student\\u8217?s behavioral"));
        // The line break that ends the text gives the last \par and no empty paragraph after it.
        QVERIFY(rtf.endsWith("monitoring of progress over time.\\par }"));
        for (QChar c : rtf)
            QVERIFY(c.unicode() < 128);
    }

    void reportWithoutStartOrComposite()
    {
        const Results r = Results::compute(summary({ev("s1", "whole", "tap", "target", 1)}, {{"numIntervals", 0}}));
        const QStringList lines = buildFullTxt(r).split('\n');
        // Without a start time its line is left out, not printed empty, so the session time moves
        // up to stand right after the title and the rule.
        QCOMPARE(lines.at(2), QStringLiteral("Session time: 05:00"));
        // A whole line has to match, so this also shows that no composite part follows when the
        // peer is off.
        QVERIFY(lines.contains("- s1: Target —"));
        const Results c = Results::compute(summary({ev("s1", "whole", "tap", "target", 1)}));
        QVERIFY(buildFullTxt(c).split('\n').contains("- s1: Target 1/10 (10.0%)"));
        // The line break right after "the student." proves that no clause about the composite peer
        // was added.
        QVERIFY(c.narrative.contains("occurred 1/10 (10.0%) of observed intervals for the student.\n"));
    }

    void rtfEscapesOutsideTheBasicPlane()
    {
        const QString rtf = buildRtf(QStringLiteral("a{b} C:\\x é 😀\n"));
        QVERIFY(rtf.contains("a\\{b\\} C:\\\\x \\u233? \\u-10179?\\u-8704?\\par }"));
    }
};

// The tests need Qt's core classes but no window system, so they can run on a machine without a
// display.
QTEST_GUILESS_MAIN(ResultsTest)
#include "tst_results.moc"
