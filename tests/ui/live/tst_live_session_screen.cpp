/*
 * Drives the state behind the live session page without its view, mostly by calling tick() for
 * each second instead of waiting for a real clock. A test makes a plan, hands it to the state,
 * starts the session, presses buttons or keys, and reads the result from the engine's events, the
 * button models, the signals or the summary that sessionEnded carries. Where services are set, the
 * same run also reaches a journal on disk and the messages collected in said. The last tests cover
 * two drawing helpers, the badge shadow and the clock text, by comparing pixels.
 */
#include "common/test_support.h"
#include "data/db/db_error.h"
#include "data/repositories/behavior_repo.h"
#include "domain/journal/journal.h"
#include "domain/observation/observation_file.h"
#include "domain/record/session_record.h"
#include "platform/platform.h"
#include "ui/live/badge_shadow.h"
#include "ui/live/clock_text.h"
#include "ui/live/live_session_screen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {
// A plan of made-up ids: with nothing stored they count as student behaviours.
ObservationPlan plan(const QVariantMap &modes, int n = 3, int l = 10, bool composite = false)
{
    // QVariantMap keeps its keys sorted, so the behaviours come in alphabetical order whatever
    // order a test writes them in; tests that name a row or a key rely on this. With the composite
    // peer the n intervals are doubled: n = 3 gives 6 turns. n = 0 gives a plan without a planned
    // end.
    ObservationPlan p;
    p.studentId = "single_student";
    p.studentInitials = "J.D.";
    p.behaviorIds = modes.keys();
    p.numIntervals = n;
    p.intervalSeconds = l;
    p.useCompositePeer = composite;
    p.studentModeByBehaviorId = modes;
    return p;
}

// One tick is one session second, so the tests reach any moment at once.
void ticks(LiveSessionScreenState &s, int count)
{
    for (int i = 0; i < count; ++i)
        s.tick();
}

// Takes a session time, not a number of ticks. A time already passed gives a count of zero or
// less, and nothing happens.
void runTo(LiveSessionScreenState &s, int e) { ticks(s, e - s.elapsedSeconds()); }

// Flattens each event to "id:action:subject:interval" so that a whole log compares as one list.
// The interval is counted from 0 here, while the page's texts count from 1.
QStringList actions(const LiveSessionScreenState &s)
{
    QStringList out;
    for (const auto &e : s.engine().events())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(e.behaviorId, textOf(e.action), textOf(e.subject))
                   .arg(e.intervalIndex);
    return out;
}
// Waits for the ended journal at `path` and checks it recovers to exactly what the page handed on.
journal::Recovery recoveredAsHandedOn(const QString &path, const QVariantMap &handedOn)
{
    journal::Recovery got;
    // The file is read again from the start on each try, until it holds the end of the session or
    // the wait runs out.
    if (!waitFor([&] {
            got = journal::readFile(path);
            return got.ok() && got.ended;
        })) {
        // qFail only records the failure and does not leave the function, hence the return after
        // it. The QFAIL macro would return without a value, which does not fit this function.
        QTest::qFail("the journal did not end", __FILE__, __LINE__);
        return got;
    }
    // The optional may be dereferenced here because the wait above ended with ok() true.
    QVariantMap recovered = *got.summary;
    // The copy from the journal carries this extra entry, which would make the two differ even
    // when the observation is the same.
    recovered.remove("recovery");
    // Both maps are written with the same two further arguments, so a difference in the output can
    // only come from the maps.
    if (observation::toJson(recovered, "t", "a") != observation::toJson(handedOn, "t", "a"))
        QTest::qFail("the recovered observation differs from the one handed on", __FILE__, __LINE__);
    return got;
}
} // namespace

class LiveSessionScreenTest : public QObject {
    Q_OBJECT

    TempDb m_db;
    // Declared after the database because members are built in this order and this one takes the
    // handle. Both live as long as the test object, so stored behaviours and collected messages
    // carry over from one test function to the next.
    TestServices m_services{m_db.db};

private slots:
    void pressesBeforeStartAndSecondStart()
    {
        LiveSessionScreenState s;
        s.setPlan(plan({{"f", "frequency"}}));
        // Before Start a press leaves no event and no flash, so the user gets no sign that
        // something was counted.
        s.pressBehavior("f");
        QVERIFY(s.engine().events().isEmpty());
        QVERIFY(!s.isFlashing("f"));
        s.startSession();
        QVERIFY(s.tickerActive());
        ticks(s, 4);
        // A second start must leave the running session alone: the four seconds already counted
        // stay.
        s.startSession();
        QCOMPARE(s.elapsedSeconds(), 4);
        QVERIFY(s.engine().startedAt().has_value());
    }

    void durationTogglesAndStaysOpenAtTheEnd()
    {
        LiveSessionScreenState s;
        // Without planned intervals nothing ends the session by itself, so the end below is the
        // manual one.
        s.setPlan(plan({{"d", "duration"}}, 0, 10));
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        s.startSession();
        s.pressBehavior("d");
        QVERIFY(s.engine().durationActive("d"));
        QVERIFY(!s.isFlashing("d"));
        s.pressBehavior("d");
        s.pressBehavior("d");
        // Ends at once, without the question that confirmEndSession puts first.
        s.endSessionAndNavigate();
        QCOMPARE(actions(s), QStringList({"d:start:target:0", "d:stop:target:0", "d:start:target:0"}));
        QCOMPARE(ended.size(), 1);
        // The third press opened a run that nobody closed. No stop is made up for it at the end,
        // so the last event handed on is still a start.
        const QVariantList events = ended.first().first().toMap().value("behaviorEvents").toList();
        QCOMPARE(events.last().toMap().value("action").toString(), QStringLiteral("start"));
    }

    void frequencyFlashRestartsWithEachPress()
    {
        LiveSessionScreenState s;
        s.setPlan(plan({{"f", "frequency"}}));
        s.startSession();
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        s.pressBehavior("f");
        QTest::qWait(150);
        s.pressBehavior("f");
        QElapsedTimer sinceLast;
        sinceLast.start();
        // About 300 ms after the first press and 150 ms after the second: a flash timed from the
        // first press would be out by now. Both clocks are checked because a slow machine can
        // stretch either wait.
        QTest::qWait(150);
        // Past the first press's 250 ms, still lit by the restarted one (unless the machine stalled).
        if (sinceFirst.elapsed() > 250 && sinceLast.elapsed() < 240)
            QVERIFY(s.isFlashing("f"));
        s.pressBehavior("f");
        QVERIFY(waitFor([&] { return !s.isFlashing("f"); }, 1000));
        // Restarting the flash does not swallow a count: three presses, three events.
        QCOMPARE(s.engine().events().size(), 3);
    }

    // When the engine says the plan is over, the page ends the session once and
    // hands the summary on; the chip has counted past the plan.
    void automaticStopEndsOnce()
    {
        LiveSessionScreenState s;
        // Three intervals for each of two subjects make six turns of 10 s, 60 s in all. The
        // momentary behaviour then adds the grace: seconds 60, 61 and 62 still run, and the tick
        // to 63 ends the session.
        s.setPlan(plan({{"m", "momentary"}}, 3, 10, true));
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        s.startSession();
        runTo(s, 62);
        QCOMPARE(ended.size(), 0);
        s.tick();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!s.running());
        QVERIFY(!s.tickerActive());
        // At 63 s the count is 63 / 10 + 1 = 7; it is not held at the planned 6.
        QCOMPARE(s.intervalsText(), QStringLiteral("Interval 7 of 6"));
        s.endSessionAndNavigate(); // a manual end afterwards does nothing
        QCOMPARE(ended.size(), 1);
    }

    // After the final boundary a momentary mark still belongs to the last planned
    // interval; partial and whole have no interval left to mark.
    void graceAfterTheFinalBoundary_data()
    {
        QTest::addColumn<bool>("composite");
        QTest::addColumn<int>("pressAt");
        QTest::addColumn<bool>("markedBefore");
        QTest::addColumn<QStringList>("expected");
        // N = 2, L = 10: T = 2 (last index 1, target) or T = 4 (last index 3, composite).
        QTest::newRow("no composite, E = T*L") << false << 20 << false << QStringList{"m:tap:target:1"};
        QTest::newRow("no composite, E = T*L+2") << false << 22 << false << QStringList{"m:tap:target:1"};
        QTest::newRow("no composite, last already marked") << false << 21 << true << QStringList{"m:tap:target:1"};
        // Turns alternate from the target at index 0, so the last one, index 3, belongs to the
        // composite peer and the late mark must carry that subject.
        QTest::newRow("composite, E = T*L") << true << 40 << false << QStringList{"m:tap:composite:3"};
        QTest::newRow("composite, E = T*L+2") << true << 42 << false << QStringList{"m:tap:composite:3"};
        QTest::newRow("composite, last already marked") << true << 40 << true << QStringList{"m:tap:composite:3"};
    }
    void graceAfterTheFinalBoundary()
    {
        QFETCH(bool, composite);
        QFETCH(int, pressAt);
        QFETCH(bool, markedBefore);
        QFETCH(QStringList, expected);
        LiveSessionScreenState s;
        s.setPlan(plan({{"m", "momentary"}, {"p", "partial"}, {"w", "whole"}}, 2, 10, composite));
        s.startSession();
        const int total = composite ? 40 : 20;
        if (markedBefore) {
            // One second before the final boundary, 19 / 10 = 1 or 39 / 10 = 3, so this mark lands
            // in the last interval by the normal count. The later press in the grace is then a
            // second mark for the same interval and must be refused.
            runTo(s, total - 1);
            s.pressBehavior("m");
        }
        runTo(s, pressAt);
        QVERIFY(s.engine().inGrace());
        QVERIFY(s.running());
        // In the grace a momentary button can be pressed only while the last interval has no mark.
        QCOMPARE(s.engine().canPress("m"), !markedBefore);
        QVERIFY(!s.engine().canPress("p"));
        QVERIFY(!s.engine().canPress("w"));
        QVERIFY(!s.buttonLook("p").enabled);
        QVERIFY(!s.buttonLook("p").outlined);
        QTest::qWait(300); // let any earlier flash end
        s.pressBehavior("m");
        QCOMPARE(s.isFlashing("m"), !markedBefore);
        s.pressBehavior("p");
        s.pressBehavior("w");
        QVERIFY(!s.isFlashing("p"));
        QVERIFY(!s.isFlashing("w"));
        QCOMPARE(actions(s), expected);
        // The chip keeps counting past the plan.
        QCOMPARE(s.intervalsText(), QStringLiteral("Interval %1 of %2").arg(total / 10 + 1).arg(total / 10));
    }

    void teacherPeerNeverCountsForTheGrace()
    {
        BehaviorRepo repo(m_db.db);
        const BehaviorDef tp = await(repo.add("teacher_peer", "Praise", std::nullopt));
        ObservationPlan p = plan({}, 2, 10, false);
        p.behaviorIds = {tp.id};
        // The plan asks for momentary, but for a behaviour whose stored actor is teacher_peer the
        // engine must settle on frequency. The mode for x belongs to no planned behaviour and must
        // not matter either.
        p.studentModeByBehaviorId = {{tp.id, "momentary"}, {"x", "duration"}};
        LiveSessionScreenState s;
        s.setServices(&m_services.services);
        s.setPlan(p);
        s.resolveBehaviorNames();
        // The actor comes from the database, so the method is checked only after the names have
        // arrived.
        QVERIFY(waitFor([&] { return !s.loadingNames(); }));
        QCOMPARE(s.engine().methodFor(tp.id), Method::Frequency);
        QVERIFY(!s.engine().hasAnyMomentaryTarget());
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        s.startSession();
        s.pressBehavior(tp.id);
        QCOMPARE(actions(s), QStringList({tp.id + ":count:target:0"}));
        QCOMPARE(s.engine().events().first().behaviorLabel, QStringLiteral("Praise"));
        // With no momentary target there is no grace: the session ends on the final boundary
        // itself, 2 * 10 = 20 s, and not three seconds later.
        runTo(s, 20);
        QCOMPARE(ended.size(), 1);
        const QVariantMap summary = ended.first().first().toMap();
        QCOMPARE(summary.value("behaviorActors").toMap().value(tp.id).toString(), QStringLiteral("teacher_peer"));
        // The section and the hint follow the actor.
        QCOMPARE(s.buttonModel(2)->rowCount(), 1);
    }

    void endingAsksFirstAndHandsOnTheSummary()
    {
        LiveSessionScreenState s;
        s.setServices(&m_services.services);
        ObservationPlan p = plan({{"unknown-id", "frequency"}});
        p.behaviorDefinitions = {{"unknown-id", "def"}};
        s.setPlan(p);
        s.resolveBehaviorNames();
        QVERIFY(waitFor([&] { return !s.loadingNames(); }));
        // An id that the database does not know is not a loading error; the session can still be
        // run with it.
        QVERIFY(s.namesError().isEmpty());
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        s.startSession();
        ticks(s, 5);
        // This only puts the question. The session goes on until the answer is true, and a refusal
        // leaves it ready to be asked again.
        s.confirmEndSession();
        QVERIFY(s.confirmPending());
        s.answerEndConfirmation(false);
        QVERIFY(s.running());
        s.confirmEndSession();
        s.answerEndConfirmation(true);
        QCOMPARE(ended.size(), 1);
        // The engine's summary is handed on as it is.
        QCOMPARE(ended.first().first().toMap(), s.engine().buildSessionSummary());
        QCOMPARE(ended.first().first().toMap().value("elapsedSeconds").toInt(), 5);
    }

    // What the page records reaches its journal: read back, the journal gives
    // the summary the page handed on.
    void theJournalHoldsWhatThePageHandsOn()
    {
        LiveSessionScreenState s;
        s.setServices(&m_services.services);
        s.setPlan(plan({{"f", "frequency"}, {"d", "duration"}, {"p", "partial"}}, 3, 10, true));
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        QVERIFY(s.journal().isEmpty());
        s.startSession();
        // The journal exists only from Start on. Its path is kept here because the file is read
        // back after the session has ended.
        const QString path = s.journal();
        QVERIFY(path.startsWith(m_services.journalFolder()));
        s.pressBehavior("d");
        ticks(s, 3);
        s.pressBehavior("f");
        s.pressBehavior("p");
        // Takes back the mark of interval 0, so the same interval can be marked again by the next
        // press. The journal has to carry the undo as well, or reading it back would give one
        // event too many.
        s.undo();
        s.pressBehavior("p");
        ticks(s, 9);
        s.pressBehavior("p");
        s.confirmEndSession();
        s.answerEndConfirmation(true);
        QCOMPARE(ended.size(), 1);
        QVariantMap handedOn = ended.first().first().toMap();
        const journal::Recovery got = recoveredAsHandedOn(path, handedOn);
        // What remains is the start of d, one count of f, and two marks of p, the second one at 12
        // s in interval 1.
        QCOMPARE(got.eventCount, 4);
        m_services.journals.discard(path);
        QVERIFY(waitFor([&] { return !QFile::exists(path); }));
    }

    // Notes: the moment is the field's opening, not Enter; Escape and empty
    // drop it; undo takes back a press or a note, whichever came last; the
    // journal recovers them; a note typed when the session ends is kept.
    void notesWhileRecording()
    {
        LiveSessionScreenState s;
        s.setServices(&m_services.services);
        s.setPlan(plan({{"f", "frequency"}}, 10, 10));
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        s.openNote(); // before Start there is no session time to note
        QVERIFY(!s.noteOpen());
        s.startSession();
        const QString path = s.journal();
        // The note below opens at 5 s and is kept at 9 s; it must carry the 5.
        ticks(s, 5);
        s.openNote();
        QVERIFY(s.noteOpen());
        QCOMPARE(s.noteFieldName(), QStringLiteral("Note at 00:05"));
        ticks(s, 4); // typing takes a while; the clock runs on
        // The spaces at both ends go and the line break becomes a space, so a note is one line of
        // text.
        s.keepNote(QStringLiteral("  teacher moved him\nto the front  "));
        QVERIFY(!s.noteOpen());
        QCOMPARE(s.engine().notes().size(), 1);
        QCOMPARE(s.engine().notes().first().sessionSeconds, 5);
        QCOMPARE(s.engine().notes().first().text, QStringLiteral("teacher moved him to the front"));
        s.openNote();
        s.dropNote(); // Escape
        s.openNote();
        s.keepNote(QStringLiteral("   ")); // empty
        // Neither the dropped note nor the one made only of spaces was added.
        QCOMPARE(s.engine().notes().size(), 1);
        QVERIFY(s.canUndo());

        s.pressBehavior("f");
        // The press was at 9 s, so this reaches 21 s, the time of the next note.
        ticks(s, 12);
        s.openNote();
        s.keepNote(QStringLiteral("fire drill"));
        QCOMPARE(s.notesList().first().toMap().value("text").toString(), QStringLiteral("fire drill")); // newest first
        QCOMPARE(s.notesList().first().toMap().value("time").toString(), QStringLiteral("00:21"));
        // Three undos walk back through presses and notes as one sequence: the note at 21 s, the
        // press at 9 s, then the note at 5 s. After them nothing is left to take back.
        QCOMPARE(s.undo(), QStringLiteral("Undone: note at 00:21"));
        QCOMPARE(s.engine().events().size(), 1);
        QVERIFY(s.undo().startsWith(QStringLiteral("Undone: f, count")));
        QCOMPARE(s.undo(), QStringLiteral("Undone: note at 00:05"));
        QVERIFY(!s.canUndo());
        s.openNote();
        s.keepNote(QStringLiteral("back on task"));
        s.pressBehavior("f");
        // The session ends while a note is being typed: the draft is kept.
        s.openNote();
        // The draft is never kept by hand: ending the session must do what keepNote would have
        // done.
        s.setNoteDraft(QStringLiteral("left the room"));
        s.confirmEndSession();
        s.answerEndConfirmation(true);
        QCOMPARE(ended.size(), 1);
        const QVariantMap handedOn = ended.first().first().toMap();
        const QVariantList notes = handedOn.value("notes").toList();
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.at(0).toMap().value("text").toString(), QStringLiteral("back on task"));
        QCOMPARE(notes.at(1).toMap().value("text").toString(), QStringLiteral("left the room"));
        // The clock still stands at 21 s, and 21 / 10 gives interval 2, counted from 0.
        QCOMPARE(notes.at(0).toMap().value("intervalIndex").toInt(), 2);

        // The undone notes and the undone press were journalled too, so this also checks that
        // recovery leaves them out.
        recoveredAsHandedOn(path, handedOn);
        m_services.journals.discard(path);
    }

    // A journal that cannot be written: said once, and recording goes on.
    void anUnwritableJournalIsSaidOnce()
    {
        QTemporaryDir dir;
        journal::Journals nowhere(test::folderThatCannotBeMade(dir));
        // Everything but the journals is borrowed from the shared services, the platform included,
        // so the message still arrives in m_services.said.
        AppServices services(
            &m_services.services.students(), &m_services.services.behaviors(), [this] { return m_db.db; },
            m_services.platform(), &nowhere);
        // Declared after the services and the journals it is given, so it is destroyed before
        // them.
        LiveSessionScreenState s;
        s.setServices(&services);
        s.setPlan(plan({{"f", "frequency"}}));
        m_services.said.clear();
        s.startSession();
        // Several entries are recorded, so there is more than one occasion on which the failure
        // could be reported again.
        for (int i = 0; i < 5; ++i) {
            s.pressBehavior("f");
            s.tick();
        }
        const QString expected = "This observation is not being kept safe on disk: the folder " +
                                 QDir::toNativeSeparators(nowhere.folder()) + " cannot be created.";
        QVERIFY(waitFor([&] { return m_services.said.contains(expected); }));
        // Leaves time for a repeated message to show up before the count is taken.
        QTest::qWait(100);
        QCOMPARE(m_services.said.count(expected), 1);
        QCOMPARE(s.engine().events().size(), 5);
    }

    void namesThatFailToLoad()
    {
        // The function that should give the database handle throws, which stands for a database
        // that cannot be reached.
        AppServices gone(
            &m_services.services.students(), &m_services.services.behaviors(),
            []() -> DbHandle { throw DbError("gone"); }, m_services.platform(), &m_services.journals);
        LiveSessionScreenState s;
        s.setServices(&gone);
        s.setPlan(plan({{"a", "frequency"}}));
        s.resolveBehaviorNames();
        // No wait is needed here: the error is dealt with inside resolveBehaviorNames(), and the
        // loading state is over when it returns.
        QVERIFY(!s.loadingNames());
        QCOMPARE(s.namesError(), QStringLiteral("Failed to load behavior names"));
        for (const QVariant &sec : s.sections())
            QCOMPARE(sec.toMap().value("message").toString(), QStringLiteral("Failed to load behavior names"));
        s.startSession();
        // The sections show the message in place of their buttons, so key 1 has no button to
        // reach.
        s.pressKey(1); // nothing can be pressed
        QVERIFY(s.engine().events().isEmpty());
    }

    // A button's name and hint are made once, and again when the names arrive
    // or the language changes.
    void buttonsFollowTheirNamesAndTheLanguage()
    {
        BehaviorRepo repo(m_db.db);
        const BehaviorDef b = await(repo.add("student", "Calls out", std::nullopt));
        LiveSessionScreenState s;
        s.setServices(&m_services.services);
        s.setPlan(plan({{b.id, "frequency"}}));
        s.resolveBehaviorNames();
        QVERIFY(waitFor([&] { return !s.loadingNames(); }));
        // Reads the model anew on each call, so the same lambda shows the text before and after a
        // change. Any row count other than one gives a text that no comparison below expects.
        const auto row = [&](int role) {
            const LiveButtonModel *m = s.buttonModel(1);
            return m->rowCount() == 1 ? m->data(m->index(0), role).toString() : QStringLiteral("(no row)");
        };
        QCOMPARE(row(LiveButtonModel::NameRole), QStringLiteral("Calls out"));
        const QString english = row(LiveButtonModel::HintRole);
        QCOMPARE(english, QStringLiteral("Frequency • Tap to count"));
        s.startSession();
        ticks(s, 3);
        m_services.services.chooseLanguage(QStringLiteral("es"));
        // Read into a variable, with the language set back before the comparison: a failing
        // QCOMPARE leaves the function, and the shared services would stay in Spanish for the
        // tests after it.
        const QString spanish = row(LiveButtonModel::HintRole);
        m_services.services.chooseLanguage(QStringLiteral("en"));
        QCOMPARE(spanish, QStringLiteral("Frecuencia • Toque para contar"));
        QCOMPARE(row(LiveButtonModel::HintRole), english);
    }

    void emptyPlanNeedsNoLoading()
    {
        LiveSessionScreenState s;
        s.setServices(&m_services.services);
        s.setPlan(plan({}, 0));
        s.resolveBehaviorNames();
        QVERIFY(!s.loadingNames());
        // With no intervals planned there is no total to count towards, so a dash takes the place
        // of the numbers.
        QCOMPARE(s.intervalsText(), QStringLiteral("Interval —"));
        QCOMPARE(s.title(), QStringLiteral("Live: J.D."));
        for (const QVariant &sec : s.sections())
            QCOMPARE(sec.toMap().value("message").toString(), QStringLiteral("No behaviors in this section."));
    }

    void keysPressButtonsInShownOrder()
    {
        LiveSessionScreenState s;
        // Keys follow sections: interval methods first, then event methods.
        ObservationPlan p = plan({{"a-freq", "frequency"}, {"b-part", "partial"}});
        p.behaviorIds = {"a-freq", "b-part"};
        s.setPlan(p);
        QCOMPARE(s.buttonOrder(), QStringList({"b-part", "a-freq"}));
        s.startSession();
        // Key 2 is a-freq and key 1 is b-part, the reverse of the plan's order, and the log below
        // shows them as they were pressed.
        s.pressKey(2);
        s.pressKey(1);
        s.pressKey(1); // marked: the disabled button ignores its key
        s.pressKey(3); // no such button
        QCOMPARE(actions(s), QStringList({"a-freq:count:target:0", "b-part:tap:target:0"}));
    }

    void drawnStateDuringACompositeInterval()
    {
        LiveSessionScreenState s;
        s.setPlan(plan({{"p", "partial"}}, 3, 10, true));
        // Before Start the countdown shows zero and not the interval's length, while the interval
        // text already names the first of 3 * 2 turns.
        QCOMPARE(s.countdownText(), QStringLiteral("00:00"));
        QCOMPARE(s.intervalsText(), QStringLiteral("Interval 1 of 6"));
        s.startSession();
        runTo(s, 10);
        QCOMPARE(s.turnLabel(), QStringLiteral("COMPOSITE"));
        QCOMPARE(s.intervalsText(), QStringLiteral("Interval 2 of 6"));
        // On a boundary the countdown belongs to the new interval and is full again, 10 s, rather
        // than showing the 0 of the old one.
        QCOMPARE(s.countdownText(), QStringLiteral("00:10"));
        LiveButtonModel *buttons = s.buttonModel(0);
        // The data is fetched through the index at each call, so the checks after the press see
        // the new state of the same row.
        auto role = [buttons](int r) { return buttons->data(buttons->index(0), r).toBool(); };
        QVERIFY(role(LiveButtonModel::OutlinedRole));
        QVERIFY(role(LiveButtonModel::EnabledRole));
        s.pressBehavior("p");
        QVERIFY(!role(LiveButtonModel::OutlinedRole));
        QVERIFY(!role(LiveButtonModel::EnabledRole));
        runTo(s, 20);
        QCOMPARE(s.turnLabel(), QStringLiteral("TARGET"));
    }

    // Ticks and presses signal the rows whose look changed; they never rebuild
    // the buttons, so a press held across a tick is not lost.
    void ticksAndPressesOnlyChangeRows()
    {
        LiveSessionScreenState s;
        // The sorted ids are d, f, p. The interval section holds p; the event section holds d in
        // row 0 and f in row 1.
        s.setPlan(plan({{"f", "frequency"}, {"p", "partial"}, {"d", "duration"}}));
        QSignalSpy resets0(s.buttonModel(0), &QAbstractItemModel::modelReset);
        QSignalSpy resets1(s.buttonModel(1), &QAbstractItemModel::modelReset);
        QSignalSpy rows1(s.buttonModel(1), &QAbstractItemModel::dataChanged);
        QSignalSpy seconds(&s, &LiveSessionScreenState::secondChanged);
        QSignalSpy intervals(&s, &LiveSessionScreenState::intervalChanged);
        QSignalSpy sections(&s, &LiveSessionScreenState::sectionsChanged);
        s.startSession();
        // Starting may change the look of rows as well; those signals are dropped so that only
        // ticks and presses are judged.
        rows1.clear();
        for (int i = 0; i < 12; ++i) {
            s.tick();
            // Even steps press p and odd ones f. Most presses of p meet a button that is already
            // marked, which must not rebuild the list either.
            s.pressBehavior(i % 2 ? "f" : "p");
        }
        QCOMPARE(resets0.size(), 0);
        QCOMPARE(resets1.size(), 0);
        QCOMPARE(sections.size(), 0);
        QVERIFY(seconds.size() >= 12);
        QCOMPARE(intervals.size(), 2); // the start and the boundary at 10 s, not every second
        // Only the frequency row flashed in the event section; the duration row never changed.
        for (const QList<QVariant> &args : std::as_const(rows1))
            QCOMPARE(args.at(0).value<QModelIndex>().row(), 1);
        QVERIFY(!rows1.isEmpty());
        QCOMPARE(s.buttonModel(1)->looks().at(1).id, QStringLiteral("f"));
        // Keys are numbered across the sections, not within each: p is 1, d is 2 and f is 3.
        QCOMPARE(s.buttonLook("f").key, QStringLiteral("3"));
        QCOMPARE(s.buttonModel(0)->looks().first().id, QStringLiteral("p"));
    }

    void leavingBeforeStartIsAllowed()
    {
        LiveSessionScreenState s;
        s.setPlan(plan({{"a", "frequency"}}));
        QSignalSpy asked(&s, &LiveSessionScreenState::confirmEndRequested);
        QSignalSpy left(&s, &LiveSessionScreenState::leaveRequested);
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        // The same call as for ending, but before Start it asks about leaving. A yes then emits
        // leaveRequested, and no summary is handed on.
        s.confirmEndSession();
        QCOMPARE(asked.first().first().toString(), QStringLiteral("Leave the live session screen?"));
        s.answerEndConfirmation(true);
        QCOMPARE(left.size(), 1);
        QCOMPARE(ended.size(), 0);
    }

    void endDialogNamesRunningDurations_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("text");
        const QString plain = "End the session now?";
        QTest::newRow("none running") << QStringList{} << plain;
        QTest::newRow("started and stopped") << QStringList{"d2", "d2"} << plain;
        // d2 is started and stopped again, f has no run, and d3 was started before d1. The text
        // still names d1 first, because it follows the buttons and not the presses.
        QTest::newRow("two running, button order")
            << QStringList{"d3", "d2", "d2", "d1", "f"}
            << plain + "\nStill timing: d1, d3. Their current run will not be counted.";
    }
    void endDialogNamesRunningDurations()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, text);
        LiveSessionScreenState s;
        s.setPlan(plan({{"d1", "duration"}, {"d2", "duration"}, {"d3", "duration"}, {"f", "frequency"}}, 0));
        QSignalSpy asked(&s, &LiveSessionScreenState::confirmEndRequested);
        s.startSession();
        for (const QString &id : presses)
            s.pressBehavior(id);
        s.confirmEndSession();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toString(), text);
    }

    void intervalCues_data()
    {
        QTest::addColumn<QVariantMap>("modes");
        QTest::addColumn<bool>("composite");
        QTest::addColumn<QStringList>("boundaries"); // "E:number:composite"
        // The window opens three seconds before each boundary, the final one included: 7 for 10,
        // and 37 for 40. The final boundary itself gives no boundary cue, so the composite row
        // ends with 30 and not 40.
        QTest::addColumn<QList<int>>("windowOpenings");
        // N = 2, L = 10.
        QTest::newRow("composite with momentary")
            << QVariantMap{{"m", "momentary"}} << true << QStringList{"10:2:1", "20:3:0", "30:4:1"}
            << QList<int>{7, 17, 27, 37};
        QTest::newRow("target only, no momentary")
            << QVariantMap{{"p", "partial"}, {"f", "frequency"}} << false << QStringList{"10:2:0"} << QList<int>{};
        QTest::newRow("target only with momentary")
            << QVariantMap{{"m", "momentary"}} << false << QStringList{"10:2:0"} << QList<int>{7, 17};
    }
    void intervalCues()
    {
        QFETCH(QVariantMap, modes);
        QFETCH(bool, composite);
        QFETCH(QStringList, boundaries);
        QFETCH(QList<int>, windowOpenings);
        LiveSessionScreenState s;
        s.setPlan(plan(modes, 2, 10, composite));
        QStringList seenBoundaries;
        QList<int> seenWindows;
        // Test object and state live in the same thread, so the slot runs inside tick() and
        // elapsedSeconds() is the very second of the cue.
        connect(&s, &LiveSessionScreenState::intervalBoundary, this, [&](int number, bool compositeTurn) {
            seenBoundaries << QStringLiteral("%1:%2:%3").arg(s.elapsedSeconds()).arg(number).arg(int(compositeTurn));
        });
        connect(&s, &LiveSessionScreenState::momentaryWindowOpening, this, [&] { seenWindows << s.elapsedSeconds(); });
        // An entry from this tick would stand in front of the expected ones and fail the
        // comparison.
        s.tick(); // no cue before Start
        s.startSession();
        // Runs until the plan ends by itself; a plan with no intervals would keep this loop going
        // for ever.
        while (s.running())
            s.tick();
        QCOMPARE(seenBoundaries, boundaries);
        QCOMPARE(seenWindows, windowOpenings);
    }

    void soundCueIsOffUntilSwitchedAndThenStaysOn()
    {
        // Has its own services so that the switch begins as off and the shared ones are not
        // changed.
        TestServices run(m_db.db); // one run of the program
        {
            LiveSessionScreenState s;
            s.setServices(&run.services);
            QVERIFY(!s.soundCue());
            QSignalSpy changed(&s, &LiveSessionScreenState::soundCueChanged);
            s.toggleSoundCue();
            QVERIFY(s.soundCue());
            QCOMPARE(changed.size(), 1);
        }
        LiveSessionScreenState next; // a later live page of the same run
        // Connected before setServices because that is the call in which the page takes over the
        // stored switch and signals the change.
        QSignalSpy changed(&next, &LiveSessionScreenState::soundCueChanged);
        next.setServices(&run.services);
        QCOMPARE(changed.size(), 1);
        QVERIFY(next.soundCue());
        next.setSoundCue(false);
        QVERIFY(!next.soundCue());
        // The page writes the switch through to the services, so turning it off also holds for
        // later pages.
        QVERIFY(!run.services.soundCue());
        next.setServices(&m_services.services);
        m_services.said.clear();
        next.reportSoundCueUnavailable();
        QCOMPARE(m_services.said, QStringList{QStringLiteral("The sound cue is not available on this computer.")});
    }

    void undo_data()
    {
        QTest::addColumn<QVariantMap>("modes");
        QTest::addColumn<bool>("composite");
        QTest::addColumn<QStringList>("steps"); // "press:id", "tick:n", "undo", "end"
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("check"); // "markable:id", "running:id", "stopped:id" or ""
        QTest::newRow("frequency count") << QVariantMap{{"f", "frequency"}} << false
                                         << QStringList{"press:f", "press:f", "undo"} << QStringList{"f:count:target:0"}
                                         << QStringList{"Undone: f, count (interval 1)"} << QString();
        // Twelve seconds are in the interval with index 1, which the message gives as interval 2.
        QTest::newRow("partial mark, then marked again")
            << QVariantMap{{"p", "partial"}} << false << QStringList{"tick:12", "press:p", "undo"} << QStringList{}
            << QStringList{"Undone: p, partial interval mark (interval 2)"} << "markable:p";
        QTest::newRow("whole mark") << QVariantMap{{"w", "whole"}} << false << QStringList{"press:w", "undo"}
                                    << QStringList{} << QStringList{"Undone: w, whole interval mark (interval 1)"}
                                    << "markable:w";
        QTest::newRow("momentary composite mark")
            << QVariantMap{{"m", "momentary"}} << true << QStringList{"tick:11", "press:m", "undo"} << QStringList{}
            << QStringList{"Undone: m, momentary mark (interval 2, composite peer)"} << "markable:m";
        QTest::newRow("duration running")
            << QVariantMap{{"d", "duration"}} << false << QStringList{"press:d", "undo"} << QStringList{}
            << QStringList{"Undone: d, duration start (interval 1)"} << "stopped:d";
        // Undoing a stop removes only the stop: the start stays in the log and the run is open
        // again.
        QTest::newRow("duration stopped")
            << QVariantMap{{"d", "duration"}} << false << QStringList{"press:d", "tick:3", "press:d", "undo"}
            << QStringList{"d:start:target:0"} << QStringList{"Undone: d, duration stop (interval 1)"} << "running:d";
        QTest::newRow("twice goes one further back")
            << QVariantMap{{"f", "frequency"}, {"p", "partial"}} << false
            << QStringList{"press:f", "press:p", "undo", "undo"} << QStringList{}
            << QStringList{"Undone: p, partial interval mark (interval 1)", "Undone: f, count (interval 1)"}
            << "markable:p";
        QTest::newRow("nothing to undo") << QVariantMap{{"f", "frequency"}} << false << QStringList{"undo"}
                                         << QStringList{} << QStringList{} << QString();
        // Two intervals of 10 s without a momentary behaviour end at 20 s. The undo comes after
        // that, so it changes nothing and says nothing.
        QTest::newRow("after the automatic stop")
            << QVariantMap{{"f", "frequency"}} << false << QStringList{"press:f", "tick:20", "undo"}
            << QStringList{"f:count:target:0"} << QStringList{} << QString();
    }
    void undo()
    {
        QFETCH(QVariantMap, modes);
        QFETCH(bool, composite);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, events);
        QFETCH(QStringList, messages);
        QFETCH(QString, check);
        LiveSessionScreenState s;
        s.setPlan(plan(modes, 2, 10, composite));
        QVERIFY(!s.canUndo());
        QSignalSpy ended(&s, &LiveSessionScreenState::sessionEnded);
        s.setServices(&m_services.services);
        m_services.said.clear();
        // A reference, so it shows the messages that arrive while the steps run.
        const QStringList &posted = m_services.said;
        s.startSession();
        for (const QString &step : steps) {
            // "undo" splits into a single part, so the second part is read only for press and
            // tick.
            const QStringList parts = step.split(':');
            if (parts[0] == "press")
                s.pressBehavior(parts[1]);
            else if (parts[0] == "tick")
                ticks(s, parts[1].toInt());
            else if (parts[0] == "undo")
                s.undo();
        }
        QCOMPARE(actions(s), events);
        QCOMPARE(posted, messages);
        const QString id = check.section(':', 1);
        if (check.startsWith("markable")) {
            QVERIFY(s.engine().canPress(id));
            // Goes beyond asking canPress: the mark is made again, and the log must grow by
            // exactly one over the expected list.
            s.pressBehavior(id);
            QCOMPARE(s.engine().events().size(), events.size() + 1);
        } else if (check.startsWith("running")) {
            QVERIFY(s.engine().durationActive(id));
        } else if (check.startsWith("stopped")) {
            QVERIFY(!s.engine().durationActive(id));
        }
        // The summary never sees an undone event.
        s.endSessionAndNavigate();
        // In the row that stopped by itself the call above does nothing and the summary is the one
        // from the automatic end; otherwise it comes from this manual end.
        const QVariantList summaryEvents =
            (ended.isEmpty() ? s.engine().buildSessionSummary() : ended.last().first().toMap())
                .value("behaviorEvents")
                .toList();
        QCOMPARE(summaryEvents.size(), s.engine().events().size());
        QVERIFY(!s.canUndo());
        QCOMPARE(s.undo(), QString());
    }

    // The badge's shadow at the size it is drawn: the blurred corners as they
    // are, the edges and the middle stretched, for any size the badge takes.
    void badgeShadowKeepsItsCornersAtAnySize_data()
    {
        // The id is the colour, a slash and width x height. An id that cannot be used gives an
        // empty image, 0 x 0, rather than one of some default size.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("at rest") << "green/118x78" << QSize(118, 78);
        QTest::newRow("pulsed") << "red/138x90" << QSize(138, 90);
        QTest::newRow("narrower than two corners") << "green/40x30" << QSize(40, 30);
        QTest::newRow("no such colour") << "blue/118x78" << QSize(0, 0);
        QTest::newRow("no size") << "green/0x78" << QSize(0, 0);
        QTest::newRow("not a size") << "green/axb" << QSize(0, 0);
        QTest::newRow("too large") << "green/99999x78" << QSize(0, 0);
    }
    void badgeShadowKeepsItsCornersAtAnySize()
    {
        QFETCH(QString, id);
        QFETCH(QSize, size);
        BadgeShadowImages images;
        QSize reported;
        const QImage out = images.requestImage(id, &reported, {});
        QCOMPARE(out.size(), size);
        QCOMPARE(reported, size);
        const int b = BadgeShadowImages::kBorder;
        // The refused rows, with their size of 0 x 0, also leave here, before a colour without a
        // picture would be looked up.
        if (size.width() < 2 * b || size.height() < 2 * b)
            return; // smaller than its corners: only made, at its size
        const QImage source = QImage(QStringLiteral(":/assets/images/badge_shadow_%1.png").arg(id.section(u'/', 0, 0)))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Compares the top-left block of b by b pixels directly and the bottom-right one counted
        // back from the last pixel, since the two images differ in size.
        for (int y = 0; y < b; ++y)
            for (int x = 0; x < b; ++x) {
                QCOMPARE(out.pixel(x, y), source.pixel(x, y));
                QCOMPARE(out.pixel(size.width() - 1 - x, size.height() - 1 - y),
                         source.pixel(source.width() - 1 - x, source.height() - 1 - y));
            }
        // The middle is stretched, so the centre keeps the source's centre pixel: for 118 x 78
        // that is the pixel at (59, 39).
        QCOMPARE(out.pixel(size.width() / 2, size.height() / 2), source.pixel(source.width() / 2, source.height() / 2));
    }

    // A clock draws each second's value into its pattern's places: the same
    // pixels as the whole text laid out and drawn.
    void clockTextDrawsAsTheTextWould_data()
    {
        // A pattern is the text with each digit replaced by 0 and the other characters left alone,
        // so every time of the same shape shares one pattern.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("countdown") << "00:08"
                                   << "00:00";
        QTest::newRow("every digit") << "12:34"
                                     << "00:00";
        QTest::newRow("hours") << "1:59:07"
                               << "0:00:00";
        QTest::newRow("no digits") << "--:--"
                                   << "--:--";
        QTest::newRow("empty") << ""
                               << "";
    }
    void clockTextDrawsAsTheTextWould()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QCOMPARE(ClockText::patternOf(text), pattern);
        ClockText clock;
        QFont font;
        font.setPixelSize(24);
        font.setWeight(QFont::ExtraBold);
        clock.setFont(font);
        clock.setColor(Qt::white);
        clock.setPadding(2);
        clock.setText(text);
        QCOMPARE(clock.pattern(), pattern);
        const QSize size(160, 40);
        QImage drawn(size, QImage::Format_RGB32), expected(size, QImage::Format_RGB32);
        // A new QImage has undefined contents, so both get the same ground before anything is
        // drawn; otherwise the comparison could fail on pixels no text touches.
        drawn.fill(QColor(0xf44336));
        expected.fill(QColor(0xf44336));
        {
            // The block ends the painter before the images are compared.
            QPainter p(&drawn);
            clock.paint(&p);
        }
        {
            QPainter p(&expected);
            p.setFont(font);
            p.setPen(Qt::white);
            // drawText with a point takes the baseline, not the top, so the font's ascent is added
            // to the padding of 2 that the clock was given.
            p.drawText(QPointF(2, 2 + QFontMetricsF(font).ascent()), text);
        }
        QCOMPARE(drawn, expected);
    }

    void disposalCancelsTimers()
    {
        // Made on the heap so that it can be destroyed while its flash is still pending.
        auto *s = new LiveSessionScreenState;
        s->setPlan(plan({{"f", "frequency"}}));
        s->startSession();
        s->pressBehavior("f");
        delete s; // a pending flash must not fire into a dead object
        // Longer than the 250 ms of a flash, and the event loop runs meanwhile, so a timer that
        // outlived the object would fire here.
        QTest::qWait(400);
    }
};

// Gives the tests a GUI application, which the fonts of the clock test need. The .moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LiveSessionScreenTest)
#include "platform/journal_files.h"
#include "tst_live_session_screen.moc"
