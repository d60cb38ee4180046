/*
 * Drives the state objects behind the student, behaviour library, plan and home pages against a
 * temporary database, with no page on screen. The usual path is to hand a state object its
 * services, start a load, wait until its status leaves Loading, act on it, and then check its
 * properties, its signals and the messages gathered in `said`. Loads and saves finish
 * asynchronously, so a check made before the matching wait would see the old state. The database
 * and services are shared by the helpers and slots of one test and rebuilt before the next, which
 * lets a test drop a table or add a failing trigger without harming others.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "data/db/app_db.h"
#include "domain/agreement/agreement.h"
#include "domain/observation/observation_file.h"
#include "domain/session/recording_engine.h"
#include "platform/platform.h"
#include "ui/library/behavior_library_screen.h"
#include "ui/plan/start_session_screen.h"
#include "ui/results/results_screen.h"
#include "ui/start/home_screen.h"
#include "ui/start/recent_observations.h"
#include "ui/start/student_screen.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {
// Waits for the statement to finish, so a trigger or a dropped table is in place before the test's
// next step. The SQL text is captured by value, so the job holds its own copy.
void exec(const DbHandle &db, const QString &sql)
{
    await(db->run([sql](SqlConn &c) { c.exec(sql); }));
}

// Matches the label exactly and returns the first hit. An unknown label gives an empty string,
// which some tests use to show that a label is not in the loaded list.
QString idOf(const BehaviorLibraryScreenState &s, const QString &label)
{
    for (const BehaviorDef &b : s.behaviors())
        if (b.label == label)
            return b.id;
    return {};
}

// The wait ends on any status other than Loading, and only then is Ready required. A load that
// fails therefore returns false at once instead of using up the whole wait.
bool loaded(BehaviorLibraryScreenState &s)
{
    return waitFor([&] { return s.status() != PageStatus::Loading; }) && s.status() == PageStatus::Ready;
}

// A plan page of `services` over `ids`, loaded.
std::unique_ptr<StartSessionScreenState> planPage(AppServices &services, const QVariantMap &planPage)
{
    // The student name and ids are set before lookup(), which loads the behaviours for the ids the
    // page holds at that time.
    auto page = std::make_unique<StartSessionScreenState>();
    page->setServices(&services);
    page->setStudentName(planPage.value("studentName").toString());
    page->setBehaviorIds(planPage.value("behaviorIds").toStringList());
    // Optional: a map without this key leaves the page on its own defaults, as for the first
    // observer's new plan.
    if (planPage.contains("initial"))
        page->setInitial(planPage.value("initial").toMap());
    page->lookup();
    // The result of the wait is not passed on, so callers check status() themselves before using
    // the page.
    waitFor([&] { return page->status() != PageStatus::Loading; });
    return page;
}

// Records a minute of `plan`: each behaviour (by name) pressed at its seconds.
QVariantMap recordMinute(const ObservationPlan &plan, const BehaviorMap &library,
                         const QHash<QString, QList<int>> &pressesByName)
{
    // Presses are looked up by the label in `library`, not by id, so one table can serve two
    // libraries with different ids. A label with no entry in the table gets an empty list and so
    // no presses.
    RecordingEngine e;
    e.setPlan(plan);
    QHash<QString, QString> names;
    QHash<QString, QString> actors;
    for (const QString &id : plan.behaviorIds) {
        // find() is dereferenced without a check, so each id of the plan must be present in
        // `library`.
        names.insert(id, library.find(id)->label);
        actors.insert(id, library.find(id)->actor);
    }
    e.setNames(names, actors);
    // A fixed start, so that two recordings share the same clock. The value is 1.8e15
    // microseconds, too large for a 32-bit int, which is why the conversion to Micros comes before
    // the multiplication.
    const Micros t0 = Micros(1'800'000'000) * 1'000'000;
    e.start(t0);
    for (int second = 0; second < 60; ++second) {
        // Presses are made before the tick of the same second. The half second keeps them off
        // whole-second edges: second 20 is pressed at t0 + 20,500,000 µs, clearly inside the
        // interval from 20 to 30 s rather than on its border.
        for (const QString &id : plan.behaviorIds)
            if (pressesByName.value(names.value(id)).contains(second))
                e.press(id, t0 + Micros(second) * 1'000'000 + 500'000);
        if (e.tick().shouldEnd)
            break;
    }
    // Reached both when the engine asked to end and when the 60 passes ran out, so the session is
    // closed before its summary is built.
    e.end();
    return e.buildSessionSummary();
}
} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class SetupScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDb> m_db;
    // Declared after m_db so that it is destroyed first; the services are built on that database.
    std::unique_ptr<TestServices> m_services;

private slots:
    // QtTest calls this before each test function, and before each row of a data-driven one, so
    // messages, recent files and stored rows start afresh.
    void init()
    {
        // The old services go before the database they were built on is replaced. Without this
        // line, the assignment to m_db would destroy that database while they still existed.
        m_services.reset();
        m_db = std::make_unique<TempDb>();
        m_services = std::make_unique<TestServices>(m_db->db);
    }

    // ---- student page -------------------------------------------------------
    void studentPageLoadsSavesAndHandsOn()
    {
        {
            // First half, with nothing stored: the page loads with an empty name, and a name made
            // only of spaces is refused with a message and without entering the saving state.
            StudentScreenState fresh;
            fresh.setServices(&m_services->services);
            fresh.loadFixedStudent();
            QVERIFY(waitFor([&] { return fresh.status() != PageStatus::Loading; }));
            QCOMPARE(fresh.name(), QString());
            fresh.setName("   ");
            fresh.saveAndContinue();
            QCOMPARE(m_services->said, QStringList({"Please enter the student name."}));
            QVERIFY(!fresh.saving());
        }
        // The refused save must not have left a row under the fixed id that the student page uses.
        QVERIFY(!await(m_services->services.students().getById("single_student")).has_value());

        StudentScreenState s;

        s.setServices(&m_services->services);
        s.loadFixedStudent();
        QVERIFY(waitFor([&] { return s.status() != PageStatus::Loading; }));
        // The spy is connected before the save starts, so the signal cannot be missed.
        QSignalSpy open(&s, &StudentScreenState::openBehaviors);
        s.setName("  Jordan A.  ");
        s.saveAndContinue();
        // Checked without a wait: the label has to change within saveAndContinue(), before the
        // database answers.
        QCOMPARE(s.buttonLabel(), QStringLiteral("Saving…"));
        QTRY_COMPARE_WITH_TIMEOUT(open.size(), 1, 5000); // may already have fired
        // The signal carries the trimmed name, "Jordan A." from "  Jordan A.  ".
        QCOMPARE(open.first().at(0).toString(), QStringLiteral("Jordan A."));
        QVERIFY(s.saving()); // until the behaviour page closes
        s.behaviorsClosed();
        QCOMPARE(s.buttonLabel(), QStringLiteral("Continue to Behaviors"));

        // A new state object has no name of its own, so the name it shows after loading has to
        // come from what was saved.
        StudentScreenState again;

        again.setServices(&m_services->services);
        again.loadFixedStudent();
        QVERIFY(waitFor([&] { return again.status() != PageStatus::Loading; }));
        QCOMPARE(again.name(), QStringLiteral("Jordan A."));
    }

    void failedStudentSaveIsReportedAndReenables()
    {
        // The trigger aborts the insert inside the database, so the failure takes the same route
        // as a real write error. Loading still works, because only inserts are blocked.
        exec(m_db->db, "CREATE TRIGGER nope BEFORE INSERT ON students BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        StudentScreenState s;
        s.setServices(&m_services->services);
        s.loadFixedStudent();
        QVERIFY(waitFor([&] { return s.status() != PageStatus::Loading; }));
        QSignalSpy open(&s, &StudentScreenState::openBehaviors);
        s.setName("Sam");
        s.saveAndContinue();
        // After a failure `saving` drops by itself. After a success it would stay set until
        // behaviorsClosed(), so this wait also tells the two outcomes apart.
        QVERIFY(waitFor([&] { return !s.saving(); }));
        QCOMPARE(open.size(), 0);
        QCOMPARE(m_services->said.size(), 1);
        QVERIFY(m_services->said.first().startsWith("Could not save the student: "));
    }

    // ---- behaviour page -----------------------------------------------------
    void selectionLimitsOrderAndMessages()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.setStudentName("J.D.");
        s.reload();
        QVERIFY(loaded(s));
        // These two counts pin the catalogue a new database starts with; adding or removing a
        // built-in behaviour means changing them too.
        QCOMPARE(s.studentTiles().size(), 18);
        QCOMPARE(s.teacherPeerTiles().size(), 5);
        const QString a = idOf(s, "Theft"), b = idOf(s, "Elopement"), c = idOf(s, "Disruption"),
                      d = idOf(s, "Compliance");
        const QString t = idOf(s, "Demand");
        // The order is followed through the toggles: after a, b and t the students are [a, b]; a
        // off leaves [b]; a on gives [b, a]. The hand-over puts student behaviours before
        // teacher/peer ones, so t comes last although a was picked after it.
        s.toggleBehavior(a);
        s.toggleBehavior(b);
        s.toggleBehavior(t);
        s.toggleBehavior(a); // unselect and select again: goes to the end
        s.toggleBehavior(a);
        QCOMPARE(s.handOverIds(), QStringList({b, a, t}));
        // c fills the third student place, and d is refused with a message that leaves the
        // selection as it was. The teacher/peer count is separate and still reads 1/3.
        s.toggleBehavior(c);
        s.toggleBehavior(d);
        QCOMPARE(m_services->said, QStringList({"Maximum of 3 Student behaviors can be selected."}));
        QCOMPARE(s.continueLabel(), QStringLiteral("Continue (Student: 3/3, Teacher/Peer: 1/3)"));
        QCOMPARE(s.studentCounter(), QStringLiteral("Selected: 3/3"));
        // "Demand" already holds one place, so the first two labels bring the group to 3/3 and the
        // third is the one refused.
        for (const QString &label : {"Teacher Praise", "Verbal Reprimand", "Peer Initiated Appropriate Social"})
            s.toggleBehavior(idOf(s, label));
        QCOMPARE(m_services->said.last(), QStringLiteral("Maximum of 3 Teacher/Peer behaviors can be selected."));
        // With [b, a, c] full, toggling b off leaves [a, c], and d then fits at the end.
        s.toggleBehavior(b); // removal works when full
        s.toggleBehavior(d);
        QCOMPARE(s.studentSelection(), QStringList({a, c, d}));
        QSignalSpy open(&s, &BehaviorLibraryScreenState::openPlan);
        s.continueToStartObservation();
        QCOMPARE(open.first().at(0).toString(), QStringLiteral("J.D."));
        // Only the first three ids are compared; the teacher/peer ids follow the student ones in
        // the same list.
        QCOMPARE(open.first().at(1).toStringList().mid(0, 3), QStringList({a, c, d}));
    }

    void continueNeedsASelectionButNotBothKinds()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.reload();
        QVERIFY(loaded(s));
        QSignalSpy open(&s, &BehaviorLibraryScreenState::openPlan);
        // With nothing selected the page gives a message and does not ask for the plan page.
        s.continueToStartObservation();
        QCOMPARE(open.size(), 0);
        QCOMPARE(m_services->said, QStringList({"Select at least one behavior to continue."}));
        const QString t = idOf(s, "Demand");
        // A single teacher/peer behaviour is enough to go on; no student behaviour is required.
        s.toggleBehavior(t);
        s.continueToStartObservation();
        QCOMPARE(open.first().at(1).toStringList(), QStringList({t}));
    }

    void tilesTooltipsAndLayoutRules()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.reload();
        QVERIFY(loaded(s));
        // The definition is trimmed, and a built-in behaviour gets only the edit hint, since it
        // cannot be deleted.
        BehaviorDef builtIn;
        builtIn.isBuiltIn = true;
        builtIn.operationalDefinition = "  Def  ";
        QCOMPARE(BehaviorLibraryScreenState::tooltipFor(builtIn),
                 QStringLiteral("Def\n\nLong-press or tap ✏️ to edit."));
        // A definition of spaces only counts as none, and a behaviour that is not built in also
        // gets the delete hint.
        BehaviorDef mine;
        mine.operationalDefinition = "   ";
        QCOMPARE(BehaviorLibraryScreenState::tooltipFor(mine),
                 QStringLiteral("No operational definition\n\nLong-press or tap ✏️ to edit, 🗑️ to delete."));
        // The wide layout starts at exactly 900; 899 is still narrow.
        QVERIFY(BehaviorLibraryScreenState::isWide(900));
        QVERIFY(!BehaviorLibraryScreenState::isWide(899));
        QCOMPARE(BehaviorLibraryScreenState::gridColumns(false, true), 3);
        QCOMPARE(BehaviorLibraryScreenState::gridColumns(false, false), 2);
        QCOMPARE(BehaviorLibraryScreenState::tileAspect(true, false), 6.4);
        QCOMPARE(BehaviorLibraryScreenState::emptyPaneText(),
                 QStringLiteral("No behaviors yet. Tap \"Add new behavior\" to create one."));
        QVERIFY(s.studentTiles().first().toMap().value("builtIn").toBool());
    }

    void addEditDeleteThroughTheLibrary()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.reload();
        QVERIFY(loaded(s));
        // The running count of this signal is how the test waits for each change. The blank add
        // and blank edit below must not emit it, or the counts 1, 2 and 3 would no longer match
        // the three real changes.
        QSignalSpy done(&s, &BehaviorLibraryScreenState::libraryChangeFinished);
        s.addBehavior("teacher_peer", "   ", "x"); // blank label: nothing
        s.addBehavior("student", "  Pencil tapping ", "  ");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        // A successful change reloads the list, so the new entry is looked up only once the page
        // is Ready again.
        QVERIFY(loaded(s));
        const QString id = idOf(s, "Pencil tapping");
        QVERIFY(!id.isEmpty());
        QVERIFY(!s.studentSelection().contains(id)); // not selected automatically
        s.toggleBehavior(id);
        s.editBehavior(id, "  ", "ignored"); // blank: nothing
        // The definition is trimmed as well: " taps " is read back as "taps".
        s.editBehavior(id, "Tapping", " taps ");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        QVERIFY(loaded(s));
        QCOMPARE(s.behaviorById(id).value("definition").toString(), QStringLiteral("taps"));
        QVERIFY(s.studentSelection().contains(id)); // edits keep the selection

        // For a built-in behaviour the request stops at a message.
        s.deleteBehavior(idOf(s, "Theft"));
        QCOMPARE(m_services->said.last(),
                 QStringLiteral("Built-in behaviors cannot be deleted (but you can edit them)."));
        // Deletion takes two steps: deleteBehavior() only emits the question, with the current
        // label in its text, and confirmDelete() does the removal.
        QSignalSpy ask(&s, &BehaviorLibraryScreenState::confirmDeleteRequested);
        s.deleteBehavior(id);
        QCOMPARE(ask.first().at(1).toString(),
                 QStringLiteral("This will remove \"Tapping\" from your saved behavior list."));
        s.confirmDelete(id);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 3, 5000);
        QVERIFY(loaded(s));
        // Deleting also drops the id from the selection. Otherwise the counter would still read
        // 1/3 and the plan page would be handed an id without a behaviour.
        QVERIFY(!s.studentSelection().contains(id));
        QVERIFY(idOf(s, "Tapping").isEmpty());
        QCOMPARE(s.continueLabel(), QStringLiteral("Continue (Student: 0/3, Teacher/Peer: 0/3)"));
    }

    void failedLibraryChangesKeepEverything()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.reload();
        QVERIFY(loaded(s));
        const QString theft = idOf(s, "Theft");
        s.toggleBehavior(theft);
        // Set up after the load and the selection, so there is a state to keep. Separate triggers
        // for insert and update make both the add and the edit fail while reads go on working.
        exec(m_db->db,
             "CREATE TRIGGER noadd BEFORE INSERT ON behaviors BEGIN SELECT RAISE(ABORT, 'read-only disk'); END");
        exec(m_db->db,
             "CREATE TRIGGER noedit BEFORE UPDATE ON behaviors BEGIN SELECT RAISE(ABORT, 'read-only disk'); END");
        QSignalSpy done(&s, &BehaviorLibraryScreenState::libraryChangeFinished);
        s.addBehavior("student", "New", "");
        // The finished signal comes after a failed change too, so anything waiting on it is
        // released either way.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        s.editBehavior(theft, "Stealing", "");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        // The page stays Ready and the selection is kept, as a failed change skips the reload that
        // follows a successful one.
        QCOMPARE(s.status(), PageStatus::Ready); // not reloaded
        QCOMPARE(s.studentSelection(), QStringList({theft}));
        QCOMPARE(m_services->said.size(), 2);
        QVERIFY(m_services->said.at(0).startsWith("Could not add the behavior: "));
        QVERIFY(m_services->said.at(1).startsWith("Could not save the behavior: "));
        // The rejected label must not show up in the list on screen either.
        QVERIFY(idOf(s, "Stealing").isEmpty());
    }

    void slowLoadTimesOutAndRetryWorks()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        // The database job sleeps 800 ms and is not awaited, so a load queued behind it cannot
        // answer within these 200 ms.
        s.setLoadTimeoutMs(200);
        // Keep the database busy longer than the time-out.
        m_db->db->run([](SqlConn &) { QThread::msleep(800); });
        s.reload();
        QVERIFY(waitFor([&] { return s.status() != PageStatus::Loading; }, 3000));
        QCOMPARE(s.status(), PageStatus::Failed);
        // The wording does not follow setLoadTimeoutMs(): it reads 10s although 200 ms is set
        // here.
        QCOMPARE(s.errorText(), QStringLiteral("Loading behaviors took longer than expected (10s)."));
        // 900 ms outlasts the 800 ms job, so the late answer has had time to arrive. Accepting it
        // would turn a page that already shows an error to Ready.
        QTest::qWait(900); // the late answer is ignored
        QCOMPARE(s.status(), PageStatus::Failed);
        // Raised before the retry so that a slow machine does not run into the 200 ms limit again.
        s.setLoadTimeoutMs(10000);
        s.reload();
        QVERIFY(loaded(s));
    }

    void failedLoadShowsTheError()
    {
        // With the table gone the query itself fails, which leads to a different message from the
        // time-out.
        exec(m_db->db, "DROP TABLE behaviors");
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.reload();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Failed; }));
        QVERIFY(s.errorText().startsWith("Error while loading behaviors: "));
    }

    // ---- plan page ------------------------------------------------------------
    void numberFieldsClamp_data()
    {
        // `count` picks the field under test: true for the number of intervals, with the range 1
        // to 1000, false for their length, with the range 3 to 300.
        QTest::addColumn<bool>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("count 0") << true << "0" << 1;
        QTest::newRow("count 5000") << true << "5000" << 1000;
        QTest::newRow("count -7") << true << "-7" << 1;
        QTest::newRow("count +15") << true << "+15" << 15;
        // Text that is not a whole number leaves the field alone, so the expected value is the
        // default: 20 for the count here and 10 for the length in the last row.
        QTest::newRow("count empty keeps") << true << "" << 20;
        QTest::newRow("count letters keep") << true << "12a" << 20;
        // A number too large for an int still counts as a number and goes to the nearest limit,
        // 1000 here and 3 for the huge negative length, instead of being ignored like letters.
        QTest::newRow("count huge") << true << "99999999999999999999999" << 1000;
        QTest::newRow("length 2") << false << "2" << 3;
        QTest::newRow("length 1000") << false << "1000" << 300;
        QTest::newRow("length huge negative") << false << "-99999999999999999999999" << 3;
        QTest::newRow("length letters keep") << false << "ten" << 10;
    }
    void numberFieldsClamp()
    {
        QFETCH(bool, count);
        QFETCH(QString, text);
        QFETCH(int, value);
        // Made anew for each row, so a kept value is the default and not the result of an earlier
        // row.
        StartSessionScreenState s;
        s.setServices(&m_services->services);
        count ? s.setIntervalCountText(text) : s.setIntervalLengthText(text);
        QCOMPARE(count ? s.intervalCount() : s.intervalLength(), value);
    }

    void planRulesAndHandOver()
    {
        BehaviorRepo repo(m_db->db);
        const BehaviorDef s1 = await(repo.add("student", "Out of seat", QStringLiteral("  leaves seat  ")));
        const BehaviorDef s2 = await(repo.add("student", "Talking", std::nullopt));
        const BehaviorDef t1 = await(repo.add("teacher_peer", "Praise", QStringLiteral("says good")));
        StartSessionScreenState s;
        s.setServices(&m_services->services);
        s.setStudentName("J.D.");
        // "gone" matches no stored behaviour. The lookup still becomes Ready and shows no row for
        // it, while buildPlan() below keeps the id in its place but gives it no method and no
        // definition.
        s.setBehaviorIds({s1.id, s2.id, "gone", t1.id});
        s.lookup();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Ready; }));
        QCOMPARE(s.studentRows()->count(), 2);
        QCOMPARE(s.studentRows()->rows().at(0).tooltip, QStringLiteral("leaves seat"));
        QCOMPARE(s.studentRows()->rows().at(1).tooltip, QStringLiteral("Talking")); // no definition: the name
        QCOMPARE(s.teacherPeerRows()->rows().first().definition, QStringLiteral("says good"));
        QCOMPARE(s.totalText(), QStringLiteral("20"));
        QVERIFY(!s.compositePeer());
        QVERIFY(!s.showIntervalNote());
        QCOMPARE(s.teacherPeerBand(), QStringLiteral("Teacher/Peer Behaviors (1)"));

        // A choice signals its own row; the rows are not rebuilt.
        QSignalSpy resets(s.studentRows(), &QAbstractItemModel::modelReset);
        QSignalSpy rowChanges(s.studentRows(), &QAbstractItemModel::dataChanged);
        // Choosing an interval method turns the composite peer on, as long as the user has not set
        // that switch.
        s.chooseMethod(s1.id, "momentary_time_sampling");
        QCOMPARE(resets.size(), 0);
        QCOMPARE(rowChanges.size(), 1);
        QCOMPARE(rowChanges.first().first().value<QModelIndex>().row(), 0);
        QCOMPARE(s.studentRows()->rows().at(0).method, QStringLiteral("momentary_time_sampling"));
        QVERIFY(s.compositePeer());
        QVERIFY(s.showIntervalNote());
        // The total is the interval count, doubled while the composite peer is on: 20 becomes 40
        // here, and 15 becomes 30 further down.
        QCOMPARE(s.totalText(), QStringLiteral("40"));
        s.chooseMethod(s1.id, "frequency");
        QVERIFY(s.compositePeer()); // stays on
        QVERIFY(!s.showIntervalNote());
        // Setting the switch by hand, even to off, marks it as the user's choice. The interval
        // method chosen next would otherwise turn it on again.
        s.setCompositePeer(false);
        s.chooseMethod(s2.id, "whole_interval");
        QVERIFY(!s.compositePeer()); // touched: methods no longer flip it
        s.chooseMethod(s1.id, "duration");
        s.setIntervalCountText("15");
        s.setCompositePeer(true);
        QCOMPARE(s.totalText(), QStringLiteral("30"));

        const ObservationPlan p = s.buildPlan();
        QCOMPARE(p.studentInitials, QStringLiteral("J.D."));
        QCOMPARE(p.behaviorIds, QStringList({s1.id, s2.id, "gone", t1.id}));
        QCOMPARE(p.numIntervals, 15);
        QCOMPARE(p.intervalSeconds, 10);
        QVERIFY(p.useCompositePeer);
        // The plan stores its own mode names: "whole_interval" becomes "whole", while "duration"
        // stays the same. Only student behaviours get a mode, so t1 is absent.
        QCOMPARE(p.studentModeByBehaviorId, (QVariantMap{{s1.id, "duration"}, {s2.id, "whole"}}));
        // A behaviour without a definition is listed with empty text, although its tooltip falls
        // back to the name. The unknown id is left out altogether.
        QCOMPARE(p.behaviorDefinitions, (QVariantMap{{s1.id, "leaves seat"}, {s2.id, ""}, {t1.id, "says good"}}));
        QVERIFY(!p.sessionId && !p.studentName && !p.targetIntervals);
        QSignalSpy begin(&s, &StartSessionScreenState::beginObservation);
        // The plan leaves the page as a map in the signal's first argument.
        s.begin();
        QCOMPARE(begin.first().first().toMap().value("numIntervals").toInt(), 15);
    }

    void untouchedPlanAndTeacherPeerOnly()
    {
        BehaviorRepo repo(m_db->db);
        const BehaviorDef t1 = await(repo.add("teacher_peer", "Praise", std::nullopt));
        StartSessionScreenState s;
        s.setServices(&m_services->services);
        s.setBehaviorIds({t1.id});
        s.lookup();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Ready; }));
        QCOMPARE(s.studentRows()->count(), 0);
        // Nothing was chosen, so the plan holds the defaults, and without student behaviours there
        // are no modes to store.
        const ObservationPlan p = s.buildPlan();
        QCOMPARE(p.numIntervals, 20);
        QVERIFY(!p.useCompositePeer);
        QVERIFY(p.studentModeByBehaviorId.isEmpty());
        QCOMPARE(p.behaviorDefinitions, (QVariantMap{{t1.id, ""}}));
    }

    void failedLookupAndRetry()
    {
        exec(m_db->db, "DROP TABLE behaviors");
        StartSessionScreenState s;
        s.setServices(&m_services->services);
        s.setBehaviorIds({"x"});
        s.lookup();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Failed; }));
        // Only the presence of an error text is checked, not its wording.
        QVERIFY(!s.errorText().isEmpty());
        // Opening the same file again restores the missing table, and the extra handle is released
        // at once. The page goes on using its own handle.
        AppDb::openAt(m_db->path).reset(); // the table comes back
        s.lookup();
        // The same page object recovers. The id "x" matches nothing, yet that is an empty result
        // and not a failure.
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Ready; }));
    }

    // What the settings may hold, edited by hand or by an older copy.
    void recentListFromTheSettings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("expected");
        // A value that is not a list gives an empty list; a single text is not taken as a list of
        // one.
        QTest::newRow("nothing") << QVariant() << QStringList{};
        QTest::newRow("one text, not a list") << QVariant("/a.corvanta") << QStringList{};
        QTest::newRow("a number") << QVariant(12) << QStringList{};
        QTest::newRow("texts kept in order, repeats once")
            << QVariant(QStringList{"/b.corvanta", "/a.corvanta", "/b.corvanta"})
            << QStringList{"/b.corvanta", "/a.corvanta"};
        // Entries are judged one by one: the empty text, the relative path, the number and the map
        // are dropped, and the one absolute path is kept.
        QTest::newRow("empty, relative and other kinds left out")
            << QVariant(QVariantList{"", "rel/a.corvanta", 5, QVariantMap{}, "/c.corvanta"})
            << QStringList{"/c.corvanta"};
        // Twenty different paths, so the limit alone decides what is cut, and the front of the
        // list is what stays.
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QString("/%1.corvanta").arg(i);
        QTest::newRow("at most eight") << QVariant(many) << many.mid(0, recent::kMax);
    }
    void recentListFromTheSettings()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, expected);
        QCOMPARE(recent::fromSetting(stored), expected);
    }

    // Opening puts a file first; a file that has gone shows why and can be
    // removed; Clear List empties the list; saving adds what was saved.
    // ---- observe again and saved plans ---------------------------------------
    // A first observer saves the plan; a second computer, whose library spells
    // a behaviour otherwise, observes again from the file; the pair agrees
    // behaviour by behaviour.
    void savedPlanObservedAgainElsewhere()
    {
        AppServices &first = m_services->services;
        BehaviorRepo &library = first.behaviors();
        const BehaviorDef builtIn = await(library.listForStudent("single_student")).first();
        const BehaviorDef tapping = await(library.add("student", "Pencil tapping", QStringLiteral("taps a pencil")));
        const BehaviorDef tantrum = await(library.add("student", "Tantrum", std::nullopt));
        const BehaviorDef praise = await(library.add("teacher_peer", "Praise", std::nullopt));
        // The order of these ids matters: the checks below use positions 0 to 3 for tapping, the
        // built-in, Tantrum and Praise.
        auto plan = planPage(first, {{"studentName", "Jordan A."},
                                     {"behaviorIds", QStringList{tapping.id, builtIn.id, tantrum.id, praise.id}}});
        QCOMPARE(int(plan->status()), int(PageStatus::Ready));
        // Only two behaviours get a method. The built-in keeps the default, which comes back as
        // Frequency after the round trip.
        plan->chooseMethod(tapping.id, method::PartialLong);
        plan->chooseMethod(tantrum.id, method::Duration);
        plan->setIntervalCountText("6");
        plan->setIntervalLengthText("10");
        plan->setSetting("Room 12, maths");
        plan->setObserver("Dr. Lee");
        plan->setPhase("Baseline");

        QTemporaryDir dir;
        const QString path = dir.filePath("plan.corvanta");
        m_services->saveDialog.answer = path;
        QSignalSpy saved(plan.get(), &StartSessionScreenState::actionFinished);
        plan->savePlan();
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(m_services->saveDialog.lastSuggested, QStringLiteral("Jordan A. plan.corvanta"));
        // Saving a plan also puts its file at the front of the recent list.
        QCOMPARE(first.recentObservations().value(0), path);
        // Read back from disk, not from the page, so the checks cover what was really written: a
        // summary with no events and no elapsed time.
        const observation::ReadResult read = observation::readFile(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(read.summary->value("behaviorEvents").value<results::EventLog>().events.isEmpty());
        QCOMPARE(read.summary->value("elapsedSeconds").toInt(), 0);
        {
            // Opened, it is an observation with nothing recorded.
            ResultsScreenState opened(*read.summary, first);
            QCOMPARE(opened.tables()->tables().size(), 0);
        }

        // The second computer: the same catalogue, tapping under another id and spelling.
        TempDb otherDb;
        TestServices other(otherDb.db);
        // Differs from the saved label in case and by a trailing space. It must still be taken as
        // the same behaviour; otherwise a second entry would be added beside it.
        const BehaviorDef theirs = await(other.services.behaviors().add("student", "PENCIL TAPPING ", std::nullopt));
        HomeScreenState home;
        home.setServices(&other.services);
        QSignalSpy ready(&home, &HomeScreenState::observeAgainReady);
        home.observeAgainFrom(path);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        // The signal's map has the keys planPage() reads, so it can be passed on unchanged to open
        // the plan page.
        const QVariantMap page = ready.first().first().toMap();
        const QStringList ids = page.value("behaviorIds").toStringList();
        QCOMPARE(ids.size(), 4);
        QCOMPARE(ids.at(0), theirs.id);
        // Their catalogue's own built-in (under its own id), and nothing twice.
        const QList<BehaviorDef> theirList = await(other.services.behaviors().listForStudent("single_student"));
        // The key is the case-folded label plus the actor, so the same label may occur once for
        // each actor, but "Tapping" and "TAPPING" for one actor would count as a repeat.
        QSet<QString> seen;
        for (const BehaviorDef &d : theirList) {
            QVERIFY2(!seen.contains(d.label.toCaseFolded() + d.actor), qPrintable(d.label));
            seen.insert(d.label.toCaseFolded() + d.actor);
            if (d.id == ids.at(1))
                QVERIFY(d.isBuiltIn && d.label == builtIn.label);
        }
        // Observing again from a file also puts it first in this computer's recent list.
        QCOMPARE(other.services.recentObservations().value(0), path);
        auto again = planPage(other.services, page);
        QCOMPARE(int(again->status()), int(PageStatus::Ready));
        const ObservationPlan p1 = plan->buildPlan();
        const ObservationPlan p2 = again->buildPlan();
        QCOMPARE(p2.studentInitials, QStringLiteral("Jordan A."));
        QCOMPARE(p2.numIntervals, 6);
        QCOMPARE(p2.intervalSeconds, 10);
        QCOMPARE(p2.useCompositePeer, p1.useCompositePeer);
        QCOMPARE(p2.setting, p1.setting);
        QCOMPARE(p2.observer, p1.observer);
        QCOMPARE(p2.phase, QStringLiteral("Baseline")); // offered again
        QCOMPARE(read.summary->value("phase").toString(), QStringLiteral("Baseline"));
        // The two libraries use different ids for the same behaviour, so the modes are compared
        // through each side's own id.
        QCOMPARE(p2.studentModeByBehaviorId.value(theirs.id), p1.studentModeByBehaviorId.value(tapping.id));
        QCOMPARE(p2.studentModeByBehaviorId.value(ids.at(2)).toString(), method::Duration);
        QCOMPARE(p2.studentModeByBehaviorId.value(ids.at(1)).toString(), method::Frequency);
        QVERIFY(!p2.studentModeByBehaviorId.contains(ids.at(3)));

        const QHash<QString, QList<int>> presses{
            {"Pencil tapping", {3, 25, 41}}, {builtIn.label, {5, 6, 50}}, {"Tantrum", {12, 30}}, {"Praise", {20}}};
        const auto a =
            results::ResultsInput::fromSummary(recordMinute(p1, await(library.mapByIds(p1.behaviorIds)), presses));
        const auto b = results::ResultsInput::fromSummary(
            recordMinute(p2, await(other.services.behaviors().mapByIds(p2.behaviorIds)), presses));
        const agreement::Report report = agreement::compare(a, b);
        // The refusal text and the matching notes are passed as failure messages, so a failed run
        // shows why the pair did not match.
        QVERIFY2(!report.refused(), qPrintable(report.refusal));
        QVERIFY2(report.matchingNotes.isEmpty(), qPrintable(report.matchingNotes.join('\n')));
        QVERIFY(p1.useCompositePeer);            // turned on by the interval method
        QCOMPARE(report.intervalRows.size(), 2); // the student and the composite peer
        // Tantrum is the only duration behaviour. The two frequency rows are the built-in and
        // Praise, and tapping is measured by intervals.
        QCOMPARE(report.durationRows.size(), 1);
        QCOMPARE(report.frequencyRows.size(), 2);
        for (const auto &row : report.frequencyRows + report.durationRows)
            QCOMPARE(row.first, row.second);

        // The first observer again from the same file: the library gains nothing.
        const int before = await(library.listForStudent("single_student")).size();
        // The first observer's library already holds the four behaviours, so the ids must come
        // back the same and in the same order, with nothing added.
        HomeScreenState mine;
        mine.setServices(&first);
        QSignalSpy mineReady(&mine, &HomeScreenState::observeAgainReady);
        mine.observeAgainFrom(path);
        QTRY_COMPARE_WITH_TIMEOUT(mineReady.size(), 1, 5000);
        QCOMPARE(mineReady.first().first().toMap().value("behaviorIds").toStringList(), p1.behaviorIds);
        QCOMPARE(await(library.listForStudent("single_student")).size(), before);
    }

    // From the home page's button: the open dialog, then the same; a file that
    // cannot be read is said and opens nothing.
    void observeAgainFromTheHomePage()
    {
        QTemporaryDir dir;
        HomeScreenState home;
        home.setServices(&m_services->services);
        QSignalSpy ready(&home, &HomeScreenState::observeAgainReady);
        // This signal comes after each of the three outcomes below. Waiting for it first is what
        // gives the checks that `ready` stayed at 0 their meaning; without the wait they could
        // pass before anything had happened.
        QSignalSpy finished(&home, &HomeScreenState::actionFinished);
        m_services->openDialog.answer = QStringList{dir.filePath("gone.corvanta")};
        home.chooseObservationToObserveAgain();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(ready.size(), 0);
        QVERIFY(m_services->said.last().contains("gone.corvanta"));
        // The page must leave its opening state after a failure too.
        QVERIFY(!home.opening());

        test::SummaryBuilder b;
        // With the name removed and the initials blank, the file can be read but holds no student
        // to plan for, so the refusal comes from its content and not from reading it.
        b.s.remove("studentName");
        b.s.insert("studentInitials", QString("   "));
        const QString nameless = dir.filePath("nameless.corvanta");
        QVERIFY(writeObservation(nameless, b.summary()));
        m_services->openDialog.answer = QStringList{nameless};
        home.chooseObservationToObserveAgain();
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(ready.size(), 0);
        QCOMPARE(m_services->said.last(),
                 QStringLiteral("This observation names no student, so it cannot be observed again."));

        m_services->openDialog.answer.clear(); // cancelled
        home.chooseObservationToObserveAgain();
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(ready.size(), 0);
    }

    void recentObservationsOnTheHomePage()
    {
        QTemporaryDir dir;
        QStringList paths;
        // Nine files, one more than the list keeps, so the oldest has to fall out.
        for (int i = 0; i < 9; ++i) {
            test::SummaryBuilder b;
            b.s.insert("studentInitials", QString("S%1").arg(i));
            paths << dir.filePath(QString("obs%1.corvanta").arg(i));
            QVERIFY(writeObservation(paths.last(), b.summary()));
        }
        HomeScreenState home;
        home.setServices(&m_services->services);
        QSignalSpy finished(&home, &HomeScreenState::actionFinished);
        for (const QString &path : paths) {
            home.openObservation(path);
            // Each open is waited for before the next starts, so the order of the recent list is
            // known. For the third path the count must reach 3.
            QTRY_COMPARE(finished.size(), paths.indexOf(path) + 1);
        }
        // Each open refreshes the list off the UI thread: wait for the last one.
        QTRY_VERIFY(!home.recent().isEmpty() && home.recent().first().toMap().value("path") == paths.last());
        QCOMPARE(home.recent().size(), recent::kMax);
        QVariantMap first = home.recent().first().toMap();
        QCOMPARE(first.value("path").toString(), paths.last());
        QCOMPARE(first.value("fileName").toString(), QStringLiteral("obs8.corvanta"));
        QCOMPARE(first.value("initials").toString(), QStringLiteral("S8"));
        QCOMPARE(first.value("date").toString(), QStringLiteral("December 16, 2026"));
        QVERIFY(first.value("readable").toBool());
        QCOMPARE(first.value("detail").toString(), QStringLiteral("S8 · December 16, 2026"));
        // After opening obs0 to obs8 the list runs from obs8 back to obs1; obs0 was pushed out.
        QCOMPARE(home.recent().last().toMap().value("path").toString(), paths.at(1));
        // Opened again: first again, not twice.
        home.openObservation(paths.at(3));
        // Polled, because the rows on the page are rebuilt after the open and may lag behind the
        // stored list.
        QTRY_COMPARE(home.recent().first().toMap().value("path").toString(), paths.at(3));
        QCOMPARE(m_services->services.recentObservations().count(paths.at(3)), 1);

        // The entry stays in the list after its file is deleted; refreshing only marks it as not
        // readable.
        QVERIFY(QFile::remove(paths.at(5)));
        home.refreshRecent();
        // The page's rows and the stored paths share one order, so the position in the stored list
        // finds the row. The position is looked up again on each poll.
        QTRY_VERIFY(!home.recent()
                         .at(m_services->services.recentObservations().indexOf(paths.at(5)))
                         .toMap()
                         .value("readable")
                         .toBool());
        const QVariantMap gone =
            home.recent().at(m_services->services.recentObservations().indexOf(paths.at(5))).toMap();
        QCOMPARE(gone.value("reason").toString(), QStringLiteral("the file does not exist"));
        // For a file that cannot be read, the reason takes the place of the initials and date, and
        // the spoken text puts the file name before it.
        QCOMPARE(gone.value("detail").toString(), gone.value("reason").toString());
        QCOMPARE(gone.value("spoken").toString(), QStringLiteral("obs5.corvanta: the file does not exist"));
        home.removeRecent(paths.at(5));
        // Removing takes out one entry, and the place is not filled: obs0, pushed out earlier,
        // does not return.
        QTRY_COMPARE(home.recent().size(), recent::kMax - 1);
        QVERIFY(!m_services->services.recentObservations().contains(paths.at(5)));
        home.clearRecent();
        QTRY_VERIFY(home.recent().isEmpty());
        QVERIFY(m_services->services.recentObservations().isEmpty());
    }
};

// Supplies main() and runs the class. The moc file has to be included after it because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SetupScreensTest)
#include "tst_setup_screens.moc"
