/*
 * Drives a RecordingEngine second by second and checks what it records, when it asks to stop and
 * what it hands over at the end. A plan is set, the session is started, and ticks then move the
 * elapsed time on while presses add events. What a press does depends on the behaviour's method,
 * the current interval and whose turn it is, so most tests first run to a chosen second. Results
 * are compared as short strings, which keeps the expected sequences readable in the data tables.
 */
#include "domain/record/session_record.h"
#include "domain/session/recording_engine.h"

#include <QtTest>

using namespace fennick;

namespace {

constexpr Micros kStart = 1765879080000000; // 2025-12-16 around 10:58 UTC
constexpr Micros kSecond = 1000000;

// A plan of made-up ids: with no names loaded they count as student behaviours.
ObservationPlan plan(const QVariantMap &modes, int n, bool composite, const QStringList &ids = {})
{
    // With no ids given, the map's keys are used, and those come in sorted order. Passing ids
    // apart from modes allows an id that has no method at all, as the "ghost" row does.
    ObservationPlan p;
    p.studentId = "single_student";
    p.studentInitials = "J.D.";
    p.behaviorIds = ids.isEmpty() ? modes.keys() : ids;
    p.numIntervals = n;
    p.intervalSeconds = 10;
    p.useCompositePeer = composite;
    p.studentModeByBehaviorId = modes;
    return p;
}

// An engine with its own clock: each tick is one second of wall-clock time.
struct Run {
    RecordingEngine engine;
    Micros now = kStart;
    // The plan has to be set before the start. Everything built on Run is therefore already in
    // session at second 0, and a test of the time before the start needs an engine of its own.
    explicit Run(const ObservationPlan &p)
    {
        engine.setPlan(p);
        engine.start(now);
    }
    RecordingEngine::TickOutcome tick()
    {
        // The engine's tick takes no time, so now is moved by hand alongside it; its value reaches
        // the engine only through start and press.
        now += kSecond;
        return engine.tick();
    }
    // Ticks until the engine itself reports the second. It never goes back: a second already
    // reached causes no tick, so several presses can share one second. The engine must be running,
    // or the loop would not end.
    void runTo(int second)
    {
        while (engine.elapsedSeconds() < second)
            tick();
    }
    // The small offset of 1234 µs puts the press just after the tick and well inside the same
    // second.
    RecordingEngine::Press press(const QString &id) { return engine.press(id, now + 1234); }
};

QString nameOf(RecordingEngine::Press p)
{
    switch (p) {
    case RecordingEngine::Press::Ignored:
        return QStringLiteral("Ignored");
    case RecordingEngine::Press::FlashOnly:
        return QStringLiteral("FlashOnly");
    case RecordingEngine::Press::Recorded:
        return QStringLiteral("Recorded");
    case RecordingEngine::Press::RecordedAndFlash:
        return QStringLiteral("RecordedAndFlash");
    }
    // Reached only by a value outside the enumerators. Leaving out a default label lets the
    // compiler warn when a new one has no case.
    return {};
}

// Writes each event as "<id>:<action>:<subject>:<interval>", in the order the engine keeps them.
// The interval is zero-based: a mark at second 12 with 10 s intervals reads "p:tap:target:1".
QStringList actions(const RecordingEngine &e)
{
    QStringList out;
    for (const BehaviorEvent &ev : e.events())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(ev.behaviorId, textOf(ev.action), textOf(ev.subject))
                   .arg(ev.intervalIndex);
    return out;
}

} // namespace

class RecordingEngineTest : public QObject {
    Q_OBJECT

private slots:
    // Presses at given seconds ("<second> <id> <what the press did>") and the
    // events they leave. Intervals of 10 s; the momentary window is 3 s either
    // side of a boundary; in the grace after the final boundary a momentary mark
    // belongs to the last planned interval and partial or whole have none left.
    void pressesRecordByMethod_data()
    {
        QTest::addColumn<QVariantMap>("modes");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("composite");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("expected");
        const QVariantMap intervalMethods{{"m", "momentary"}, {"p", "partial"}, {"w", "whole"}};

        // The boundary at 10 s opens the window from 7 to 13. Second 9 still marks interval 0 and
        // second 10 already interval 1, so both record; 11 finds interval 1 taken. Second 14 only
        // flashes although interval 1 is marked, so being outside the window counts before being a
        // repeat.
        QTest::newRow("momentary: only inside the window, once an interval")
            << QVariantMap{{"m", "momentary"}} << QStringList() << 5 << false
            << QStringList{"6 m FlashOnly", "9 m RecordedAndFlash", "10 m RecordedAndFlash", "11 m Ignored",
                           "14 m FlashOnly"}
            << QStringList{"m:tap:target:0", "m:tap:target:1"};
        // At second 10 the turn passes to the peer: p records for composite, while f, a count,
        // stays with the target in the same interval.
        QTest::newRow("partial: once per interval and subject; counts always the target")
            << QVariantMap{{"p", "partial"}, {"f", "frequency"}} << QStringList() << 3 << true
            << QStringList{"2 p RecordedAndFlash", "5 p Ignored", "10 p RecordedAndFlash", "10 f RecordedAndFlash"}
            << QStringList{"p:tap:target:0", "p:tap:composite:1", "f:count:target:1"};
        // These presses record without a flash, and N = 0 does not hinder them.
        QTest::newRow("duration: each press toggles")
            << QVariantMap{{"d", "duration"}} << QStringList() << 0 << false
            << QStringList{"0 d Recorded", "3 d Recorded", "4 d Recorded"}
            << QStringList{"d:start:target:0", "d:stop:target:0", "d:start:target:0"};
        QTest::newRow("an unknown id is a partial mark under its id")
            << QVariantMap() << QStringList{"ghost"} << 3 << false << QStringList{"1 ghost RecordedAndFlash"}
            << QStringList{"ghost:tap:target:0"};
        QTest::newRow("grace, no composite, at the final boundary")
            << intervalMethods << QStringList() << 2 << false
            << QStringList{"20 m RecordedAndFlash", "20 p Ignored", "20 w Ignored"} << QStringList{"m:tap:target:1"};
        QTest::newRow("grace, no composite, two seconds on")
            << intervalMethods << QStringList() << 2 << false
            << QStringList{"22 m RecordedAndFlash", "22 p Ignored", "22 w Ignored"} << QStringList{"m:tap:target:1"};
        // Seconds 19 and 21 lie on either side of the final boundary at 20 but both belong to
        // interval 1, so the second press finds it taken.
        QTest::newRow("grace, last interval already marked")
            << intervalMethods << QStringList() << 2 << false << QStringList{"19 m RecordedAndFlash", "21 m Ignored"}
            << QStringList{"m:tap:target:1"};
        // Two planned intervals become four with the peer, so the final boundary is at 40 s and
        // the last index is 3, a peer turn.
        QTest::newRow("grace, composite peer: its last interval")
            << intervalMethods << QStringList() << 2 << true
            << QStringList{"42 m RecordedAndFlash", "42 p Ignored", "42 w Ignored"} << QStringList{"m:tap:composite:3"};
    }
    void pressesRecordByMethod()
    {
        QFETCH(QVariantMap, modes);
        QFETCH(QStringList, ids);
        QFETCH(int, n);
        QFETCH(bool, composite);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, expected);
        Run run(plan(modes, n, composite, ids));
        for (const QString &step : presses) {
            const QStringList parts = step.split(' ');
            run.runTo(parts[0].toInt());
            // Asked before the press, since a recorded press can use up the interval. canPress has
            // to be false for FlashOnly too, because a flash alone leaves no event.
            QCOMPARE(run.engine.canPress(parts[1]), parts[2] != "Ignored" && parts[2] != "FlashOnly");
            QCOMPARE(nameOf(run.press(parts[1])), parts[2]);
        }
        QCOMPARE(actions(run.engine), expected);
    }

    void pressesBeforeStartAndAfterEndRecordNothing()
    {
        RecordingEngine e;
        // Built without Run, which would start the session at once.
        e.setPlan(plan({{"f", "frequency"}}, 3, false));
        QCOMPARE(e.press("f", kStart), RecordingEngine::Press::Ignored);
        QVERIFY(!e.tick().ticked);
        QVERIFY(e.start(kStart));
        QVERIFY(!e.start(kStart + kSecond)); // a second start changes nothing
        QCOMPARE(e.startedAt(), std::optional<Micros>(kStart));
        QVERIFY(e.end());
        QVERIFY(!e.end());
        QCOMPARE(e.press("f", kStart), RecordingEngine::Press::Ignored);
        QVERIFY(e.events().isEmpty());
    }

    // The session asks to end after the planned intervals, and after the grace
    // when a momentary behaviour of the student is planned; never with N = 0.
    void automaticStop_data()
    {
        QTest::addColumn<QVariantMap>("modes");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("composite");
        QTest::addColumn<int>("endsAt"); // -1: never
        QTest::newRow("composite, no momentary") << QVariantMap{{"p", "partial"}} << 3 << true << 60;
        QTest::newRow("composite with momentary grace") << QVariantMap{{"m", "momentary"}} << 3 << true << 63;
        QTest::newRow("no composite") << QVariantMap{{"w", "whole"}} << 3 << false << 30;
        QTest::newRow("N = 0 never stops") << QVariantMap{{"m", "momentary"}} << 0 << true << -1;
    }
    void automaticStop()
    {
        QFETCH(QVariantMap, modes);
        QFETCH(int, n);
        QFETCH(bool, composite);
        QFETCH(int, endsAt);
        // Composite doubles the time: 3 × 10 × 2 = 60 s, and the momentary grace adds 3 to make
        // 63.
        Run run(plan(modes, n, composite));
        int firstEnd = -1;
        // The limit of 500 ticks stands in for "never"; it is far beyond the latest expected stop
        // at 63, and firstEnd then stays -1.
        for (int s = 1; s <= 500 && firstEnd < 0; ++s)
            if (run.tick().shouldEnd)
                firstEnd = s;
        QCOMPARE(firstEnd, endsAt);
    }

    // Each planned interval's boundary is reported once, with its turn; the
    // momentary window opens three seconds before it.
    void boundariesAndWindows()
    {
        Run run(plan({{"m", "momentary"}}, 2, true));
        QStringList seen;
        // Four intervals end at 40 s, and 43 takes in the grace. No boundary is expected at 40,
        // since no interval begins there, yet its window still opens at 37. Interval numbers count
        // from 1 here, unlike those in the events.
        for (int s = 1; s <= 43; ++s) {
            const RecordingEngine::TickOutcome t = run.tick();
            if (t.boundaryInterval > 0)
                seen << QStringLiteral("%1: interval %2%3")
                            .arg(s)
                            .arg(t.boundaryInterval)
                            .arg(t.compositeTurn ? " peer" : "");
            if (t.windowOpened)
                seen << QStringLiteral("%1: window").arg(s);
        }
        QCOMPARE(seen, QStringList({"7: window", "10: interval 2 peer", "17: window", "20: interval 3", "27: window",
                                    "30: interval 4 peer", "37: window"}));
    }

    // Undo takes back the latest event and what it set: a mark frees its
    // interval again, a duration returns to before its press.
    void undo()
    {
        Run run(plan({{"p", "partial"}, {"d", "duration"}}, 3, false));
        run.engine.setNames({{"p", "Out of Seat"}, {"d", "Tantrum"}}, {{"p", "student"}, {"d", "student"}});
        QCOMPARE(run.engine.undo(), std::nullopt);
        // Second 12 lies in the interval with index 1, which the undo message calls interval 2.
        run.runTo(12);
        run.press("p");
        run.press("d");
        QVERIFY(run.engine.durationActive("d"));
        // The duration press came last, so it goes first; the mark of p is only reached by the
        // next undo.
        QVERIFY(run.engine.undo().has_value());
        QVERIFY(!run.engine.durationActive("d"));
        const std::optional<QString> said = run.engine.undo();
        QVERIFY(said && said->startsWith("Undone: Out of Seat") && said->endsWith("(interval 2)"));
        QVERIFY(run.engine.canPress("p"));
        QCOMPARE(nameOf(run.press("p")), QStringLiteral("RecordedAndFlash"));
        QCOMPARE(actions(run.engine), QStringList{"p:tap:target:1"});
    }

    // The summary of a session with no events holds every key.
    void summaryOfAnEmptySession()
    {
        ObservationPlan p = plan({{"unknown-id", "frequency"}}, 0, false);
        p.behaviorDefinitions = {{"unknown-id", "def"}};
        Run run(p);
        run.runTo(5);
        run.engine.end();
        const QVariantMap summary = run.engine.buildSessionSummary();
        // The count catches a key too many, and the loop below names one that is missing.
        QCOMPARE(QStringList(summary.keys()).size(), 18);
        for (const QString &k : summary::kKeys)
            QVERIFY2(summary.contains(k), qPrintable(k));
        QCOMPARE(summary.value("behaviorEvents").toList().size(), 0);
        QCOMPARE(summary.value("elapsedSeconds").toInt(), 5);
        // value() also gives a null for an absent key, so this relies on the loop above having
        // found sessionId.
        QVERIFY(summary.value("sessionId").isNull());
        // A trailing Z would mark the time as UTC in ISO 8601.
        QVERIFY(!summary.value("startedAt").toString().endsWith("Z"));
        QVERIFY(summary.value("behaviorNames").toMap().isEmpty()); // not loaded: no entry
        // Definitions come with the plan, so they are there even though setNames was not called.
        QCOMPARE(summary.value("behaviorDefinitions").toMap().value("unknown-id").toString(), QStringLiteral("def"));
    }
};

QTEST_GUILESS_MAIN(RecordingEngineTest)
#include "tst_recording_engine.moc"
