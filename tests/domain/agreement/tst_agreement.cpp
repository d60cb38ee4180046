/*
 * Checks the agreement figures for pairs of observations against values worked out by hand. A
 * builder makes two inputs from marks, counts and runs, compare turns them into a report of
 * interval, frequency and duration rows with notes, and the tests mostly read the measures as
 * displayed text. Interval figures use just the intervals both observers reached; for counts and
 * durations the per-interval figures keep to the common time, while the totals also take in what
 * lies outside it. The report is also rendered as copied text and CSV, and an incomparable pair
 * yields a refusal without rows.
 */
#include "common/summary_builder.h"
#include "domain/agreement/agreement_text.h"
#include "domain/results/text_format.h"

#include <QtTest>

using namespace fennick;
using namespace fennick::agreement;

namespace {

using Obs = test::SummaryBuilder;

// Takes the time from a default builder, yet the result is used for events of other builders. That
// works because the builders share the same start, so a change to the default start must keep this
// in step.
QString at(double seconds) { return Obs().at(seconds); }

// Collects the measures in the order the report holds them; the expected lists in the tables below
// depend on that order.
QStringList texts(const Row &row)
{
    QStringList out;
    for (const Measure &m : row.measures)
        out << m.text();
    return out;
}

} // namespace

class AgreementTest : public QObject {
    Q_OBJECT
private slots:
    // Interval-by-interval, scored, unscored and kappa, worked by hand.
    void intervalMeasures_data()
    {
        // The first two columns hold the indices of the intervals each observer marked. The
        // expected list gives interval-by-interval, scored, unscored and kappa, in that order.
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<QList<int>>("plan"); // intervals planned and elapsed seconds, per observation
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("notes");
        const QList<int> full{10, 100, 10, 100};
        // Both mark the same 3 of 10 intervals: 10 of 10 agree, 3 of 3 scored, 7 of 7 unscored.
        QTest::newRow("all agree") << QList<int>{0, 1, 2} << QList<int>{0, 1, 2} << full << qint64(10)
                                   << QStringList{"100.0 %", "100.0 %", "100.0 %", "1.00"} << QStringList{};
        // Each marks the half the other leaves out. Chance agreement is 0.5 x 0.5 + 0.5 x 0.5 =
        // 0.5, so kappa is (0 - 0.5) / (1 - 0.5) = -1.
        QTest::newRow("none agree") << QList<int>{0, 1, 2, 3, 4} << QList<int>{5, 6, 7, 8, 9} << full << qint64(10)
                                    << QStringList{"0.0 %", "0.0 %", "0.0 %", "-1.00"} << QStringList{};
        // Scored agreement divides by the intervals that at least one observer marked. There are
        // none, hence N/A. Chance agreement is 1, so kappa would be 0 divided by 0, and a note
        // says so.
        QTest::newRow("both never score")
            << QList<int>{} << QList<int>{} << full << qint64(10) << QStringList{"100.0 %", "N/A", "100.0 %", "N/A"}
            << QStringList{"On Task (Target): no variability: kappa is undefined."};
        // The mirror image: now no interval is unmarked by either observer, so the unscored figure
        // is the one without a divisor.
        QTest::newRow("both always score")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << full
            << qint64(10) << QStringList{"100.0 %", "100.0 %", "N/A", "N/A"}
            << QStringList{"On Task (Target): no variability: kappa is undefined."};
        // They agree on the 6 intervals neither marked. Chance agreement is 0.4 x 0 + 0.6 x 1 =
        // 0.6 as well, so kappa is 0: no better than chance despite 60 %.
        QTest::newRow("one observer silent") << QList<int>{0, 1, 2, 3} << QList<int>{} << full << qint64(10)
                                             << QStringList{"60.0 %", "0.0 %", "60.0 %", "0.00"} << QStringList{};
        // 3 intervals are marked by both, 6 by at least one and 4 by neither. That gives 7 of 10,
        // 3 of 6 and 4 of 7; with chance agreement 0.5, kappa is 0.2 / 0.5 = 0.40.
        QTest::newRow("some agree") << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 1, 2, 5} << full << qint64(10)
                                    << QStringList{"70.0 %", "50.0 %", "57.1 %", "0.40"} << QStringList{};
        // The shorter plan sets the limit, so the first observer's mark at index 9 drops out.
        // Within 8 intervals, 7 agree, 1 of 2 scored ones match and 6 of 7 unscored ones match.
        // Chance agreement is 44/64, so kappa is 0.1875 / 0.3125 = 0.60.
        QTest::newRow("unequal plans")
            << QList<int>{0, 9} << QList<int>{0, 7} << QList<int>{10, 100, 8, 100} << qint64(8)
            << QStringList{"87.5 %", "50.0 %", "85.7 %", "0.60"}
            << QStringList{
                   "Left out (Target): 2 intervals of the first observation, 0 of the second (not observed by both)."};
        // After 41 seconds the fifth interval has run for one second and already counts as
        // observed. The marks at 5 and 7 drop out, leaving 4 of 5 in agreement; kappa is (0.8 -
        // 0.56) / (1 - 0.56), about 0.55.
        QTest::newRow("second ended early")
            << QList<int>{0, 5, 7} << QList<int>{0, 4} << QList<int>{10, 100, 10, 41} << qint64(5)
            << QStringList{"80.0 %", "50.0 %", "75.0 %", "0.55"}
            << QStringList{
                   "Left out (Target): 5 intervals of the first observation, 5 of the second (not observed by both)."};
        // At exactly 90 seconds the tenth interval has not begun, so 9 remain. The note uses the
        // singular for a count of 1.
        QTest::newRow("one interval left out")
            << QList<int>{0} << QList<int>{0} << QList<int>{10, 100, 10, 90} << qint64(9)
            << QStringList{"100.0 %", "100.0 %", "100.0 %", "1.00"}
            << QStringList{
                   "Left out (Target): 1 interval of the first observation, 1 of the second (not observed by both)."};
        // 1/16 = 6.25 % and a kappa of -0.875: ties round away from zero.
        QTest::newRow("rounding tie") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                                      << QList<int>{0, 9, 10, 11, 12, 13, 14, 15} << QList<int>{16, 160, 16, 160}
                                      << qint64(16) << QStringList{"6.3 %", "6.3 %", "0.0 %", "-0.88"} << QStringList{};
        // With no time in common, the four measures are N/A. The remark on kappa is absent, since
        // the note about what was left out already explains the result.
        QTest::newRow("nothing observed") << QList<int>{0} << QList<int>{0} << QList<int>{10, 100, 10, 0} << qint64(0)
                                          << QStringList{"N/A", "N/A", "N/A", "N/A"}
                                          << QStringList{"Left out (Target): 10 intervals of the first observation, 10 "
                                                         "of the second (not observed by both)."};
    }
    void intervalMeasures()
    {
        QFETCH(QList<int>, first);
        QFETCH(QList<int>, second);
        QFETCH(QList<int>, plan);
        QFETCH(qint64, units);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, notes);
        // The plan list holds the planned number and the elapsed seconds of the first observation,
        // then the same two for the second. Intervals are 10 seconds long throughout.
        Obs a(10, plan[0], false, plan[1]), b(10, plan[2], false, plan[3]);
        a.behavior("a1", "On Task", "partial").marks("a1", first);
        b.behavior("b1", "On Task", "partial").marks("b1", second);
        const Report r = compare(a.input(), b.input());
        QCOMPARE(r.intervalRows.size(), 1);
        QCOMPARE(r.intervalRows[0].units, units);
        QCOMPARE(texts(r.intervalRows[0]), expected);
        // Notes are compared as a whole list, so an extra note fails the test just as a missing
        // one does.
        QCOMPARE(r.intervalNotes, notes);
    }

    // With the composite peer, even indices are the target's and odd ones the peer's.
    void compositeIntervalsAreComparedPerSubject_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QStringList>("rows"); // subject, units, interval-by-interval
        // Four intervals per subject make 8 turns of 10 seconds. The target has turns 0, 2, 4 and
        // 6, and the observers differ at 2; the peer has 1, 3, 5 and 7, and they differ at 3. Each
        // subject comes to 3 of 4.
        QTest::newRow("whole session") << 80 << QStringList{"Target 4 75.0 %", "Composite peer 4 75.0 %"};
        // 25 seconds reach turns 0, 1 and 2, so the target has two intervals and the peer one. The
        // subjects can therefore have different numbers of units.
        QTest::newRow("ended in the third interval")
            << 25 << QStringList{"Target 2 50.0 %", "Composite peer 1 100.0 %"};
    }
    void compositeIntervalsAreComparedPerSubject()
    {
        QFETCH(int, elapsed);
        QFETCH(QStringList, rows);
        Obs a(10, 4, true, 80), b(10, 4, true, elapsed);
        // Both subjects' marks belong to one behaviour and are told apart by the subject given
        // with them; without one they belong to the target.
        a.behavior("x", "Off Task", "whole").marks("x", {0, 2}).marks("x", {1}, "composite");
        b.behavior("y", "off task", "whole").marks("y", {0}).marks("y", {1, 3}, "composite");
        // A target mark at a peer's index is not one of the target's intervals.
        b.marks("y", {5});
        const Report r = compare(a.input(), b.input());
        QStringList got;
        for (const Row &row : r.intervalRows)
            got << QStringLiteral("%1 %2 %3")
                       .arg(row.composite ? "Composite peer" : "Target")
                       .arg(row.units)
                       .arg(row.measures[0].text());
        QCOMPARE(got, rows);
    }

    void frequencyMeasures_data()
    {
        // Event times are in seconds from the start. The per-interval figures sort them into
        // blocks of 10 seconds, the interval length given to the builders.
        QTest::addColumn<QList<double>>("first");
        QTest::addColumn<QList<double>>("second");
        QTest::addColumn<QList<int>>("elapsed");
        QTest::addColumn<QStringList>("expected"); // first, second, total, mean, exact
        QTest::addColumn<QStringList>("notes");
        // The blocks hold 2, 1, 0 against 1, 2, 0. The mean takes smaller over larger, (0.5 + 0.5
        // + 1) / 3 = 66.7 %, and one block of three is exactly equal. The totals are 3 and 3,
        // which shows why the total alone can flatter.
        QTest::newRow("per block") << QList<double>{1, 2, 15} << QList<double>{1, 15, 16} << QList<int>{30, 30}
                                   << QStringList{"3", "3", "100.0 %", "66.7 %", "33.3 %"} << QStringList{};
        // Blocks where both counted nothing agree fully, so silence on both sides gives 100 % and
        // a note, not N/A.
        QTest::newRow("no occurrences") << QList<double>{} << QList<double>{} << QList<int>{30, 30}
                                        << QStringList{"0", "0", "100.0 %", "100.0 %", "100.0 %"}
                                        << QStringList{"Talking: no occurrences."};
        // The common time is 20 seconds, so the events at 25 and at -3 stay out of the blocks. The
        // totals still count them, hence 2 and 2.
        QTest::newRow("outside the common time")
            << QList<double>{5, 25} << QList<double>{5, -3} << QList<int>{30, 20}
            << QStringList{"2", "2", "100.0 %", "100.0 %", "100.0 %"}
            << QStringList{
                   "Left out: 1 event of the first observation, 1 of the second (outside the time both observed)."};
        // 25 seconds give two full blocks and one of 5 seconds. The short one weighs as much as
        // the others: (1 + 1 + 0) / 3 = 66.7 %.
        QTest::newRow("shorter last block") << QList<double>{22} << QList<double>{} << QList<int>{25, 25}
                                            << QStringList{"1", "0", "0.0 %", "66.7 %", "66.7 %"} << QStringList{};
        // The four events share the first block, so the two empty blocks still agree and lift the
        // mean to 66.7 % while the total is 0 %.
        QTest::newRow("one observer silent") << QList<double>{1, 2, 3, 4} << QList<double>{} << QList<int>{30, 30}
                                             << QStringList{"4", "0", "0.0 %", "66.7 %", "66.7 %"} << QStringList{};
        // The end of the common time is excluded: 29.5 falls in the last block and 30 does not.
        // The total compares 1 with 2, while the blocks agree.
        QTest::newRow("at the end of the common time")
            << QList<double>{29.5, 30} << QList<double>{29.9} << QList<int>{30, 40}
            << QStringList{"2", "1", "50.0 %", "100.0 %", "100.0 %"}
            << QStringList{
                   "Left out: 1 event of the first observation, 0 of the second (outside the time both observed)."};
    }
    void frequencyMeasures()
    {
        QFETCH(QList<double>, first);
        QFETCH(QList<double>, second);
        QFETCH(QList<int>, elapsed);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, notes);
        Obs a(10, 10, false, elapsed[0]), b(10, 10, false, elapsed[1]);
        a.behavior("a", "Talking", "frequency").counts("a", first);
        b.behavior("b", "Talking", "frequency").counts("b", second);
        const Report r = compare(a.input(), b.input());
        QCOMPARE(r.frequencyRows.size(), 1);
        const Row &row = r.frequencyRows[0];
        QCOMPARE(QStringList({QString::number(row.first), QString::number(row.second)}) + texts(row), expected);
        QCOMPARE(r.frequencyNotes, notes);
    }

    void durationMeasures_data()
    {
        QTest::addColumn<QList<double>>("first"); // start, stop pairs; a last lone start is still timing
        QTest::addColumn<QList<double>>("second");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QStringList>("expected"); // first, second, total, mean
        QTest::addColumn<QStringList>("notes");
        // The longer run gives 5, 10 and 5 seconds per block, the shorter one 5, 5 and 0. The mean
        // is (1 + 0.5 + 0) / 3 = 50 %.
        QTest::newRow("a run across block edges") << QList<double>{5, 25} << QList<double>{5, 15} << 30
                                                  << QStringList{"20", "10", "50.0 %", "50.0 %"} << QStringList{};
        // A run without a stop adds nothing, neither to the total nor to its block, so the first
        // observer has 10 seconds and not 20.
        QTest::newRow("a still-timing run") << QList<double>{0, 10, 20} << QList<double>{0, 10} << 30
                                            << QStringList{"10", "10", "100.0 %", "100.0 %"} << QStringList{};
        QTest::newRow("no occurrences") << QList<double>{} << QList<double>{} << 30
                                        << QStringList{"0", "0", "100.0 %", "100.0 %"}
                                        << QStringList{"Tantrum: no occurrences."};
        // Ten blocks: the first five are filled by both observers and the last five by one of
        // them, so five count as 1 and five as 0.
        QTest::newRow("whole blocks") << QList<double>{0, 100} << QList<double>{0, 50} << 100
                                      << QStringList{"100", "50", "50.0 %", "50.0 %"} << QStringList{};
        // Totals keep the full runs, 10 + 15 = 25 against 5 + 5 = 10. The blocks see just the part
        // between 0 and 30, where both observers have 5, 0 and 5 seconds.
        QTest::newRow("cut at the start and the end")
            << QList<double>{-5, 5, 25, 40} << QList<double>{0, 5, 25, 30} << 30
            << QStringList{"25", "10", "40.0 %", "100.0 %"} << QStringList{};
        // The run from 3.2 to 7.9 lasts 4.7 seconds and counts as 4, its whole seconds, equal to
        // the run from 3 to 7.
        QTest::newRow("whole seconds of a run") << QList<double>{3.2, 7.9} << QList<double>{3, 7} << 10
                                                << QStringList{"4", "4", "100.0 %", "100.0 %"} << QStringList{};
        // Runs of 10 and 5 seconds add up to 15 in a block of 10 seconds; overlapping time is not
        // merged, and 10 / 15 is 66.7 %.
        QTest::newRow("overlapping runs count twice") << QList<double>{0, 10, 5, 10} << QList<double>{0, 10} << 10
                                                      << QStringList{"15", "10", "66.7 %", "66.7 %"} << QStringList{};
    }
    void durationMeasures()
    {
        QFETCH(QList<double>, first);
        QFETCH(QList<double>, second);
        QFETCH(int, elapsed);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, notes);
        Obs a(10, 10, false, elapsed), b(10, 10, false, elapsed);
        a.behavior("a", "Tantrum", "duration");
        b.behavior("b", "Tantrum", "duration");
        auto runs = [](Obs &o, const QString &id, const QList<double> &times) {
            // Starts first, then stops, so that overlapping runs overlap.
            for (qsizetype i = 0; i < times.size(); i += 2)
                o.event(id, "duration", "start", "target", 0, at(times[i]));
            // Odd positions are stops. For 0, 10, 20 this loop adds the one stop at 10, so the run
            // begun at 20 is left open.
            for (qsizetype i = 1; i < times.size(); i += 2)
                o.event(id, "duration", "stop", "target", 0, at(times[i]));
        };
        runs(a, "a", first);
        runs(b, "b", second);
        const Report r = compare(a.input(), b.input());
        QCOMPARE(r.durationRows.size(), 1);
        const Row &row = r.durationRows[0];
        QCOMPARE(QStringList({QString::number(row.first), QString::number(row.second)}) + texts(row), expected);
        QCOMPARE(r.durationNotes, notes);
    }

    // Names match trimmed and case-folded, with the same method; teacher/peer
    // behaviours count as frequency; the rest is listed under the tables.
    void behavioursMatchByNameAndMethod()
    {
        // The first observation has Talking twice and the second has it once. A behaviour can be
        // matched to one partner at most, so one Talking gives a row and the other is listed as
        // found in the first alone.
        Obs a, b;
        a.behavior("a1", "On Task", "partial")
            .behavior("a2", "Out of Seat", "frequency")
            .behavior("a3", "Tantrum", "duration")
            .behavior("a4", "Calling Out", "whole")
            .behavior("a5", "Hand Raise", "weird")
            .behavior("a6", "Teacher Praise", "", "teacher_peer")
            .behavior("a7", "Talking", "momentary")
            .behavior("a8", "Talking", "momentary");
        // b3 and b7 match a name in the first observation but not its method. b5 has a method that
        // differs from its partner's empty one, which does not matter for the teacher_peer actor.
        b.behavior("b1", "  on TASK ", "partial")
            .behavior("b2", "OUT OF SEAT", "frequency")
            .behavior("b3", "tantrum", "frequency")
            .behavior("b4", "Pencil tapping", "partial")
            .behavior("b5", "teacher praise", "partial", "teacher_peer")
            .behavior("b6", "talking", "momentary")
            .behavior("b7", "Calling out", "partial");
        const Report r = compare(a.input(), b.input());
        QStringList interval, frequency;
        for (const Row &row : r.intervalRows)
            interval << row.behavior;
        for (const Row &row : r.frequencyRows)
            frequency << row.behavior;
        // Rows carry the first observation's spelling, although the second wrote these names with
        // other capitals and spaces.
        QCOMPARE(interval, (QStringList{"On Task", "Talking"}));
        QCOMPARE(frequency, (QStringList{"Out of Seat", "Teacher Praise"}));
        // Tantrum is timed in one observation and counted in the other, so it yields no row in
        // either table.
        QVERIFY(r.durationRows.isEmpty());
        QCOMPARE(
            r.matchingNotes,
            (QStringList{"Only in the first observation: Talking", "Only in the second observation: Pencil tapping",
                         "Recorded with different methods: Tantrum (Duration recording / Frequency counting), "
                         "Calling Out (Whole interval / Partial interval)",
                         "Not compared (no method): Hand Raise"}));
    }

    void pairsThatCannotBeCompared_data()
    {
        // An empty message stands for a pair that can be compared; the checks below derive from it
        // whether rows and CSV should be present.
        QTest::addColumn<int>("firstLength");
        QTest::addColumn<int>("secondLength");
        QTest::addColumn<bool>("firstComposite");
        QTest::addColumn<bool>("secondComposite");
        QTest::addColumn<QString>("message");
        QTest::newRow("interval lengths")
            << 10 << 15 << false << false << "The two observations use different interval lengths (10 s and 15 s).";
        QTest::newRow("composite on in one")
            << 10 << 10 << true << false << "The composite peer is on in one observation and off in the other.";
        // When both reasons apply, one message is given, and the interval lengths come first.
        QTest::newRow("both differ: lengths first")
            << 20 << 10 << false << true << "The two observations use different interval lengths (20 s and 10 s).";
        QTest::newRow("comparable") << 15 << 15 << true << true << "";
    }
    void pairsThatCannotBeCompared()
    {
        QFETCH(int, firstLength);
        QFETCH(int, secondLength);
        QFETCH(bool, firstComposite);
        QFETCH(bool, secondComposite);
        QFETCH(QString, message);
        Obs a(firstLength, 10, firstComposite), b(secondLength, 10, secondComposite);
        a.behavior("a", "On Task", "partial").marks("a", {0});
        b.behavior("b", "On Task", "partial").marks("b", {0});
        const Report r = compare(a.input(), b.input());
        QCOMPARE(r.refusal, message);
        // A refusal goes with an empty table, and the absence of a refusal with a filled one. The
        // behaviours match by name and method, so nothing else could leave the table empty.
        QCOMPARE(r.intervalRows.isEmpty(), !message.isEmpty());
        QCOMPARE(csv(r).isEmpty(), !message.isEmpty());
    }

    // The copied report and the CSV of one pair, byte for byte.
    void copyAndCsv()
    {
        // Ten intervals of 10 seconds for each of two subjects need 200 seconds. The same 200
        // seconds are the 20 blocks over which counts and durations are compared.
        Obs a(10, 10, true, 200), b(10, 10, true, 200);
        // For the target, 2 intervals are marked by both and 6 by at least one, so 6 of 10 agree,
        // 2 of 6 scored and 4 of 8 unscored match. Chance agreement is 0.5, giving a kappa of 0.1
        // / 0.5 = 0.20.
        a.behavior("a1", "On Task", "partial").marks("a1", {0, 2, 4, 6, 8}).marks("a1", {1}, "composite");
        b.behavior("b1", "On task", "partial").marks("b1", {0, 2, 10}).marks("b1", {1}, "composite");
        // The name has a leading equals sign and a comma. The CSV puts an apostrophe in front, so
        // that a spreadsheet does not take it for a formula, and quotes the field; the copied text
        // leaves it as it is.
        a.behavior("a2", "=Calls, out", "frequency").counts("a2", {1, 2, 15});
        // Two of the 20 blocks hold 1 against 2 and the rest are equal: the mean is (18 + 0.5 +
        // 0.5) / 20 = 95 % and the exact figure 18 / 20 = 90 %.
        b.behavior("b2", "=calls, OUT", "frequency").counts("b2", {1, 15, 16});
        a.behavior("a3", "Tantrum", "duration").run("a3", 5, 25);
        // The blocks compare as 1, 0.5 and 0, and the 17 empty ones as 1 each: 18.5 / 20 = 92.5 %.
        b.behavior("b3", "Tantrum", "duration").run("b3", 5, 15);
        // With no name in the second observation, its Student line has to fall back to the
        // initials set next.
        b.s.insert("studentName", QVariant());
        b.s.insert("studentInitials", "J.A.");
        const Observation first{a.input(), "first.corvanta"}, second{b.input(), "second.corvanta"};
        const Report r = compare(first.input, second.input);
        // Formatted with the program's own function, so the expected text follows whatever form
        // that gives. One date serves both headers because the two builders start at the same
        // moment.
        const QString date = results::fmtDateTime(*first.input.startTime);
        QCOMPARE(copyText(first, second, r),
                 QString("Observer Agreement\n"
                         "\nFirst observer\nStudent: Jordan Avery\nStart: %1\nInterval length: 10 s\n"
                         "Intervals planned: 10\nComposite peer: Included\nFile: first.corvanta\n"
                         "\nSecond observer\nStudent: J.A.\nStart: %1\nInterval length: 10 s\n"
                         "Intervals planned: 10\nComposite peer: Included\nFile: second.corvanta\n"
                         "\nInterval agreement\n"
                         "Behavior\tSubject\tIntervals\tInterval-by-interval\tScored\tUnscored\tKappa\n"
                         "On Task\tTarget\t10\t60.0 %\t33.3 %\t50.0 %\t0.20\n"
                         "On Task\tComposite peer\t10\t100.0 %\t100.0 %\t100.0 %\t1.00\n"
                         "\nFrequency agreement\n"
                         "Behavior\tFirst\tSecond\tTotal count\tMean per interval\tExact per interval\n"
                         "=Calls, out\t3\t3\t100.0 %\t95.0 %\t90.0 %\n"
                         "\nDuration agreement\n"
                         "Behavior\tFirst\tSecond\tTotal duration\tMean per interval\n"
                         "Tantrum\t00:20\t00:10\t50.0 %\t92.5 %\n"
                         "\nMarked: below 80 % agreement (below 0.60 for kappa), the usual minimum.\n")
                     .arg(date));
        // The bytes begin with the UTF-8 byte order mark and lines end in CR LF. Percentages have
        // no sign here, and the units column is empty for the two totals, which are not worked out
        // per interval.
        QCOMPARE(csv(r), QByteArray("\xEF\xBB\xBF"
                                    "Behavior,Method,Subject,Measure,Value,Units compared\r\n"
                                    "On Task,Partial interval,Target,Interval-by-interval,60.0,10\r\n"
                                    "On Task,Partial interval,Target,Scored,33.3,10\r\n"
                                    "On Task,Partial interval,Target,Unscored,50.0,10\r\n"
                                    "On Task,Partial interval,Target,Kappa,0.20,10\r\n"
                                    "On Task,Partial interval,Composite peer,Interval-by-interval,100.0,10\r\n"
                                    "On Task,Partial interval,Composite peer,Scored,100.0,10\r\n"
                                    "On Task,Partial interval,Composite peer,Unscored,100.0,10\r\n"
                                    "On Task,Partial interval,Composite peer,Kappa,1.00,10\r\n"
                                    "\"'=Calls, out\",Frequency counting,Target,Total count,100.0,\r\n"
                                    "\"'=Calls, out\",Frequency counting,Target,Mean per interval,95.0,20\r\n"
                                    "\"'=Calls, out\",Frequency counting,Target,Exact per interval,90.0,20\r\n"
                                    "Tantrum,Duration recording,Target,Total duration,50.0,\r\n"
                                    "Tantrum,Duration recording,Target,Mean per interval,92.5,20\r\n"));
    }

    void marksFollowTheUnroundedValue_data()
    {
        // 0 stands for a percentage and 1 for kappa, since the test table carries a plain integer;
        // the test turns it into the enum.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        // 79.96 is displayed as 80.0 but lies below the limit. Comparing the rounded value would
        // lose the mark, so the spoken text can say "80.0 %, below 80 %".
        QTest::newRow("79.96 % shows 80.0 % and is marked") << 0 << 79.96 << "80.0 %"
                                                            << "80.0 %, below 80 %";
        QTest::newRow("80 % is not marked") << 0 << 80.0 << "80.0 %"
                                            << "80.0 %";
        QTest::newRow("kappa 0.5999") << 1 << 0.5999 << "0.60"
                                      << "0.60, below 0.60";
        // The limit itself passes: a value has to be strictly below 0.60 to be marked, as with 80
        // % above.
        QTest::newRow("kappa 0.60") << 1 << 0.60 << "0.60"
                                    << "0.60";
        QTest::newRow("negative kappa") << 1 << -0.25 << "-0.25"
                                        << "-0.25, below 0.60";
    }
    void marksFollowTheUnroundedValue()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        // The last field, the units compared, is left empty because neither text depends on it.
        const Measure m{"x", kind ? Measure::Kind::Kappa : Measure::Kind::Percent, value, std::nullopt};
        QCOMPARE(m.text(), text);
        QCOMPARE(m.accessibleText(), spoken);
    }

    // A hostile plan (two billion one-second intervals, a run of decades) is computed
    // from the events, not interval by interval.
    void hugePlansStayCheap()
    {
        // 2147483647 intervals of one second, with as many seconds elapsed. A loop over the
        // intervals, or an array of them, would make this test take far too long or run out of
        // memory.
        Obs a(1, std::numeric_limits<int>::max(), false, std::numeric_limits<int>::max());
        // Copied before any behaviour is added, so the two share the plan and the start but have
        // separate events.
        Obs b = a;
        a.behavior("a", "On Task", "partial").marks("a", {0, 5}).behavior("t", "Tantrum", "duration").run("t", 0, 1e9);
        b.behavior("b", "On Task", "partial").marks("b", {0}).behavior("u", "Tantrum", "duration").run("u", 0, 5e8);
        a.behavior("f", "Talking", "frequency").counts("f", {1, 2});
        b.behavior("g", "Talking", "frequency").counts("g", {1});
        const Report r = compare(a.input(), b.input());
        // One interval in about two billion differs, so two figures round to 100.0 %. Kappa still
        // has to come out as about 2/3, from marks of 2 and 1 with 1 in common, although its
        // numerator and divisor are both tiny.
        QCOMPARE(texts(r.intervalRows[0]), (QStringList{"100.0 %", "50.0 %", "100.0 %", "0.67"}));
        // 5e8 one-second blocks are filled by one observer alone and count as 0; the rest agree. 1
        // - 500000000 / 2147483647 is 76.7 %.
        QCOMPARE(texts(r.durationRows[0]), (QStringList{"50.0 %", "76.7 %"}));
        // The number of blocks covers the whole plan, including those without events, so the
        // shortcut must count the empty ones as well.
        QCOMPARE(r.durationRows[0].measures[1].units, qint64(std::numeric_limits<int>::max()));
        // Just the block at second 2 differs, one in about two billion, so the exact figure rounds
        // to 100.0 %.
        QCOMPARE(r.frequencyRows[0].measures[2].text(), QString("100.0 %"));
    }
};

// The comparison needs no window, so the runner starts without the GUI, and the moc file follows
// because the test class is declared in this source file.
QTEST_GUILESS_MAIN(AgreementTest)
#include "tst_agreement.moc"
