/*
 * Checks the rules that turn session seconds into intervals, turns and marking windows, and the
 * conversions between methods, actions, subjects or actors and their text. The functions are
 * called directly with fixed values, and no slot leaves state for another. Many text cases come in
 * pairs: strict readers that answer Unknown for an inexact key, and lenient ones that fall back to
 * a usable default. The last test checks the map an event is turned into.
 */
#include "domain/models/event_kinds.h"
#include "domain/models/interval_math.h"
#include "domain/record/session_record.h"

#include <QtTest>

using namespace fennick;

class SessionRulesTest : public QObject {
    Q_OBJECT
private slots:
    void countdownText_data()
    {
        // The LL suffixes in the rows matter: Qt Test requires the type of each value to match its
        // column.
        QTest::addColumn<qlonglong>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "00:00";
        QTest::newRow("75") << 75LL << "01:15";
        QTest::newRow("3599") << 3599LL << "59:59";
        // Minutes run past 59 instead of carrying into hours: 6000 / 60 = 100.
        QTest::newRow("no hours") << 6000LL << "100:00";
    }
    void countdownText()
    {
        QFETCH(qlonglong, seconds);
        QFETCH(QString, text);
        QCOMPARE(intervals::formatCountdown(seconds), text);
    }

    void boundariesAndTurns()
    {
        // L = 10: index, composite turn, seconds to the next boundary.
        struct Case {
            int e;
            int index;
            bool composite;
            int toNext;
        };
        // Turns alternate by interval: even indexes are the target's, odd ones the composite's. At
        // 19 s the index is 19 / 10 = 1, a composite turn with 1 s left. At 20 s the index becomes
        // 2, and the next boundary is a full 10 s away, never 0.
        const Case cases[] = {{0, 0, false, 10}, {9, 0, false, 1},   {10, 1, true, 10},
                              {19, 1, true, 1},  {20, 2, false, 10}, {59, 5, true, 1}};
        for (const Case &c : cases) {
            QCOMPARE(intervals::intervalIndex(c.e, 10), c.index);
            QCOMPARE(intervals::isCompositeTurn(true, c.e, 10), c.composite);
            // Without a composite peer, no second is a composite turn.
            QCOMPARE(intervals::isCompositeTurn(false, c.e, 10), false);
            QCOMPARE(intervals::secsToNextBoundary(c.e, 10), c.toNext);
        }
        // The planned number applies to each subject, so a composite peer doubles it: 3 becomes 6.
        // Zero and negative plans give 0.
        QCOMPARE(intervals::plannedTotalIntervals(3, true), 6);
        QCOMPARE(intervals::plannedTotalIntervals(3, false), 3);
        QCOMPARE(intervals::plannedTotalIntervals(0, true), 0);
        QCOMPARE(intervals::plannedTotalIntervals(-2, false), 0);
    }

    void momentaryWindow_data()
    {
        QTest::addColumn<int>("l");
        QTest::addColumn<QList<int>>("open"); // the clock values 0..2L+4 at which it is open
        // The window reaches 3 s either side of each boundary: 7 to 13 around 10, then 17 to 23
        // around 20. Seconds 0 to 6 are shut because the session start does not count as a
        // boundary.
        QTest::newRow("L=10") << 10 << QList<int>{7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21, 22, 23};
        QTest::newRow("L=8") << 8 << QList<int>{5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};
        // Windows are seven seconds wide, so at L=7 they touch: 4 to 10 is followed directly by 11
        // to 17, and 18 starts the next. At L=8 one second, 12, stays shut between them.
        QTest::newRow("L=7 no gap once open") << 7 << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        // The first window would start at 3 - 3 = 0, so it is open from the first second.
        QTest::newRow("L=3 always") << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    }
    void momentaryWindow()
    {
        QFETCH(int, l);
        QFETCH(QList<int>, open);
        // Tests the shut seconds as well as the open ones. The last value, 2l + 4, lies just past
        // the second window, which ends at 2l + 3.
        for (int e = 0; e <= 2 * l + 4; ++e)
            QVERIFY2(intervals::inMomentaryWindow(true, e, l) == open.contains(e), qPrintable(QString::number(e)));
        // With the first argument false the window stays shut even on the boundary itself.
        QVERIFY(!intervals::inMomentaryWindow(false, l, l));
    }

    void planEntryReading_data()
    {
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<QString>("mode");
        // Blanks around the word and its case are ignored.
        QTest::newRow("whole in capitals with blanks") << QVariant(" WHOLE  ") << "whole";
        // This reader knows only the short names, so the long key falls back to partial;
        // methodFromPlanKey below reads the same text as Whole.
        QTest::newRow("long key is partial") << QVariant("whole_interval") << "partial";
        QTest::newRow("missing is partial") << QVariant() << "partial";
        QTest::newRow("duration") << QVariant("duration") << "duration";
        QTest::newRow("Frequency") << QVariant("Frequency") << "frequency";
        QTest::newRow("momentary") << QVariant("momentary") << "momentary";
        // A value that is not text takes the same fallback instead of failing.
        QTest::newRow("number") << QVariant(7) << "partial";
    }
    void planEntryReading()
    {
        QFETCH(QVariant, entry);
        QFETCH(QString, mode);
        QCOMPARE(textOf(methodFromPlanEntry(entry)), mode);
    }

    void normalisationAndHints()
    {
        // Plan keys may be long or short, but must match exactly. One capital letter gives Unknown
        // here, where the plan entry reader would ignore it.
        QCOMPARE(methodFromPlanKey("partial_interval"), Method::Partial);
        QCOMPARE(methodFromPlanKey("whole_interval"), Method::Whole);
        QCOMPARE(methodFromPlanKey("momentary_time_sampling"), Method::Momentary);
        QCOMPARE(methodFromPlanKey("duration"), Method::Duration);
        QCOMPARE(methodFromPlanKey("partial"), Method::Partial);
        QCOMPARE(methodFromPlanKey("Whole_interval"), Method::Unknown);
        // Every method in the plan table must survive being written as a key and read back, so a
        // new entry needs both directions.
        for (const PlanMethod &m : planMethods())
            QCOMPARE(methodFromPlanKey(planKeyOf(m.method)), m.method);
        QCOMPARE(planKeyOf(Method::Momentary), QStringLiteral("momentary_time_sampling"));
        QCOMPARE(planKeyOf(Method::Duration), QStringLiteral("duration"));
        // The hint is compared character by character, and its ±3s must agree with the window
        // tested above.
        QCOMPARE(liveHintOf(Method::Momentary), QStringLiteral("Momentary • Tap to mark (±3s window)"));
        QCOMPARE(liveHintOf(Method::Duration), QStringLiteral("Duration • Toggle on/off"));
    }

    void kindsFromText_data()
    {
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<Method>("method");
        QTest::newRow("momentary, spaced and capitalised") << QVariant(" Momentary ") << Method::Momentary;
        QTest::newRow("frequency in capitals") << QVariant("FREQUENCY") << Method::Frequency;
        QTest::newRow("duration") << QVariant("duration") << Method::Duration;
        QTest::newRow("whole") << QVariant("whole") << Method::Whole;
        QTest::newRow("a long plan key") << QVariant("whole_interval") << Method::Partial;
        QTest::newRow("unknown text") << QVariant("bogus") << Method::Partial;
        QTest::newRow("missing") << QVariant() << Method::Partial;
    }

    // The same reader as in planEntryReading, checked here by enum value instead of text. It never
    // gives Unknown in these rows: unrecognised or missing entries become Partial.
    void kindsFromText()
    {
        QFETCH(QVariant, entry);
        QFETCH(Method, method);
        QCOMPARE(methodFromPlanEntry(entry), method);
        // The text of a method reads back as the same method.
        QCOMPARE(methodFromPlanEntry(textOf(method)), method);
        // Frequency and Duration are the two methods here that are not scored by interval.
        QCOMPARE(isIntervalMethod(method),
                 method == Method::Partial || method == Method::Whole || method == Method::Momentary);
    }

    // Keys from a summary or a file: exact for the tables, loose for naming.
    void eventKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Method>("exact");
        // Blank text names nothing, while "tally" names a method that is not known, so the two
        // results must stay distinct. Using -1 for nothing works only while every Method value is
        // zero or above.
        QTest::addColumn<int>("named"); // -1: nothing (blank)
        QTest::newRow("key") << "momentary" << Method::Momentary << int(Method::Momentary);
        // The strict lookup rejects the capital, while the lenient one still recognises the name.
        QTest::newRow("capitalised") << "Partial" << Method::Unknown << int(Method::Partial);
        QTest::newRow("spaced") << " duration\t" << Method::Unknown << int(Method::Duration);
        QTest::newRow("long key") << "whole_interval" << Method::Unknown << int(Method::Unknown);
        QTest::newRow("unknown") << "tally" << Method::Unknown << int(Method::Unknown);
        QTest::newRow("blank") << "  " << Method::Unknown << -1;
        QTest::newRow("empty") << "" << Method::Unknown << -1;
    }
    void eventKeys()
    {
        QFETCH(QString, text);
        QFETCH(Method, exact);
        QFETCH(int, named);
        QCOMPARE(methodFromKey(text), exact);
        const std::optional<Method> loose = methodNamedBy(text);
        // The optional must be empty exactly for the blank rows; its value is read only after this
        // check.
        QCOMPARE(loose.has_value(), named >= 0);
        if (loose)
            QCOMPARE(int(*loose), named);
        // A key the strict lookup accepts is exactly the text the method is written as.
        if (exact != Method::Unknown)
            QCOMPARE(textOf(exact), text);
    }

    void actionsAndSubjectsByKey()
    {
        // Each real action must read back from its own text. Unknown is left out because its text
        // is empty, and empty text reads as Unknown.
        for (Action a : {Action::Count, Action::Start, Action::Stop, Action::Tap})
            QCOMPARE(actionFromKey(textOf(a)), a);
        QCOMPARE(actionFromKey("Count"), Action::Unknown);
        QCOMPARE(actionFromKey(""), Action::Unknown);
        QCOMPARE(textOf(Action::Unknown), QString());
        QCOMPARE(subjectFromKey("target"), Subject::Target);
        QCOMPARE(subjectFromKey("composite"), Subject::Composite);
        // Keys are not trimmed: one leading space is enough for Unknown.
        QCOMPARE(subjectFromKey(" target"), Subject::Unknown);
        QCOMPARE(textOf(Subject::Unknown), QString());
    }

    void actorsAndSubjectsFromText()
    {
        QCOMPARE(actorFromText("student"), ActorKind::Student);
        QCOMPARE(actorFromText("teacher_peer"), ActorKind::TeacherPeer);
        // Actor text is matched with its case; anything unrecognised becomes Other.
        QCOMPARE(actorFromText("Teacher_Peer"), ActorKind::Other);
        QCOMPARE(subjectFromText(textOf(Subject::Composite)), Subject::Composite);
        // Unlike subjectFromKey, this reader never reports a miss here: unrecognised text counts
        // as the target.
        QCOMPARE(subjectFromText("anything else"), Subject::Target);
    }

    void eventMapForm()
    {
        // The values are given by position, so they depend on the order of the fields in
        // BehaviorEvent.
        BehaviorEvent e{"b1",
                        "Out of Seat",
                        Method::Partial,
                        Action::Tap,
                        Subject::Composite,
                        3,
                        *fennick::parseTimestamp("2025-03-03T14:05:09.250")};
        const QVariantMap m = e.toMap();
        // The count catches an extra key; the loop over kMapKeys below catches a missing or
        // renamed one.
        QCOMPARE(QStringList(m.keys()).size(), 7);
        // Kinds are enums inside, text in the map.
        QCOMPARE(m.value("mode").toString(), QStringLiteral("partial"));
        QCOMPARE(m.value("action").toString(), QStringLiteral("tap"));
        QCOMPARE(m.value("subject").toString(), QStringLiteral("composite"));
        for (const QString &k : BehaviorEvent::kMapKeys)
            QVERIFY(m.contains(k));
        // Milliseconds must survive the trip from text to time and back.
        QCOMPARE(m.value("timestamp").toString(), QStringLiteral("2025-03-03T14:05:09.250"));
        // The index has to stay an int in the map, not become text or a double.
        QCOMPARE(m.value("intervalIndex").typeId(), QMetaType::Int);
    }
};

// Needs no GUI application; the moc include must follow the class it serves.
QTEST_GUILESS_MAIN(SessionRulesTest)
#include "tst_session_rules.moc"
