/*
 * Builds synthetic observations, passes them through build() and checks what a reader would see:
 * the order of observations and cards, table rows, charts, notes and CSV bytes. A SummaryBuilder
 * is filled in by each test, wrapped by obs() and handed over, often in an order other than by
 * date, since sorting is part of what is checked. Expected figures are written out by hand, and
 * for the table values also compared with results::Results, so that trends and the results page
 * cannot drift apart. Phase grouping and line fitting are tested directly through phasesOf() and
 * fitOf(), then once more through finished cards.
 */
#include "common/summary_builder.h"
#include "domain/record/observer_notes.h"
#include "domain/record/record_edits.h"
#include "domain/results/results.h"
#include "domain/trends/trends.h"
#include "domain/trends/trends_text.h"

#include <QtTest>

using namespace fennick;
using namespace fennick::trends;
using fennick::test::SummaryBuilder;

namespace {

// Dates share one month and a default time of 9:58, so the day number alone decides the order, and
// two calls with the same day give equal starts.
QDateTime day(int d, int h = 9, int m = 58) { return QDateTime(QDate(2026, 12, d), QTime(h, m)); }

// Reads b.input() at the moment of the call, so the builder must be completely filled in first.
Observation obs(const SummaryBuilder &b, const QString &file) { return {b.input(), file}; }

// Joins names and methods in card order, so one string comparison covers matching, spelling and
// order together.
QString cardsOf(const Overview &o)
{
    QStringList out;
    for (const Card &c : o.cards)
        out << c.name + " (" + textOf(c.method) + ")";
    return out.join(", ");
}

// The comparison is exact, unlike the case-folded matching in build(), so ask for the spelling
// shown on the card. The pointer leads into o.cards and lasts as long as that Overview; it is null
// when nothing matches.
const Card *cardNamed(const Overview &o, const QString &name)
{
    for (const Card &c : o.cards)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace

class TrendsTest : public QObject {
    Q_OBJECT
private slots:
    // Cards follow the first appearance in page order (by session start, those
    // without one last); names match trimmed and case-folded, methods must agree.
    void cardsMatchAndOrder()
    {
        SummaryBuilder a, b, c;
        // Starts on day 3 but is passed first, while b starts on day 1 and c has no start. The
        // sorted order is therefore b, a, c, and b's spelling and order of behaviors lead.
        a.startAt(day(3)).behavior("a1", "On Task", "partial").behavior("a2", "Calling Out", "frequency");
        a.behavior("a3", "Tantrum", "duration").behavior("a4", "Humming", "weird");
        b.startAt(day(1)).behavior("b1", "on task", "partial").behavior("b2", "Hand Raise", "frequency");
        // "calling out" is timed here and counted in a, so the shared name gives two cards.
        // "Teacher praise" has an empty method and the teacher_peer kind, which comes out as a
        // frequency card.
        b.behavior("b3", "calling out", "duration").behavior("b4", "Teacher praise", "", "teacher_peer");
        c.startAt(QDateTime())
            .behavior("c1", " ON TASK ", "partial")
            .behavior("c2", "teacher PRAISE", "", "teacher_peer");
        const Overview o = build({obs(a, "a.corvanta"), obs(b, "b.corvanta"), obs(c, "c.corvanta")});
        QCOMPARE(o.observations[0].fileName, QString("b.corvanta"));
        QCOMPARE(o.observations[1].fileName, QString("a.corvanta"));
        QCOMPARE(o.observations[2].fileName, QString("c.corvanta"));
        // The first four cards come from b in its own order, then a adds the two it does not share
        // with b. "On Task" and " ON TASK " join b's card and leave its spelling alone; "Humming"
        // gets no card because "weird" is not a known method.
        QCOMPARE(cardsOf(o), QString("on task (partial), Hand Raise (frequency), calling out (duration), "
                                     "Teacher praise (frequency), Calling Out (frequency), Tantrum (duration)"));
        QStringList dates;
        for (const QStringList &row : o.cards[0].rows)
            dates << row[0];
        // The card has a row for each of the three observations, and the one without a start shows
        // a dash as its date instead of being dropped.
        QCOMPARE(dates, (QStringList{"December 1, 2026: 9:58 AM", "December 3, 2026: 9:58 AM", "—"}));
        // Planned and never pressed is 0; not planned at all is —.
        QCOMPARE(cardNamed(o, "Hand Raise")->rows[0].mid(2), (QStringList{"0", "0.00"}));
        // Row 1 is a, which did not plan Hand Raise. mid(2) skips the date and session time,
        // leaving the measures.
        QCOMPARE(cardNamed(o, "Hand Raise")->rows[1].mid(2), (QStringList{"—", "—"}));
        // Row 2 is c, whose "teacher PRAISE" was matched to b's card: planned there without a
        // press, so 0 and not a dash.
        QCOMPARE(cardNamed(o, "Teacher praise")->rows[2].mid(2), (QStringList{"0", "0.00"}));
        QCOMPARE(o.notes(), QStringList{"Not shown (no method): Humming"});
    }

    void equalStartsKeepTheChosenOrder()
    {
        SummaryBuilder a, b, c, d;
        a.startAt(day(2));
        b.startAt(QDateTime());
        c.startAt(day(2));
        d.startAt(day(1));
        // a and c start at the same moment, so the sort must be stable: d (day 1), then a before c
        // as passed in, then b, which has no start.
        const Overview o = build({obs(a, "a"), obs(b, "b"), obs(c, "c"), obs(d, "d")});
        QStringList order;
        for (const Observation &x : o.observations)
            order << x.fileName;
        QCOMPARE(order, (QStringList{"d", "a", "c", "b"}));
    }

    // Each row says what that observation's results say.
    void valuesFollowTheResults_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<int>>("plan"); // intervals planned, composite peer, elapsed seconds
        QTest::addColumn<QList<int>>("target");
        QTest::addColumn<QList<int>>("composite");
        QTest::addColumn<QStringList>("row");
        // 2 of 4 planned intervals give 50.0 %, the peer's 1 of 4 gives 25.0 %, and 50 / 25 is
        // 2.0×. The denominator is the planned number for each subject, not the two together.
        QTest::newRow("interval with peer") << "partial" << QList<int>{4, 1, 80} << QList<int>{0, 2} << QList<int>{1}
                                            << QStringList{"50.0 %", "25.0 %", "2.0×"};
        // 3 of 4 is 75.0 %. Without a composite peer its percentage and the ratio are dashes, not
        // zeros, because nothing was observed.
        QTest::newRow("interval without peer") << "whole" << QList<int>{4, 0, 40} << QList<int>{0, 1, 2} << QList<int>{}
                                               << QStringList{"75.0 %", "—", "—"};
        // A peer that was observed but not marked has a real 0.0 %, yet the ratio stays a dash,
        // since it would divide by zero.
        QTest::newRow("peer at 0 %") << "momentary" << QList<int>{4, 1, 80} << QList<int>{0} << QList<int>{}
                                     << QStringList{"25.0 %", "0.0 %", "—"};
        // 1 of 3 against 3 of 3: the ratio 0.333 is shown with one decimal as 0.3×.
        QTest::newRow("ratio below one") << "partial" << QList<int>{3, 1, 60} << QList<int>{0} << QList<int>{1, 3, 5}
                                         << QStringList{"33.3 %", "100.0 %", "0.3×"};
        // With zero intervals planned there is no denominator, so even the marks that exist give
        // no percentage.
        QTest::newRow("no intervals planned")
            << "partial" << QList<int>{0, 1, 80} << QList<int>{0} << QList<int>{1} << QStringList{"—", "—", "—"};
        // Intervals were planned and none marked, so both percentages are 0.0 %; a dash is kept
        // for values that cannot be worked out.
        QTest::newRow("nothing recorded")
            << "partial" << QList<int>{4, 1, 80} << QList<int>{} << QList<int>{} << QStringList{"0.0 %", "0.0 %", "—"};
        // For frequency "target" holds event seconds; for duration, start and stop pairs.
        QTest::newRow("frequency") << "frequency" << QList<int>{4, 0, 120} << QList<int>{1, 5, 70} << QList<int>{}
                                   << QStringList{"3", "1.50"};
        QTest::newRow("frequency, none") << "frequency" << QList<int>{4, 0, 120} << QList<int>{} << QList<int>{}
                                         << QStringList{"0", "0.00"};
        // The pairs 0–20 and 50–60 add up to 30 seconds, which is 25.0 % of the 120 elapsed.
        QTest::newRow("duration") << "duration" << QList<int>{4, 0, 120} << QList<int>{0, 20, 50, 60} << QList<int>{}
                                  << QStringList{"00:30", "25.0 %"};
        // The total does not depend on the session's length and is kept; the percentage would
        // divide by 0 seconds and becomes a dash.
        QTest::newRow("duration, no session time")
            << "duration" << QList<int>{4, 0, 0} << QList<int>{0, 20} << QList<int>{} << QStringList{"00:20", "—"};
        // The last start, at 30, has no stop and adds nothing: 20 of 120 seconds is 16.7 %.
        QTest::newRow("duration still timing") << "duration" << QList<int>{4, 0, 120} << QList<int>{0, 20, 30}
                                               << QList<int>{} << QStringList{"00:20", "16.7 %"};
    }
    // Turns a row of plain numbers into events for its method, builds a single observation, and
    // checks the card against both the written row and the results computed from the same builder.
    void valuesFollowTheResults()
    {
        QFETCH(QString, method);
        QFETCH(QList<int>, plan);
        QFETCH(QList<int>, target);
        QFETCH(QList<int>, composite);
        QFETCH(QStringList, row);
        SummaryBuilder b(10, plan[0], plan[1] == 1, plan[2]);
        b.behavior("x", "Out of Seat", method);
        if (method == "frequency") {
            for (int t : target)
                b.counts("x", {double(t)});
        } else if (method == "duration") {
            // Steps through start and stop pairs. An odd count leaves the last start without a
            // partner, and -1 is passed in place of its stop to leave that run open.
            for (qsizetype i = 0; i < target.size(); i += 2)
                b.run("x", target[i], i + 1 < target.size() ? target[i + 1] : -1);
        } else {
            b.marks("x", target).marks("x", composite, "composite");
            // The same two marks() calls serve partial, whole and momentary rows, so the mode of
            // every event is set to the row's method afterwards. toMap() returns a copy, which is
            // why the changed map has to be assigned back to e.
            for (auto &e : b.events) {
                QVariantMap m = e.toMap();
                m["mode"] = method;
                e = m;
            }
        }
        const Overview o = build({obs(b, "x.corvanta")});
        QCOMPARE(o.cards.size(), 1);
        QCOMPARE(o.cards[0].rows[0].mid(2), row);
        // Column 1 is the session time, taken from the elapsed seconds and not from the planned
        // intervals.
        QCOMPARE(o.cards[0].rows[0][1], results::fmtMinSec(plan[2]));
        // The same figures as the observation's own results page.
        const results::Results r = results::Results::compute(b.summary());
        // The guards on these comparisons skip a method whose results have no row, and the case
        // without planned intervals, where the card shows a dash and there is no percentage to
        // compare.
        if (method == "frequency" && !r.freq.rows.isEmpty())
            QCOMPARE(row[1], results::rateText(r.freq.rows[0].perMinute));
        if (method != "frequency" && method != "duration" && !r.intervals.rows.isEmpty() && plan[0] > 0)
            QCOMPARE(row[0], results::pctText(r.intervals.rows[0].targetPct) + " %");
        if (method == "duration" && !r.dur.rows.isEmpty())
            QCOMPARE(row[0], results::fmtMinSec(r.dur.rows[0].totalSeconds));
    }

    // The chart: one point per observation, a gap where an observation lacks the
    // behaviour, the peer dashed, and the values in words.
    void chartPointsAndGaps()
    {
        // Only a and b plan a composite peer; c does not, which is what later separates "no peer"
        // from "peer at 0 %".
        SummaryBuilder a(10, 4, true, 80), b(10, 4, true, 80), c(10, 4, false, 80);
        a.startAt(day(1)).behavior("x", "Out of Seat", "partial").marks("x", {0, 2}).marks("x", {1}, "composite");
        b.startAt(day(2)).behavior("y", "Talking", "partial");
        c.startAt(day(3)).behavior("z", "out of seat", "partial").marks("z", {0, 1, 2, 3});
        // Passed latest first, so the labels below also prove that the chart uses the sorted
        // order.
        const Overview o = build({obs(c, "c"), obs(b, "b"), obs(a, "a")});
        const Chart &chart = cardNamed(o, "Out of Seat")->chart;
        QCOMPARE(chart.xLabels, (QStringList{"Dec 1\n9:58 AM", "Dec 2\n9:58 AM", "Dec 3\n9:58 AM"}));
        QCOMPARE(chart.series.size(), 2);
        // Values keep one slot per observation: 2 of 4, nothing for b, which has no such behavior,
        // and 4 of 4 from c, whose lower-case name still matches. Dropping the empty slot would
        // shift c's point under b's label.
        QCOMPARE(chart.series[0].values, (QList<std::optional<double>>{50.0, std::nullopt, 100.0}));
        QVERIFY(!chart.series[0].dashed);
        // One observation with a peer is enough for a second series; c has no peer, so its slot is
        // empty and not 0.
        QCOMPARE(chart.series[1].values, (QList<std::optional<double>>{25.0, std::nullopt, std::nullopt}));
        QVERIFY(chart.series[1].dashed);
        QCOMPARE(chart.yMax, 100.0);
        // The description repeats every slot in words, including the empty ones, and turns the
        // line break of the axis label into a space.
        QCOMPARE(chart.description,
                 QString("Out of Seat — % of intervals. Target: Dec 1 9:58 AM 50.0 %, Dec 2 9:58 AM no value, "
                         "Dec 3 9:58 AM 100.0 %. Composite peer: Dec 1 9:58 AM 25.0 %, Dec 2 9:58 AM no value, "
                         "Dec 3 9:58 AM no value."));
        // Frequency is drawn as a rate, up to a round number above the highest.
        SummaryBuilder f(10, 4, false, 60);
        // 3 events in 60 seconds is 3.00 per minute, and the axis ends at 5. Percentages above
        // keep a fixed top of 100.
        f.behavior("f", "Calling Out", "frequency").counts("f", {1, 2, 3});
        QCOMPARE(build({obs(f, "f")}).cards[0].chart.yMax, 5.0);
    }

    void moreThanOneStudent_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("initials");
        QTest::addColumn<QString>("message");
        QTest::newRow("one student") << QStringList{"Jordan Avery", "Jordan Avery"} << QStringList{"J.A.", "J.A."}
                                     << "";
        QTest::newRow("names differ") << QStringList{"Jordan Avery", "Sam Lee"} << QStringList{"", ""}
                                      << "These observations are of more than one student: Jordan Avery, Sam Lee.";
        QTest::newRow("initials differ") << QStringList{"", ""} << QStringList{"J.A.", "S.L."}
                                         << "These observations are of more than one student: J.A., S.L.";
        // A missing name is not taken for a different student: one known name and equal initials
        // leave nothing that differs, so there is no warning.
        QTest::newRow("a name and initials only")
            << QStringList{"Jordan Avery", ""} << QStringList{"J.A.", "J.A."} << "";
    }
    void moreThanOneStudent()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, initials);
        QFETCH(QString, message);
        QList<Observation> list;
        for (qsizetype i = 0; i < names.size(); ++i) {
            SummaryBuilder b;
            // An empty name is stored as a null value, as a record without a name would have it,
            // while initials are stored as a text even when empty.
            b.s["studentName"] = names[i].isEmpty() ? QVariant() : QVariant(names[i]);
            b.s["studentInitials"] = initials[i];
            list << obs(b, QString::number(i));
        }
        QCOMPARE(build(list).studentsMessage(), message);
    }

    // Consecutive observations with the same name form a phase; an empty name forms none.
    void phaseGrouping_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("phases");
        QTest::newRow("two phases") << QStringList{"Baseline", "Baseline", "Intervention", "Intervention"}
                                    << "Baseline 0-1, Intervention 2-3";
        // A name that comes back after another phase starts a new one; the two runs of A are not
        // merged.
        QTest::newRow("same name apart") << QStringList{"A", "A", "B", "A"} << "A 0-1, B 2-2, A 3-3";
        QTest::newRow("no phase") << QStringList{"", "", ""} << "";
        QTest::newRow("one observation") << QStringList{"A"} << "A 0-0";
        // The unnamed observation at index 1 ends the first A, so the A after it begins afresh at
        // index 2.
        QTest::newRow("empty names between") << QStringList{"A", "", "A", "A"} << "A 0-0, A 2-3";
        QTest::newRow("none at all") << QStringList{} << "";
    }
    void phaseGrouping()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, phases);
        QStringList got;
        // first and last are indices into the list of names and both are inclusive, so a phase of
        // one observation has them equal.
        for (const Phase &p : phasesOf(names))
            got << QString("%1 %2-%3").arg(p.name).arg(p.first).arg(p.last);
        QCOMPARE(got.join(", "), phases);
    }

    // The level is the mean; the slope (least squares, per observation) needs three points.
    void levelAndSlope_data()
    {
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("slope"); // NaN: none
        const double none = std::nan("");
        QTest::newRow("one point") << QList<int>{4} << QList<double>{5} << 5.0 << none;
        // Two points would always fit a line exactly, so a level of 20 is given but no slope.
        QTest::newRow("two points") << QList<int>{0, 1} << QList<double>{10, 30} << 20.0 << none;
        QTest::newRow("three rising") << QList<int>{0, 1, 2} << QList<double>{1, 2, 3} << 2.0 << 1.0;
        QTest::newRow("equal values") << QList<int>{5, 6, 7} << QList<double>{4, 4, 4} << 4.0 << 0.0;
        // The means are x 1.5 and y 55. The products of the deviations sum to -80 and the squares
        // of x to 5, so the slope is -80 / 5 = -16.
        QTest::newRow("falling") << QList<int>{0, 1, 2, 3} << QList<double>{80, 60, 50, 30} << 55.0 << -16.0;
        // A gap where an observation lacks the behaviour: x keeps its place.
        QTest::newRow("a gap") << QList<int>{0, 2, 3} << QList<double>{10, 20, 30} << 20.0 << 30.0 / (42.0 / 9.0);
    }
    void levelAndSlope()
    {
        QFETCH(QList<int>, xs);
        QFETCH(QList<double>, ys);
        QFETCH(double, level);
        QFETCH(double, slope);
        QList<std::pair<int, double>> points;
        // x is the observation's index and not the point's place in this list. For {0, 2, 3} with
        // 10, 20, 30 the slope is 30 / (42 / 9), about 6.43; closing the gap to 0, 1, 2 would
        // wrongly give 10.
        for (qsizetype i = 0; i < xs.size(); ++i)
            points.append({xs[i], ys[i]});
        const Fit f = fitOf(points);
        QCOMPARE(f.count, int(xs.size()));
        // qFuzzyCompare is relative and suits these rows because none expects a level of 0. The
        // slope can be 0, so it is compared with an absolute tolerance below.
        QVERIFY(f.level && qFuzzyCompare(*f.level, level));
        // NaN in the table stands for "no slope" and is not equal even to itself, hence isnan
        // instead of a comparison.
        QCOMPARE(f.slope.has_value(), !std::isnan(slope));
        if (f.slope) {
            QVERIFY2(std::abs(*f.slope - slope) < 1e-9, qPrintable(QString::number(*f.slope)));
            // The line passes through the mean point.
            double mx = 0;
            for (int x : xs)
                mx += x;
            mx /= xs.size();
            // For the falling row the intercept is 79, and 79 - 16 × 1.5 gives back the level 55.
            QVERIFY(std::abs(f.intercept + *f.slope * mx - level) < 1e-9);
        }
        // Without points there is no mean, so the level is absent and not 0.
        QVERIFY(!fitOf({}).level);
    }

    // Phases on the cards: a Phase column, lines per phase and subject, points
    // joined only within a phase, and the CSV's Phase column and summary rows.
    void phasesOnTheCards()
    {
        QList<Observation> list;
        // Of 4 intervals these give 25, 50, 75 and 100 %, then an unused entry for the observation
        // without the behavior, then 25 %. The Baseline mean is therefore 50 and its slope 25.
        const QList<QList<int>> marks{{0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {}, {3}};
        const QStringList phases{"Baseline", "Baseline", "Baseline", "Intervention", "Intervention", ""};
        for (int i = 0; i < 6; ++i) {
            SummaryBuilder b(10, 4, false, 40);
            b.startAt(day(i + 1));
            // The fifth observation is in the Intervention phase but has only Talking, which
            // leaves a gap in the Out of Seat card.
            if (i != 4)
                b.behavior("x", "Out of Seat", "partial").marks("x", marks[i]);
            else
                b.behavior("y", "Talking", "frequency");
            if (!phases[i].isEmpty())
                b.s.insert("phase", phases[i]);
            list << obs(b, QString("d%1.corvanta").arg(i + 1));
        }
        const Overview o = build(list);
        const Card &card = *cardNamed(o, "Out of Seat");
        QCOMPARE(card.columns.mid(0, 3), (QStringList{"Date", "Session time", "Phase"}));
        QCOMPARE(card.rows[3][2], QString("Intervention"));
        QCOMPARE(card.rows[5][2], QString("—"));
        // Intervention spans two observations, but one has no value, so it counts 1 and gets no
        // trend. The sixth has no phase and gets no line.
        QCOMPARE(card.phaseLines,
                 (QStringList{"Baseline, Target: 3 observations, level 50.0 %, trend +25.0 % per observation",
                              "Intervention, Target: 1 observation, level 100.0 %"}));
        QVERIFY(card.chart.description.endsWith(" Phases: Baseline, Target: 3 observations, level 50.0 %, trend "
                                                "+25.0 % per observation; Intervention, Target: 1 observation, "
                                                "level 100.0 %."));
        QList<bool> joins;
        // joins(i) is about the step from point i - 1 to point i, so the loop begins at 1.
        for (int i = 1; i < 6; ++i)
            joins << card.chart.joins(i);
        // The step into 3 crosses from Baseline to Intervention and the step into 5 leaves the
        // last phase, so both are broken. The step into 4 stays within Intervention and counts as
        // joined although that slot has no value.
        QCOMPARE(joins, (QList<bool>{true, true, false, true, false}));
        const QByteArray bytes = csv(o);
        QVERIFY(bytes.contains("Date,Session start,File,Phase,Behavior,Method,Subject,Measure,Value\r\n"));
        QVERIFY(
            bytes.contains(",d4.corvanta,Intervention,Out of Seat,Partial interval,Target,% of intervals,100.0\r\n"));
        QVERIFY(bytes.contains(",d6.corvanta,,Out of Seat,"));
        // Summary rows follow the observations and leave date, start and file empty. Talking has a
        // level of 0.00 because its one observation planned it without a press; a trend row
        // appears only where a slope exists.
        QVERIFY(bytes.endsWith(",,,Baseline,Out of Seat,Partial interval,Target,Level,50.0\r\n"
                               ",,,Baseline,Out of Seat,Partial interval,Target,Trend per observation,25.0\r\n"
                               ",,,Intervention,Out of Seat,Partial interval,Target,Level,100.0\r\n"
                               ",,,Intervention,Talking,Frequency counting,Target,Level,0.00\r\n"));
        // Without any phase the cards and the CSV are as they always were.
        for (Observation &x : list)
            x.input = record::ObservationRecord::fromSummary(record::withPhase(x.input.args, "  "));
        // The blank phase set above removes the entry, after which the Phase column and the
        // summary rows must vanish too: 5 columns are the date, the session time and three
        // interval measures.
        const Overview plain = build(list);
        QCOMPARE(cardNamed(plain, "Out of Seat")->columns.size(), 5);
        QVERIFY(cardNamed(plain, "Out of Seat")->phaseLines.isEmpty());
        QVERIFY(!csv(plain).contains("Phase") && !csv(plain).contains("Level"));
    }

    // A goal is read from the latest file that carries one for the behaviour;
    // anything but a number in the measure's range counts as none.
    void goalsInTheFiles_data()
    {
        QTest::addColumn<QVariant>("goals");
        QTest::addColumn<double>("expected"); // NaN: none
        const double none = std::nan("");
        QTest::newRow("a number") << QVariant(QVariantMap{{"Out of Seat", 20}}) << 20.0;
        // Goal names are matched trimmed and case-folded, like card names.
        QTest::newRow("another spelling") << QVariant(QVariantMap{{" out of SEAT ", 12.5}}) << 12.5;
        // A number written as text is refused and not converted.
        QTest::newRow("text") << QVariant(QVariantMap{{"Out of Seat", "20"}}) << none;
        QTest::newRow("negative") << QVariant(QVariantMap{{"Out of Seat", -1}}) << none;
        QTest::newRow("above 100 %") << QVariant(QVariantMap{{"Out of Seat", 100.5}}) << none;
        QTest::newRow("not a map") << QVariant(QVariantList{20}) << none;
        QTest::newRow("another behaviour") << QVariant(QVariantMap{{"Talking", 20}}) << none;
    }
    void goalsInTheFiles()
    {
        QFETCH(QVariant, goals);
        QFETCH(double, expected);
        // Both files are given the behavior, and older carries a valid goal of 50, so each row
        // shows what the latest file's entry does against an earlier one.
        SummaryBuilder older(10, 4, false, 40), latest(10, 4, false, 40);
        older.startAt(day(1)).behavior("x", "Out of Seat", "partial");
        older.s.insert("goals", QVariantMap{{"Out of Seat", 50}});
        latest.startAt(day(2)).behavior("x", "Out of Seat", "partial");
        latest.s.insert("goals", goals);
        // The chart is copied out, since the Overview is a temporary that ends with this
        // statement.
        const Chart chart = build({obs(latest, "b"), obs(older, "a")}).cards[0].chart;
        // value_or(50.0) makes "no goal" and the older file's 50 look the same, so the rows with
        // NaN check that the latest file's unusable entry is not taken.
        QCOMPARE(chart.goal.value_or(50.0), std::isnan(expected) ? 50.0 : expected);
        if (!std::isnan(expected))
            QVERIFY(chart.description.endsWith(" Goal: " + results::formatFixed(expected, 1) + " %."));
    }

    void goalsWrittenAndRemoved()
    {
        QVariantMap s{{"goals", QVariantMap{{"Talking", 3}, {"out of seat", 40}}}};
        // The goal stored under "out of seat" is replaced, not joined by a second entry: the map
        // keeps one key per behavior, in the spelling last given, and leaves Talking alone.
        s = record::withGoal(s, "Out of Seat", 20);
        QCOMPARE(s.value("goals").toMap(), (QVariantMap{{"Talking", 3}, {"Out of Seat", 20.0}}));
        // nullopt removes a goal, again whatever the spelling. When the last one goes, the "goals"
        // key goes with it, so the record does not keep an empty map.
        s = record::withGoal(s, "talking", std::nullopt);
        s = record::withGoal(s, "Out of Seat", std::nullopt);
        QVERIFY(!s.contains("goals"));
        // A stored value that is not a map is replaced by a new map holding just this goal.
        QCOMPARE(record::withGoal({{"goals", "hostile"}}, "X", 1).value("goals").toMap(), (QVariantMap{{"X", 1.0}}));
        // A rate's chart reaches up to its goal.
        SummaryBuilder f(10, 4, false, 60);
        // The highest rate is 3.00 per minute, which alone would end the axis at 5; the goal of 8
        // raises it to 10.
        f.behavior("f", "Calling Out", "frequency").counts("f", {1, 2, 3});
        f.s.insert("goals", QVariantMap{{"Calling Out", 8}});
        const Overview o = build({obs(f, "f")});
        QCOMPARE(o.cards[0].chart.yMax, 10.0);
        QCOMPARE(chartValueText(o.cards[0], 8), QString("8.00 per min"));
        // A phase is cleaned and cut to 60 characters.
        QCOMPARE(notes::phaseOf(record::withPhase({}, QString(" Base\nline ") + QString(80, 'x'))).size(), 60);
        // An empty phase removes the key instead of storing an empty text.
        QVERIFY(!record::withPhase({{"phase", "A"}}, "").contains("phase"));
    }

    // The CSV: observations, then cards, then measures; — is an empty field.
    void csvBytes()
    {
        // With 2 intervals planned, a has 1 of 2 for the target and 2 of 2 for the peer, so 50.0,
        // 100.0 and a ratio of 0.5. Its 2 counts in 40 seconds make 3.00 per minute.
        SummaryBuilder a(10, 2, true, 40), b(10, 2, false, 60);
        a.startAt(day(1)).behavior("x", "On Task", "partial").marks("x", {0}).marks("x", {1, 3}, "composite");
        // The name tests two rules at once: the comma forces quotes, and the leading "=" gets an
        // apostrophe so that a spreadsheet does not run it as a formula.
        a.behavior("f", "=Calls, out", "frequency").counts("f", {1, 2});
        b.startAt(QDateTime()).behavior("y", "on task", "partial").marks("y", {1});
        const Overview o = build({obs(b, "second.corvanta"), obs(a, "first.corvanta")},
                                 {{"gone.corvanta", "the file does not exist"}});
        // The bytes are compared whole, with the UTF-8 byte order mark and CRLF ends. Values carry
        // no unit, so they stay numbers. The second file has rows for the card it lacks too, with
        // empty values, under the card's spelling and not its own.
        QCOMPARE(csv(o), QByteArray("\xEF\xBB\xBF"
                                    "Date,Session start,File,Behavior,Method,Subject,Measure,Value\r\n"
                                    "\"December 1, 2026: 9:58 AM\",2026-12-01T09:58:00.000,first.corvanta,On Task,"
                                    "Partial interval,Target,% of intervals,50.0\r\n"
                                    "\"December 1, 2026: 9:58 AM\",2026-12-01T09:58:00.000,first.corvanta,On Task,"
                                    "Partial interval,Composite peer,% of intervals,100.0\r\n"
                                    "\"December 1, 2026: 9:58 AM\",2026-12-01T09:58:00.000,first.corvanta,On Task,"
                                    "Partial interval,Target,Target / peer,0.5\r\n"
                                    "\"December 1, 2026: 9:58 AM\",2026-12-01T09:58:00.000,first.corvanta,"
                                    "\"'=Calls, out\",Frequency counting,Target,Count,2\r\n"
                                    "\"December 1, 2026: 9:58 AM\",2026-12-01T09:58:00.000,first.corvanta,"
                                    "\"'=Calls, out\",Frequency counting,Target,Rate / min,3.00\r\n"
                                    ",,second.corvanta,On Task,Partial interval,Target,% of intervals,50.0\r\n"
                                    ",,second.corvanta,On Task,Partial interval,Composite peer,% of intervals,\r\n"
                                    ",,second.corvanta,On Task,Partial interval,Target,Target / peer,\r\n"
                                    ",,second.corvanta,\"'=Calls, out\",Frequency counting,Target,Count,\r\n"
                                    ",,second.corvanta,\"'=Calls, out\",Frequency counting,Target,Rate / min,\r\n"));
        // A file that could not be opened adds no rows to the CSV; it is reported in the notes
        // with its reason.
        QCOMPARE(o.notes(), QStringList{"Not opened: gone.corvanta: the file does not exist"});
    }
};

// Needs no display, as these tests work on data and text. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TrendsTest)
#include "domain/record/record_edits.h"
#include "tst_trends.moc"
