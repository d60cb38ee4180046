/*
 * Tests the state behind the plan page without a window, from typed numbers and chosen methods to
 * the ObservationPlan it builds. Behaviours are put into a repository, looked up by id, given
 * methods, and then read back through buildPlan() or the beginObservation signal. The longest test
 * carries one plan through a saved file to a second set of services, records a minute on both
 * sides with RecordingEngine and compares the two records. Lookups, saves and file opening finish
 * later, so the tests wait for a status or a signal before they read results.
 */
#include "common/test_support.h"
#include "data/db/app_db.h"
#include "domain/agreement/agreement.h"
#include "domain/observation/observation_file.h"
#include "domain/session/recording_engine.h"
#include "ui/plan/start_session_screen.h"
#include "ui/results/results_screen.h"
#include "ui/start/home_screen.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {
// A plan page of `services` over `ids`, loaded.
std::unique_ptr<StartSessionScreenState> planPage(AppServices &services, const QVariantMap &planPage)
{
    // The map has the shape that observeAgainReady delivers, so one helper serves both a plan
    // typed from scratch and one reopened from a file. "initial" is optional: the first observer's
    // map lacks it, while a reopened plan brings its counts, methods and texts through it, as only
    // three keys are read here. Everything is set before lookup() starts.
    auto page = std::make_unique<StartSessionScreenState>();
    page->setServices(&services);
    page->setStudentName(planPage.value("studentName").toString());
    page->setBehaviorIds(planPage.value("behaviorIds").toStringList());
    if (planPage.contains("initial"))
        page->setInitial(planPage.value("initial").toMap());
    page->lookup();
    // The outcome of the wait is not checked here, so the page may come back still loading or
    // failed; callers compare its status with Ready before using it.
    waitFor([&] { return page->status() != PageStatus::Loading; });
    return page;
}

// Records a minute of `plan`: each behaviour (by name) pressed at its seconds.
QVariantMap recordMinute(const ObservationPlan &plan, const BehaviorMap &library,
                         const QHash<QString, QList<int>> &pressesByName)
{
    // Drives the engine with made-up press times instead of waiting a real minute. Names and
    // actors are handed over before start(). Each id of the plan must be in `library`, because the
    // result of find() is dereferenced without a check.
    RecordingEngine e;
    e.setPlan(plan);
    QHash<QString, QString> names;
    QHash<QString, QString> actors;
    for (const QString &id : plan.behaviorIds) {
        names.insert(id, library.find(id)->label);
        actors.insert(id, library.find(id)->actor);
    }
    e.setNames(names, actors);
    // A fixed start in microseconds, so the press times are the same on each run: 1,800,000,000
    // seconds times 1,000,000.
    const Micros t0 = Micros(1'800'000'000) * 1'000'000;
    e.start(t0);
    for (int second = 0; second < 60; ++second) {
        // Presses of a second go in before its tick. They are stamped half a second in, clear of
        // interval edges: second 25 becomes 25.5 s, inside the third 10-second interval. A label
        // without an entry in `pressesByName` gives an empty list and so no press.
        for (const QString &id : plan.behaviorIds)
            if (pressesByName.value(names.value(id)).contains(second))
                e.press(id, t0 + Micros(second) * 1'000'000 + 500'000);
        // The engine may finish before 60 ticks; stopping then keeps later presses out of an ended
        // session.
        if (e.tick().shouldEnd)
            break;
    }
    e.end();
    return e.buildSessionSummary();
}
} // namespace

// Qt Test runs the private slots in order of declaration, and calls a slot that has a matching
// `_data` slot once per row of its table.
class PlanScreenTest : public FreshServicesTest {
    Q_OBJECT

private slots:

    // ---- plan page ------------------------------------------------------------
    void numberFieldsClamp_data()
    {
        QTest::addColumn<bool>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The rows pin the limits: a count stays within 1 to 1000 and a length within 3 to 300.
        // Text that is no whole number leaves the value alone, so "12a" is not read as 12.
        QTest::newRow("count 0") << true << "0" << 1;
        QTest::newRow("count 5000") << true << "5000" << 1000;
        QTest::newRow("count -7") << true << "-7" << 1;
        QTest::newRow("count +15") << true << "+15" << 15;
        QTest::newRow("count empty keeps") << true << "" << 20;
        QTest::newRow("count letters keep") << true << "12a" << 20;
        // Too many digits for any built-in integer type: such a number must still end at the limit
        // on its own side, not be dropped as unreadable. The negative length below does the same
        // at the lower limit.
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
        StartSessionScreenState s;
        // A new state for each row, so the "keep" rows can expect the starting values, 20
        // intervals and 10 seconds.
        s.setServices(&m_services->services);
        count ? s.setIntervalCountText(text) : s.setIntervalLengthText(text);
        QCOMPARE(count ? s.intervalCount() : s.intervalLength(), value);
    }

    void planRulesAndHandOver()
    {
        // Follows one page through a series of choices, so each step depends on the ones before
        // it; moving a line changes what the later checks should expect.
        BehaviorRepo repo(m_db->db);
        const BehaviorDef s1 = await(repo.add("student", "Out of seat", QStringLiteral("  leaves seat  ")));
        const BehaviorDef s2 = await(repo.add("student", "Talking", std::nullopt));
        const BehaviorDef t1 = await(repo.add("teacher_peer", "Praise", QStringLiteral("says good")));
        StartSessionScreenState s;
        s.setServices(&m_services->services);
        s.setStudentName("J.D.");
        // "gone" is in no repository. The lookup still reaches Ready and gives it no row, which is
        // why two student rows and one teacher/peer row are expected from four ids.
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
        // An interval method on a student behaviour turns the composite peer on while the user has
        // not set that switch. The total then counts both subjects: 20 intervals times 2 is 40.
        s.chooseMethod(s1.id, "momentary_time_sampling");
        QCOMPARE(resets.size(), 0);
        QCOMPARE(rowChanges.size(), 1);
        QCOMPARE(rowChanges.first().first().value<QModelIndex>().row(), 0);
        QCOMPARE(s.studentRows()->rows().at(0).method, QStringLiteral("momentary_time_sampling"));
        QVERIFY(s.compositePeer());
        QVERIFY(s.showIntervalNote());
        QCOMPARE(s.totalText(), QStringLiteral("40"));
        // Leaving the interval method hides the note again but does not turn the composite peer
        // off: the automatic change works in one direction only.
        s.chooseMethod(s1.id, "frequency");
        QVERIFY(s.compositePeer()); // stays on
        QVERIFY(!s.showIntervalNote());
        s.setCompositePeer(false);
        // An interval method again, which would have turned the switch on at the start. The
        // explicit setCompositePeer(false) just before it now takes precedence.
        s.chooseMethod(s2.id, "whole_interval");
        QVERIFY(!s.compositePeer()); // touched: methods no longer flip it
        s.chooseMethod(s1.id, "duration");
        s.setIntervalCountText("15");
        s.setCompositePeer(true);
        // 15 intervals for each of two subjects.
        QCOMPARE(s.totalText(), QStringLiteral("30"));

        const ObservationPlan p = s.buildPlan();
        QCOMPARE(p.studentInitials, QStringLiteral("J.D."));
        // The plan keeps the ids exactly as given, with the unknown one in its place; only the
        // maps below leave it out.
        QCOMPARE(p.behaviorIds, QStringList({s1.id, s2.id, "gone", t1.id}));
        QCOMPARE(p.numIntervals, 15);
        QCOMPARE(p.intervalSeconds, 10);
        QVERIFY(p.useCompositePeer);
        // The page's "whole_interval" becomes the shorter key "whole" in the plan. Only student
        // behaviours have an entry; the teacher/peer one is absent from this map yet present among
        // the definitions.
        QCOMPARE(p.studentModeByBehaviorId, (QVariantMap{{s1.id, "duration"}, {s2.id, "whole"}}));
        // A behaviour without a definition gets an empty string here, although its row's tooltip
        // falls back to the name.
        QCOMPARE(p.behaviorDefinitions, (QVariantMap{{s1.id, "leaves seat"}, {s2.id, ""}, {t1.id, "says good"}}));
        QVERIFY(!p.sessionId && !p.studentName && !p.targetIntervals);
        QSignalSpy begin(&s, &StartSessionScreenState::beginObservation);
        s.begin();
        QCOMPARE(begin.first().first().toMap().value("numIntervals").toInt(), 15);
    }

    void untouchedPlanAndTeacherPeerOnly()
    {
        // With no student behaviour there is nothing to choose a method for, so the composite peer
        // stays off and the method map stays empty, while the interval count keeps its starting
        // value of 20.
        BehaviorRepo repo(m_db->db);
        const BehaviorDef t1 = await(repo.add("teacher_peer", "Praise", std::nullopt));
        StartSessionScreenState s;
        s.setServices(&m_services->services);
        s.setBehaviorIds({t1.id});
        s.lookup();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Ready; }));
        QCOMPARE(s.studentRows()->count(), 0);
        const ObservationPlan p = s.buildPlan();
        QCOMPARE(p.numIntervals, 20);
        QVERIFY(!p.useCompositePeer);
        QVERIFY(p.studentModeByBehaviorId.isEmpty());
        QCOMPARE(p.behaviorDefinitions, (QVariantMap{{t1.id, ""}}));
    }

    void failedLookupAndRetry()
    {
        // Removing the table makes the query itself fail. An id that is merely unknown does not:
        // "x" is still looked up after the repair, and the page then reaches Ready.
        exec(m_db->db, "DROP TABLE behaviors");
        StartSessionScreenState s;
        s.setServices(&m_services->services);
        s.setBehaviorIds({"x"});
        s.lookup();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Failed; }));
        QVERIFY(!s.errorText().isEmpty());
        // Opening the same path again recreates the missing table. The returned handle is released
        // at once, since only that effect is wanted; the services go on with their own connection.
        AppDb::openAt(m_db->path).reset(); // the table comes back
        s.lookup();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Ready; }));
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
        // The order tapping, built-in, tantrum, praise matters: the checks on the second computer
        // address the ids by position 0 to 3.
        auto plan = planPage(first, {{"studentName", "Jordan A."},
                                     {"behaviorIds", QStringList{tapping.id, builtIn.id, tantrum.id, praise.id}}});
        QCOMPARE(int(plan->status()), int(PageStatus::Ready));
        // One behaviour for each kind of row in the agreement report: tapping by interval, tantrum
        // by duration, and the built-in one left untouched to show that frequency is the default.
        plan->chooseMethod(tapping.id, planKeyOf(Method::Partial));
        plan->chooseMethod(tantrum.id, textOf(Method::Duration));
        plan->setIntervalCountText("6");
        plan->setIntervalLengthText("10");
        plan->setSetting("Room 12, maths");
        plan->setObserver("Dr. Lee");
        plan->setPhase("Baseline");
        // The line break and the trailing space are deliberate: the saved reason must come out as
        // one trimmed line.
        plan->setReason("Teacher reports out-of-seat\nduring math. ");

        QTemporaryDir dir;
        const QString path = dir.filePath("plan.corvanta");
        // The test dialog replies with this path, so it must be set before savePlan() asks.
        m_services->saveDialog.answer = path;
        QSignalSpy saved(plan.get(), &StartSessionScreenState::actionFinished);
        plan->savePlan();
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(m_services->saveDialog.lastSuggested, QStringLiteral("Jordan A. plan.corvanta"));
        QCOMPARE(first.settings().recentObservations().value(0), path);
        const observation::ReadResult read = observation::readFile(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        // A saved plan uses the same file format as an observation, only with no events and no
        // elapsed time.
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
        // Differs from the saved label in capitals and a trailing space, and has no definition.
        // Opening the file must still find this entry instead of adding a second one.
        const BehaviorDef theirs = await(other.services.behaviors().add("student", "PENCIL TAPPING ", std::nullopt));
        HomeScreenState home;
        home.setServices(&other.services);
        QSignalSpy ready(&home, &HomeScreenState::observeAgainReady);
        home.observeAgainFrom(path);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        const QVariantMap page = ready.first().first().toMap();
        const QStringList ids = page.value("behaviorIds").toStringList();
        QCOMPARE(ids.size(), 4);
        // Position 0 was tapping in the file, so the first computer's id has been replaced by the
        // local one.
        QCOMPARE(ids.at(0), theirs.id);
        // Their catalogue's own built-in (under its own id), and nothing twice.
        const QList<BehaviorDef> theirList = await(other.services.behaviors().listForStudent("single_student"));
        // Label without regard to case, plus actor, identifies a behaviour here: the same label
        // may occur once for each actor but not twice for one.
        QSet<QString> seen;
        for (const BehaviorDef &d : theirList) {
            QVERIFY2(!seen.contains(d.label.toCaseFolded() + d.actor), qPrintable(d.label));
            seen.insert(d.label.toCaseFolded() + d.actor);
            if (d.id == ids.at(1))
                QVERIFY(d.isBuiltIn && d.label == builtIn.label);
        }
        QCOMPARE(other.services.settings().recentObservations().value(0), path);
        auto again = planPage(other.services, page);
        QCOMPARE(int(again->status()), int(PageStatus::Ready));
        // Both plans are built only now, after the file has been written and read. They are
        // compared field by field, because their behaviour ids differ between the two libraries.
        const ObservationPlan p1 = plan->buildPlan();
        const ObservationPlan p2 = again->buildPlan();
        QCOMPARE(p2.studentInitials, QStringLiteral("Jordan A."));
        QCOMPARE(p2.numIntervals, 6);
        QCOMPARE(p2.intervalSeconds, 10);
        QCOMPARE(p2.useCompositePeer, p1.useCompositePeer);
        QCOMPARE(p2.setting, p1.setting);
        QCOMPARE(p2.observer, p1.observer);
        // The reason, cleaned, goes with the plan and comes back with it.
        QCOMPARE(read.summary->value("reason").toString(), QStringLiteral("Teacher reports out-of-seat during math."));
        QCOMPARE(p2.reason, p1.reason);
        QCOMPARE(p2.phase, QStringLiteral("Baseline")); // offered again
        QCOMPARE(read.summary->value("phase").toString(), QStringLiteral("Baseline"));
        // Methods are stored under ids, so the lookup uses each side's own id for the same
        // behaviour. A method left under the first computer's id would be missing here.
        QCOMPARE(p2.studentModeByBehaviorId.value(theirs.id), p1.studentModeByBehaviorId.value(tapping.id));
        QCOMPARE(p2.studentModeByBehaviorId.value(ids.at(2)).toString(), textOf(Method::Duration));
        QCOMPARE(p2.studentModeByBehaviorId.value(ids.at(1)).toString(), textOf(Method::Frequency));
        // Position 3 is the teacher/peer behaviour, which has no method entry on either side.
        QVERIFY(!p2.studentModeByBehaviorId.contains(ids.at(3)));

        const QHash<QString, QList<int>> presses{
            {"Pencil tapping", {3, 25, 41}}, {builtIn.label, {5, 6, 50}}, {"Tantrum", {12, 30}}, {"Praise", {20}}};
        // Each side records with its own plan and its own library, so the records carry different
        // ids and can be paired only by what the behaviours are.
        const auto a =
            record::ObservationRecord::fromSummary(recordMinute(p1, await(library.mapByIds(p1.behaviorIds)), presses));
        const auto b = record::ObservationRecord::fromSummary(
            recordMinute(p2, await(other.services.behaviors().mapByIds(p2.behaviorIds)), presses));
        const agreement::Report report = agreement::compare(a, b);
        QVERIFY2(!report.refused(), qPrintable(report.refusal));
        // A note would mean that some behaviour was not matched cleanly; the joined notes are
        // printed if that happens.
        QVERIFY2(report.matchingNotes.isEmpty(), qPrintable(report.matchingNotes.join('\n')));
        QVERIFY(p1.useCompositePeer);            // turned on by the interval method
        QCOMPARE(report.intervalRows.size(), 2); // the student and the composite peer
        QCOMPARE(report.durationRows.size(), 1);
        // The built-in student behaviour and the teacher/peer one, both recorded by frequency.
        QCOMPARE(report.frequencyRows.size(), 2);
        for (const auto &row : report.frequencyRows + report.durationRows)
            QCOMPARE(row.first, row.second);

        // The first observer again from the same file: the library gains nothing.
        const int before = await(library.listForStudent("single_student")).size();
        HomeScreenState mine;
        mine.setServices(&first);
        QSignalSpy mineReady(&mine, &HomeScreenState::observeAgainReady);
        mine.observeAgainFrom(path);
        QTRY_COMPARE_WITH_TIMEOUT(mineReady.size(), 1, 5000);
        // On the computer that saved the plan, matching must give back the very same ids in the
        // same order.
        QCOMPARE(mineReady.first().first().toMap().value("behaviorIds").toStringList(), p1.behaviorIds);
        QCOMPARE(await(library.listForStudent("single_student")).size(), before);
    }
};

QTEST_MAIN(PlanScreenTest)
#include "tst_plan_screen.moc"
