#include "common/summary_builder.h"
#include "common/test_support.h"
#include "ui/start/home_screen.h"
#include "ui/start/recent_observations.h"
#include "ui/start/student_screen.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

// The tests compare `said` as a whole list or by its size, so they depend on services that start
// out with no messages from an earlier test. m_services and m_db come from the base class.
class StartScreensTest : public FreshServicesTest {
    Q_OBJECT

private slots:
    // ---- student page -------------------------------------------------------
    void studentPageLoadsSavesAndHandsOn()
    {
        {
            // With no student stored, loading ends with an empty name. A name of only spaces
            // counts as missing: it is refused with a message and the page does not stay in the
            // saving state.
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
        // The refused name must not have reached the database either.
        QVERIFY(!await(m_services->services.students().getById("single_student")).has_value());

        StudentScreenState s;

        s.setServices(&m_services->services);
        s.loadFixedStudent();
        QVERIFY(waitFor([&] { return s.status() != PageStatus::Loading; }));
        // Connected before the save so that the signal is counted however early it comes.
        QSignalSpy open(&s, &StudentScreenState::openBehaviors);
        s.setName("  Jordan A.  ");
        s.saveAndContinue();
        // Checked straight after the call, with no waiting: the label has to change before the
        // save has finished.
        QCOMPARE(s.buttonLabel(), QStringLiteral("Saving…"));
        QTRY_COMPARE_WITH_TIMEOUT(open.size(), 1, 5000); // may already have fired
        // The spaces around the name are gone in what is handed to the next page.
        QCOMPARE(open.first().at(0).toString(), QStringLiteral("Jordan A."));
        QVERIFY(s.saving()); // until the behaviour page closes
        s.behaviorsClosed();
        QCOMPARE(s.buttonLabel(), QStringLiteral("Continue to Behaviors"));

        // A second state object shares nothing with the first but the services, so the name it
        // shows must come from storage.
        StudentScreenState again;

        again.setServices(&m_services->services);
        again.loadFixedStudent();
        QVERIFY(waitFor([&] { return again.status() != PageStatus::Loading; }));
        QCOMPARE(again.name(), QStringLiteral("Jordan A."));
    }

    void failedStudentSaveIsReportedAndReenables()
    {
        // The trigger makes SQLite abort every insert into the table. Loading still works because
        // reading is not affected, so the failure occurs exactly at the save.
        exec(m_db->db, "CREATE TRIGGER nope BEFORE INSERT ON students BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        StudentScreenState s;
        s.setServices(&m_services->services);
        s.loadFixedStudent();
        QVERIFY(waitFor([&] { return s.status() != PageStatus::Loading; }));
        QSignalSpy open(&s, &StudentScreenState::openBehaviors);
        s.setName("Sam");
        s.saveAndContinue();
        // A failed save has to end the saving state by itself, as no behaviors page opens whose
        // closing could do it.
        QVERIFY(waitFor([&] { return !s.saving(); }));
        QCOMPARE(open.size(), 0);
        QCOMPARE(m_services->said.size(), 1);
        // Only the start is fixed; what follows is the reason for the failure.
        QVERIFY(m_services->said.first().startsWith("Could not save the student: "));
    }

    // What the settings may hold, edited by hand or by an older copy.
    void recentListFromTheSettings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing") << QVariant() << QStringList{};
        // An INI file does not tell a list of one text from a plain text, so a single recent path
        // comes back as a string and must still count as a list.
        QTest::newRow("one text: a list of one") << QVariant("/a.corvanta") << QStringList{"/a.corvanta"};
        QTest::newRow("an empty text") << QVariant("") << QStringList{};
        QTest::newRow("a number") << QVariant(12) << QStringList{};
        // The first occurrence decides the place: b, a, b becomes b, a.
        QTest::newRow("texts kept in order, repeats once")
            << QVariant(QStringList{"/b.corvanta", "/a.corvanta", "/b.corvanta"})
            << QStringList{"/b.corvanta", "/a.corvanta"};
        // Of the five values only the absolute path survives. One bad entry must not cost the good
        // ones their place in the list.
        QTest::newRow("empty, relative and other kinds left out")
            << QVariant(QVariantList{"", "rel/a.corvanta", 5, QVariantMap{}, "/c.corvanta"})
            << QStringList{"/c.corvanta"};
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QString("/%1.corvanta").arg(i);
        // Twenty paths go in, and the first recent::kMax of them are expected back in the same
        // order: "/0.corvanta" to "/7.corvanta".
        QTest::newRow("at most eight") << QVariant(many) << many.mid(0, recent::kMax);
    }
    void recentListFromTheSettings()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, expected);
        QCOMPARE(recent::fromSetting(stored), expected);
    }

    // What the settings file holds reads back the same in the next run. The
    // copy is read from the disk: QSettings keeps what was written, with its
    // type, in memory for the file it wrote until the process ends.
    void settingsReadBackInTheNextRun_data()
    {
        QTest::addColumn<QStringList>("recentPaths");
        QTest::addColumn<QString>("observer");
        QStringList eight;
        for (int i = 0; i < recent::kMax; ++i)
            eight << QString("/obs/day %1.corvanta").arg(i + 1);
        QTest::newRow("no recent observation") << QStringList{} << QString("A. Rivera");
        QTest::newRow("one") << QStringList{"/obs/day 1.corvanta"} << QString("Rivera");
        // A comma separates list entries in an INI file, so a path or name that contains one must
        // come back whole, not as two values.
        QTest::newRow("one with a comma") << QStringList{"/obs/Rivera, J.corvanta"} << QString("Rivera, J.");
        // Quotes, a semicolon and an equals sign all have a meaning of their own in INI files and
        // must survive as plain text.
        QTest::newRow("eight") << eight << QString("\"Jo\" Rivera; ok=1");
    }
    void settingsReadBackInTheNextRun()
    {
        QFETCH(QStringList, recentPaths);
        QFETCH(QString, observer);
        QTemporaryDir dir;
        const QString written = dir.filePath("written.ini");
        m_services->services.settings().setFile(written);
        m_services->services.settings().setRecentObservations(recentPaths);
        m_services->services.settings().setValue("plan/observer", observer);
        // There is no explicit sync before the copy, so this passes only if both setters have
        // brought their values to the disk by the time they return.
        QVERIFY(QFile::copy(written, dir.filePath("next run.ini")));

        // The other file name makes QSettings read from the disk, where the first name would give
        // back the values kept in memory.
        m_services->services.settings().setFile(dir.filePath("next run.ini"));
        QCOMPARE(m_services->services.settings().recentObservations(), recentPaths);
        QCOMPARE(m_services->services.settings().value("plan/observer").toString(), observer);
    }

    // From the home page's button: the open dialog, then the same; a file that
    // cannot be read is said and opens nothing.
    void observeAgainFromTheHomePage()
    {
        QTemporaryDir dir;
        HomeScreenState home;
        home.setServices(&m_services->services);
        QSignalSpy ready(&home, &HomeScreenState::observeAgainReady);
        QSignalSpy finished(&home, &HomeScreenState::actionFinished);
        // Nothing was ever written at this path, so the choice itself succeeds and the reading
        // fails.
        m_services->openDialog.answer = QStringList{dir.filePath("gone.corvanta")};
        home.chooseObservationToObserveAgain();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(ready.size(), 0);
        QVERIFY(m_services->said.last().contains("gone.corvanta"));
        QVERIFY(!home.opening());

        test::SummaryBuilder b;
        // With the full name removed and the initials only spaces, the file can be read but gives
        // no student to plan for.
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

        // An empty answer is a cancelled dialog. The action must still report that it finished, or
        // the page would wait forever, but it opens nothing.
        m_services->openDialog.answer.clear(); // cancelled
        home.chooseObservationToObserveAgain();
        QTRY_COMPARE(finished.size(), 3);
        QCOMPARE(ready.size(), 0);
    }

    void recentObservationsOnTheHomePage()
    {
        QTemporaryDir dir;
        QStringList paths;
        // Nine files, one more than the list can hold, so the oldest has to drop out. Different
        // initials make each entry recognisable.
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
            // Each open is awaited before the next one starts, because the page handles one at a
            // time. The path at index 0 brings the count to 1, the one at index 8 to 9.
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
        // The newest comes first, so the list runs from obs8 down to obs1, and obs0 is the one
        // that fell out.
        QCOMPARE(home.recent().last().toMap().value("path").toString(), paths.at(1));
        // Opened again: first again, not twice.
        home.openObservation(paths.at(3));
        QTRY_COMPARE(home.recent().first().toMap().value("path").toString(), paths.at(3));
        // The stored list is checked as well as the shown one: opening again must move the path,
        // not add a second entry.
        QCOMPARE(m_services->services.settings().recentObservations().count(paths.at(3)), 1);

        // A file that has disappeared keeps its entry until the user removes it. The refresh only
        // marks it as unreadable.
        QVERIFY(QFile::remove(paths.at(5)));
        home.refreshRecent();
        QTRY_VERIFY(!home.recent()
                         .at(m_services->services.settings().recentObservations().indexOf(paths.at(5)))
                         .toMap()
                         .value("readable")
                         .toBool());
        // The shown list and the stored one have the same order, so the path's index in the
        // settings finds its row on the page.
        const QVariantMap gone =
            home.recent().at(m_services->services.settings().recentObservations().indexOf(paths.at(5))).toMap();
        QCOMPARE(gone.value("reason").toString(), QStringLiteral("the file does not exist"));
        // An unreadable entry shows the reason where a readable one shows initials and date, and
        // the spoken text puts the file name in front.
        QCOMPARE(gone.value("detail").toString(), gone.value("reason").toString());
        QCOMPARE(gone.value("spoken").toString(), QStringLiteral("obs5.corvanta: the file does not exist"));
        home.removeRecent(paths.at(5));
        QTRY_COMPARE(home.recent().size(), recent::kMax - 1);
        QVERIFY(!m_services->services.settings().recentObservations().contains(paths.at(5)));
        home.clearRecent();
        QTRY_VERIFY(home.recent().isEmpty());
        QVERIFY(m_services->services.settings().recentObservations().isEmpty());
    }

    // ---- home page ----------------------------------------------------------
    // Opening a file: it opens, or the page says why not; either way the page is
    // ready for the next one.
    void openObservation_data()
    {
        QTest::addColumn<QByteArray>("content"); // none: no file at all
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("said");
        // The content "observation" is only a marker that tells the test to write a real
        // observation.
        QTest::newRow("an observation") << QByteArray("observation") << true << QStringLiteral("Opened: day.corvanta");
        QTest::newRow("damaged") << QByteArray("{") << false
                                 << QStringLiteral("day.corvanta is not a Corvanta observation.");
        // An empty expected text means that the wording is not compared, though exactly one
        // message is still required.
        QTest::newRow("missing") << QByteArray() << false << QString();
    }

    void openObservation()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, opens);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath("day.corvanta");
        if (content == "observation") {
            QVERIFY(writeObservation(path, SummaryBuilder().behavior("b1", "On Task", "partial").summary()));
        } else if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        HomeScreenState home;
        home.setServices(&m_services->services);
        QSignalSpy opened(&home, &HomeScreenState::observationOpened);
        QSignalSpy finished(&home, &HomeScreenState::actionFinished);
        {
            // Inside this block the background read cannot run, so opening() can be seen as true
            // without a race. The second call must be ignored, which the final count of finished
            // signals confirms.
            PoolGate gate; // the file is read once the page has been seen opening
            home.openObservation(path);
            QVERIFY(home.opening());
            home.openObservation(path); // one at a time
        }
        // wait() sees only signals that arrive after it is called, which fits here because the
        // read was held back until the line before.
        QVERIFY(finished.wait(10000));
        QVERIFY(!home.opening());
        QCOMPARE(opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(opened.first().at(1).toString(), QStringLiteral("day.corvanta"));
        QCOMPARE(m_services->said.size(), 1);
        if (!said.isEmpty())
            QCOMPARE(m_services->said.first(), said);
        // Gives a wrongly accepted second open time to finish, so that the count below would show
        // it.
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
    }

    // Over time takes 2 to 50 files; a cancelled dialog changes nothing.
    void chooseObservationsOverTime_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("accepted");
        // The rows sit on both sides of each limit: 1 and 2, 50 and 51. Zero is the cancelled
        // dialog, which is not an error and so gives no message.
        QTest::newRow("cancelled") << 0 << false;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
        QTest::newRow("fifty") << 50 << true;
        QTest::newRow("fifty-one") << 51 << false;
    }

    void chooseObservationsOverTime()
    {
        QFETCH(int, chosen);
        QFETCH(bool, accepted);
        QStringList paths;
        // The files do not exist. The choice is judged by the number of paths alone, and accepted
        // paths are passed on in the same order.
        for (int i = 0; i < chosen; ++i)
            paths << QStringLiteral("/observations/%1.corvanta").arg(i);
        m_services->openDialog.answer = paths;
        HomeScreenState home;
        home.setServices(&m_services->services);
        QSignalSpy chosenSpy(&home, &HomeScreenState::overTimeChosen);
        QSignalSpy finished(&home, &HomeScreenState::actionFinished);
        home.chooseObservationsOverTime();
        // The action may finish during the call itself, and a later wait() would miss that signal,
        // so the count is looked at first.
        QVERIFY(finished.size() == 1 || finished.wait(10000));
        QVERIFY(m_services->openDialog.lastMultiple);
        QCOMPARE(chosenSpy.size(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(chosenSpy.first().first().toStringList(), paths);
        // Only a refused choice is explained, with the number chosen: for 51 files the text ends
        // in "(51 chosen).".
        const QStringList said =
            accepted || chosen == 0
                ? QStringList{}
                : QStringList{QStringLiteral("Choose from 2 to 50 observations (%1 chosen).").arg(chosen)};
        QCOMPARE(m_services->said, said);
    }
};

QTEST_MAIN(StartScreensTest)
#include "tst_start_screens.moc"
