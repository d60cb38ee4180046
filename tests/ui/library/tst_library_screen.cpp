/*
 * Tests the state object behind the behaviour library page: selection, texts, library changes and
 * loading. Each test makes its own state object, connects it to the services and calls reload(),
 * and its checks wait until the load has ended. Selecting and continuing act at once, while
 * adding, editing and deleting report through libraryChangeFinished and are followed by a reload
 * when they succeed. The failure tests work on the database itself, with triggers, a long-running
 * job or a missing table.
 */
#include "common/test_support.h"
#include "ui/library/behavior_library_screen.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {
// Tests name behaviours by label but the state object wants ids. An unknown label gives an empty
// string, which is also how a test sees that a behaviour is gone.
QString idOf(const BehaviorLibraryScreenState &s, const QString &label)
{
    for (const BehaviorDef &b : s.behaviors())
        if (b.label == label)
            return b.id;
    return {};
}

bool loaded(BehaviorLibraryScreenState &s)
{
    // Waiting for the end of Loading, not for Ready, makes a failed load return false at once
    // instead of running into the time-out. It has to follow reload(), or the status of an earlier
    // load would end the wait.
    return waitFor([&] { return s.status() != PageStatus::Loading; }) && s.status() == PageStatus::Ready;
}
} // namespace

class LibraryScreenTest : public FreshServicesTest {
    Q_OBJECT

private slots:

    // ---- behaviour page -----------------------------------------------------
    void selectionLimitsOrderAndMessages()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.setStudentName("J.D.");
        s.reload();
        QVERIFY(loaded(s));
        QCOMPARE(s.studentTiles().size(), 18);
        QCOMPARE(s.teacherPeerTiles().size(), 5);
        const QString a = idOf(s, "Theft"), b = idOf(s, "Elopement"), c = idOf(s, "Disruption"),
                      d = idOf(s, "Compliance");
        const QString t = idOf(s, "Demand");
        s.toggleBehavior(a);
        s.toggleBehavior(b);
        s.toggleBehavior(t);
        s.toggleBehavior(a); // unselect and select again: goes to the end
        s.toggleBehavior(a);
        // Student ids come first, in their own order: a, b becomes b, a once a is selected again,
        // and t follows them although it was chosen before that.
        QCOMPARE(s.handOverIds(), QStringList({b, a, t}));
        // The third student behaviour, c, fills the limit; d is refused with a message and stays
        // unselected.
        s.toggleBehavior(c);
        s.toggleBehavior(d);
        QCOMPARE(m_services->said, QStringList({"Maximum of 3 Student behaviors can be selected."}));
        QCOMPARE(s.continueLabel(), QStringLiteral("Continue (Student: 3/3, Teacher/Peer: 1/3)"));
        QCOMPARE(s.studentCounter(), QStringLiteral("Selected: 3/3"));
        // Demand already counts as one, so the first two of these fit and the third is refused.
        for (const QString &label : {"Teacher Praise", "Verbal Reprimand", "Peer Initiated Appropriate Social"})
            s.toggleBehavior(idOf(s, label));
        QCOMPARE(m_services->said.last(), QStringLiteral("Maximum of 3 Teacher/Peer behaviors can be selected."));
        // Taking b out leaves a, c, which makes room for d at the end.
        s.toggleBehavior(b); // removal works when full
        s.toggleBehavior(d);
        QCOMPARE(s.studentSelection(), QStringList({a, c, d}));
        QSignalSpy open(&s, &BehaviorLibraryScreenState::openPlan);
        s.continueToStartObservation();
        QCOMPARE(open.first().at(0).toString(), QStringLiteral("J.D."));
        // Only the leading student ids are compared; the teacher/peer ids come after them.
        QCOMPARE(open.first().at(1).toStringList().mid(0, 3), QStringList({a, c, d}));
    }

    void continueNeedsASelectionButNotBothKinds()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.reload();
        QVERIFY(loaded(s));
        QSignalSpy open(&s, &BehaviorLibraryScreenState::openPlan);
        s.continueToStartObservation();
        QCOMPARE(open.size(), 0);
        QCOMPARE(m_services->said, QStringList({"Select at least one behavior to continue."}));
        const QString t = idOf(s, "Demand");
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
        BehaviorDef builtIn;
        builtIn.isBuiltIn = true;
        // The definition is trimmed before use, so a text of blanks counts as none. The delete
        // hint appears just for behaviours that are not built in.
        builtIn.operationalDefinition = "  Def  ";
        QCOMPARE(BehaviorLibraryScreenState::tooltipFor(builtIn),
                 QStringLiteral("Def\n\nLong-press or tap ✏️ to edit."));
        BehaviorDef mine;
        mine.operationalDefinition = "   ";
        QCOMPARE(BehaviorLibraryScreenState::tooltipFor(mine),
                 QStringLiteral("No operational definition\n\nLong-press or tap ✏️ to edit, 🗑️ to delete."));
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
        QSignalSpy done(&s, &BehaviorLibraryScreenState::libraryChangeFinished);
        // The blank label sends no finished signal, so the add after it brings the count to 1. The
        // spy keeps counting through the test: 2 after the edit and 3 after the delete.
        s.addBehavior("teacher_peer", "   ", "x"); // blank label: nothing
        s.addBehavior("student", "  Pencil tapping ", "  ");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QVERIFY(loaded(s));
        const QString id = idOf(s, "Pencil tapping");
        QVERIFY(!id.isEmpty());
        QVERIFY(!s.studentSelection().contains(id)); // not selected automatically
        s.toggleBehavior(id);
        s.editBehavior(id, "  ", "ignored"); // blank: nothing
        s.editBehavior(id, "Tapping", " taps ");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        QVERIFY(loaded(s));
        QCOMPARE(s.behaviorById(id).value("definition").toString(), QStringLiteral("taps"));
        QVERIFY(s.studentSelection().contains(id)); // edits keep the selection

        s.deleteBehavior(idOf(s, "Theft"));
        QCOMPARE(m_services->said.last(),
                 QStringLiteral("Built-in behaviors cannot be deleted (but you can edit them)."));
        // Deleting takes two steps: deleteBehavior() only asks, and confirmDelete() does the
        // removal.
        QSignalSpy ask(&s, &BehaviorLibraryScreenState::confirmDeleteRequested);
        s.deleteBehavior(id);
        QCOMPARE(ask.first().at(1).toString(),
                 QStringLiteral("This will remove \"Tapping\" from your saved behavior list."));
        s.confirmDelete(id);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 3, 5000);
        QVERIFY(loaded(s));
        // A deleted behaviour also leaves the selection, which brings the student counter back to
        // 0/3.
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
        // The triggers make SQLite abort an insert or update on this table while reading it still
        // works, so the page stays loaded and only its changes fail.
        exec(m_db->db,
             "CREATE TRIGGER noadd BEFORE INSERT ON behaviors BEGIN SELECT RAISE(ABORT, 'read-only disk'); END");
        exec(m_db->db,
             "CREATE TRIGGER noedit BEFORE UPDATE ON behaviors BEGIN SELECT RAISE(ABORT, 'read-only disk'); END");
        QSignalSpy done(&s, &BehaviorLibraryScreenState::libraryChangeFinished);
        s.addBehavior("student", "New", "");
        // A failed change sends the finished signal too.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        s.editBehavior(theft, "Stealing", "");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        QCOMPARE(s.status(), PageStatus::Ready); // not reloaded
        QCOMPARE(s.studentSelection(), QStringList({theft}));
        QCOMPARE(m_services->said.size(), 2);
        QVERIFY(m_services->said.at(0).startsWith("Could not add the behavior: "));
        QVERIFY(m_services->said.at(1).startsWith("Could not save the behavior: "));
        QVERIFY(idOf(s, "Stealing").isEmpty());
    }

    void slowLoadTimesOutAndRetryWorks()
    {
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        // The load has to wait behind an 800 ms job, four times this limit, so the time-out
        // strikes first.
        s.setLoadTimeoutMs(200);
        // Keep the database busy longer than the time-out.
        m_db->db->run([](SqlConn &) { QThread::msleep(800); });
        s.reload();
        QVERIFY(waitFor([&] { return s.status() != PageStatus::Loading; }, 3000));
        QCOMPARE(s.status(), PageStatus::Failed);
        QCOMPARE(s.errorText(), QStringLiteral("Loading behaviors took longer than expected (10s)."));
        // About 200 ms have passed, and 900 more take the test beyond the end of the 800 ms job,
        // so the load's answer has had time to come.
        QTest::qWait(900); // the late answer is ignored
        QCOMPARE(s.status(), PageStatus::Failed);
        s.setLoadTimeoutMs(10000);
        s.reload();
        QVERIFY(loaded(s));
    }

    void failedLoadShowsTheError()
    {
        // Without the table the load's query fails, which gives a different error text from the
        // time-out.
        exec(m_db->db, "DROP TABLE behaviors");
        BehaviorLibraryScreenState s;
        s.setServices(&m_services->services);
        s.reload();
        QVERIFY(waitFor([&] { return s.status() == PageStatus::Failed; }));
        QVERIFY(s.errorText().startsWith("Error while loading behaviors: "));
    }
};

QTEST_MAIN(LibraryScreenTest)
#include "tst_library_screen.moc"
