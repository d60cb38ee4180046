/*
 * Drives ResultsScreenState and its exports against fake services: a save dialog with a prepared
 * answer, a clipboard that keeps its text, and a list of the messages said to the user. A typical
 * test sets the dialog's answer, starts an action, lets the event loop run until actionFinished
 * arrives, then compares the message and the file. The fakes live as long as the test class, so
 * the dialog and the messages are reset before each test. One test hands the result on to the plan
 * page, and the last one uses the real dialog bridge.
 */
#include "common/test_support.h"
#include "data/repositories/behavior_repo.h"
#include "data/repositories/student_repo.h"
#include "domain/observation/observation_file.h"
#include "platform/platform.h"
#include "ui/plan/start_session_screen.h"
#include "ui/results/results_screen.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {
// The initials and the behaviour name carry braces, a backslash, an accent and an emoji:
// characters that RTF has to escape and that plain text has to keep. One counted event in 40
// seconds makes the rate easy to check by hand.
QVariantMap sampleSummary()
{
    return {{"studentInitials", "Zoë {Z}"},
            {"numIntervals", 4},
            {"intervalSeconds", 10},
            {"useCompositePeer", false},
            {"elapsedSeconds", 40},
            {"behaviorNames", QVariantMap{{"a", "Hand\\raise 😀"}}},
            {"behaviorEvents", QVariantList{QVariantMap{{"behaviorId", "a"},
                                                        {"mode", "frequency"},
                                                        {"action", "count"},
                                                        {"subject", "target"},
                                                        {"intervalIndex", 0},
                                                        {"timestamp", "2025-01-01T10:00:00.000"}}}}};
}
} // namespace

class ResultsScreenTest : public QObject {
    Q_OBJECT
    TempDb m_db;
    // Shared by all tests, like the database it is built on. init() resets the dialog and the
    // messages but not the database, so rows stored by one test are still there for the next.
    TestServices m_services{m_db.db};

private slots:
    // QtTest calls this before each test and again before each data row.
    void init()
    {
        m_services.said.clear();
        m_services.saveDialog.fail = false;
        m_services.saveDialog.hold = false;
        m_services.saveDialog.pending.reset();
        // An empty answer is how the fake dialog says that the user cancelled, so a test that sets
        // no path gets a cancel.
        m_services.saveDialog.answer.reset();
    }

    void pageFieldsAndTables()
    {
        ResultsScreenState s(sampleSummary(), m_services.services);
        const QVariantList pairs = s.summaryPairs();
        // Pairs are read by position, so a row added or moved in the summary shifts these indexes.
        QCOMPARE(pairs.at(0).toMap().value("value").toString(), QStringLiteral("—"));
        QCOMPARE(pairs.at(2).toMap().value("value").toString(), QStringLiteral("10s"));
        QCOMPARE(pairs.at(4).toMap().value("value").toString(), QStringLiteral("Not included"));
        const QList<ResultsTable> tables = s.tables()->tables();
        QCOMPARE(tables.size(), 1); // frequency only
        QCOMPARE(tables.first().title, QStringLiteral("Frequency"));
        // Name, count and rate per minute: 1 event in 40 seconds is 1 x 60 / 40 = 1.50.
        QCOMPARE(tables.first().rows.first(), QStringList({"Hand\\raise 😀", "1", "1.50"}));
        // The page reads the same cells through the model's roles.
        ResultsTableModel *model = s.tables();
        const QModelIndex first = model->index(0);
        QCOMPARE(model->data(first, ResultsTableModel::TitleRole).toString(), QStringLiteral("Frequency"));
        QCOMPARE(model->data(first, ResultsTableModel::RowsRole).toList().first().toStringList(),
                 QStringList({"Hand\\raise 😀", "1", "1.50"}));
        // Read once.
        s.setSummary({});
        // The empty summary set just before holds no events to make a table from, so a count of 1
        // shows that the first summary is still in use.
        QCOMPARE(s.tables()->count(), 1);
    }

    void exportWritesUtf8OrAsciiRtf_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::newRow("txt") << false;
        QTest::newRow("rtf") << true;
    }
    void exportWritesUtf8OrAsciiRtf()
    {
        QFETCH(bool, rtf);
        QTemporaryDir dir;
        const QString path = dir.filePath("report"); // no extension added
        m_services.saveDialog.answer = path;
        ResultsScreenState s(sampleSummary(), m_services.services);
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(rtf ? ResultsScreenState::ExportFormat::Rtf : ResultsScreenState::ExportFormat::Txt);
        // Runs the event loop until the spy has its one signal or 5 seconds pass. Unlike
        // QSignalSpy::wait(), it also succeeds if the signal came before this line.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(m_services.saveDialog.lastSuggested,
                 rtf ? QStringLiteral("results.rtf") : QStringLiteral("results.txt"));
        QCOMPARE(m_services.saveDialog.lastGroups.first().label, rtf ? QStringLiteral("RTF") : QStringLiteral("Text"));
        // Compares the whole list, so a second message would fail too. The path has to come back
        // just as it was chosen, without an added ".txt" or ".rtf".
        QCOMPARE(m_services.said, QStringList({"Saved: " + path}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Neither format may start with a UTF-8 byte order mark, and a '\r' would mean that line
        // ends were translated on the way to disk.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains('\r'));
        if (rtf) {
            // The cast matters where char is signed: a byte such as 0xE2 would read as -30 and
            // pass a plain "< 128".
            for (char c : bytes)
                QVERIFY(static_cast<unsigned char>(c) < 128);
            QCOMPARE(QString::fromUtf8(bytes), s.buildRtf());
        } else {
            QCOMPARE(QString::fromUtf8(bytes), s.buildFullTxt());
            // The title's dash has to appear as its three UTF-8 bytes, which checks the encoding
            // on disk apart from the decoding in the comparison above.
            QVERIFY(bytes.contains("Corvanta \xE2\x80\x94 Results"));
        }
    }

    // Saving the observation keeps it (the close guard stops asking) only once it is written.
    void saveObservationKeepsItOnlyWhenWritten_data()
    {
        QTest::addColumn<int>("answer"); // 0 a writable path, 1 a path that cannot be written, 2 cancel
        QTest::addColumn<bool>("kept");
        QTest::newRow("written") << 0 << true;
        QTest::newRow("write fails") << 1 << false;
        QTest::newRow("cancelled") << 2 << false;
    }
    void saveObservationKeepsItOnlyWhenWritten()
    {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath("obs.corvanta");
        // The third case sets nothing and relies on init() having cleared the answer. The second
        // names a folder that was never created, so the file cannot be opened.
        if (answer == 0)
            m_services.saveDialog.answer = path;
        else if (answer == 1)
            m_services.saveDialog.answer = dir.filePath("missing-folder/obs.corvanta");
        ResultsScreenState s(sampleSummary(), m_services.services);
        QVERIFY(!s.kept());
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Observation);
        // The signal is expected for all three outcomes, so it says that the action is over, not
        // that it worked; kept() tells the difference.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(s.kept(), kept);
        QCOMPARE(m_services.saveDialog.lastGroups.first().extensions, QStringList{"corvanta"});
        QCOMPARE(m_services.saveDialog.lastSuggested, QStringLiteral("observation.corvanta")); // no start time
        if (kept) {
            const observation::ReadResult read = observation::readFile(path);
            QVERIFY2(read.ok(), qPrintable(read.error));
            // Reads the file back into a second state object and compares the reports, so whatever
            // the report shows has to survive the round trip.
            QCOMPARE(ResultsScreenState(*read.summary, m_services.services).buildFullTxt(), s.buildFullTxt());
            // value(0) gives an empty string for an empty list, where at(0) would stop the
            // program.
            QCOMPARE(m_services.services.settings().recentObservations().value(0), path); // first among the recent
        }
        // An opened observation is kept from the start.
        ResultsScreenState opened(sampleSummary(), m_services.services);
        opened.setOpened(true);
        QVERIFY(opened.kept());
    }

    // The teacher's view goes into the reports and the file; a kept
    // observation is unsaved again; "Not asked" takes it out.
    void teacherViewChangesWhatIsSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("obs.corvanta");
        m_services.saveDialog.answer = path;
        ResultsScreenState s(sampleSummary(), m_services.services);
        // Taken before any view is set, as the base that the later reports are measured against.
        const QString before = s.buildFullTxt();
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Observation);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QVERIFY(s.kept());
        s.setTeacherView(int(notes::TeacherView::Typical));
        // The earlier save no longer matches what is on the page, so the close guard has a reason
        // to ask again.
        QVERIFY(!s.kept());
        // The view adds its sentence at the end and leaves the rest of the report as it was.
        QCOMPARE(s.buildFullTxt(), before + "\nTeacher's view: typical.\n");
        s.exportAs(ResultsScreenState::ExportFormat::Observation);
        // The spy still holds the first save's signal, so the second one brings it to 2. The file
        // read next is the one written over the same path.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        const observation::ReadResult read = observation::readFile(path);
        QVERIFY(read.ok());
        QCOMPARE(read.summary->value("teacherView").toString(), QStringLiteral("typical"));
        s.setTeacherView(int(notes::TeacherView::NotAsked));
        QCOMPARE(s.buildFullTxt(), before);
        // "Not asked" removes the key altogether instead of storing an empty or special value.
        QVERIFY(!s.summary().contains("teacherView"));
        // The view was just set to NotAsked, so a number outside the choices has to leave it at 0.
        s.setTeacherView(7); // not a choice
        QCOMPARE(s.teacherView(), 0);
    }

    // Observe Again: the plan page gets the same plan with the library's ids;
    // the library gains only what it lacked; the stored student is replaced and said.
    void observeAgainFillsThePlan()
    {
        // Stored first so that there is a student to replace: the message checked below names both
        // the new one and this one.
        await(m_services.services.students().upsertFixed("Sam B."));
        // Differs from the summary's "out of seat" in case alone, so that behaviour has to be
        // matched to this row instead of added as a second one.
        const BehaviorDef stored = await(m_services.services.behaviors().add("student", "Out of Seat", std::nullopt));
        // The "x-" ids are the observation's own and unknown to this library, so names are what
        // can tie them to stored behaviours. The praise behaviour belongs to the teacher or peers
        // and therefore has no entry among the student modes.
        QVariantMap summary{
            {"studentName", "Jordan A."},
            {"behaviorIds", QStringList{"x-out", "x-talk", "x-praise"}},
            {"behaviorNames", QVariantMap{{"x-out", "out of seat"}, {"x-talk", "Humming"}, {"x-praise", "Praise"}}},
            {"behaviorActors", QVariantMap{{"x-praise", "teacher_peer"}}},
            {"behaviorDefinitions", QVariantMap{{"x-talk", "speaks without permission"}}},
            {"studentModeByBehaviorId", QVariantMap{{"x-out", "partial"}, {"x-talk", "momentary"}}},
            {"numIntervals", 7},
            {"intervalSeconds", 15},
            {"useCompositePeer", false},
            {"sessionLimitMinutes", 20},
            {"setting", "Room 12"},
            {"observer", "Dr. Lee"}};
        ResultsScreenState s(summary, m_services.services);
        QSignalSpy ready(&s, &ResultsScreenState::observeAgainReady);
        s.observeAgain();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        // The first emission's first argument, a map holding what the plan page needs.
        const QVariantMap page = ready.first().first().toMap();
        QCOMPARE(page.value("studentName").toString(), QStringLiteral("Jordan A."));
        const QStringList ids = page.value("behaviorIds").toStringList();
        QCOMPARE(ids.size(), 3);
        // The ids keep the order of the summary, so position 0 answers to "x-out", 1 to "x-talk"
        // and 2 to "x-praise"; the checks below count on that.
        QCOMPARE(ids.first(), stored.id); // matched by name, case-folded
        QVERIFY(m_services.said.contains(QStringLiteral("The student is now Jordan A. (before: Sam B.).")));
        // The new student takes over the one fixed row instead of becoming a second student.
        QCOMPARE(await(m_services.services.students().getById("single_student"))->initials,
                 QStringLiteral("Jordan A."));

        // Feeds a real plan page from the emitted map, so the test fails if the two sides disagree
        // on a key. Services and values are set before lookup(), and the plan is built once the
        // status is Ready.
        StartSessionScreenState plan;
        plan.setServices(&m_services.services);
        plan.setStudentName(page.value("studentName").toString());
        plan.setBehaviorIds(ids);
        plan.setInitial(page.value("initial").toMap());
        plan.lookup();
        QTRY_COMPARE(int(plan.status()), int(PageStatus::Ready));
        const ObservationPlan p = plan.buildPlan();
        QCOMPARE(p.numIntervals, 7);
        QCOMPARE(p.intervalSeconds, 15);
        QVERIFY(!p.useCompositePeer);
        QCOMPARE(p.setting, QStringLiteral("Room 12"));
        QCOMPARE(p.observer, QStringLiteral("Dr. Lee"));
        QCOMPARE(p.sessionLimitMinutes.toInt(), 20);
        // The summary keyed its modes by the old ids. They have to be keyed again by the
        // library's: "partial" moves from "x-out" to the stored row's id.
        QCOMPARE(p.studentModeByBehaviorId.value(ids.at(0)).toString(), QStringLiteral("partial"));
        QCOMPARE(p.studentModeByBehaviorId.value(ids.at(1)).toString(), QStringLiteral("momentary"));
        QVERIFY(!p.studentModeByBehaviorId.contains(ids.at(2))); // a teacher/peer behaviour has no method
        // A behaviour the library lacked brings its definition along under its new id.
        QCOMPARE(p.behaviorDefinitions.value(ids.at(1)).toString(), QStringLiteral("speaks without permission"));

        // Again from the same observation: nothing new in the library.
        const BehaviorMap before = await(m_services.services.behaviors().mapByIds(ids));
        s.observeAgain();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 5000);
        // Equal ids mean that the names now match the rows from the first round. Adding the
        // behaviours afresh would have given new ids.
        QCOMPARE(ready.last().first().toMap().value("behaviorIds").toStringList(), ids);
        QCOMPARE(before.size(), 3);
    }

    void cancelledDialogWritesAndSaysNothing()
    {
        // No answer has been set since init(), so the dialog reports a cancel. The action still
        // ends with actionFinished, but without a message.
        ResultsScreenState s(sampleSummary(), m_services.services);
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Txt);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QVERIFY(m_services.said.isEmpty());
    }

    void failedWriteKeepsTheOldFileAndSaysWhy()
    {
        QTemporaryDir dir;
        // Writing "into" a regular file as if it were a folder cannot succeed.
        const QString blocker = dir.filePath("blocker");
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("old");
        // Closing puts "old" on disk before the export tries the path, and lets the same QFile be
        // opened again for reading at the end.
        b.close();
        m_services.saveDialog.answer = blocker + "/results.txt";
        ResultsScreenState s(sampleSummary(), m_services.services);
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Txt);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(m_services.said.size(), 1);
        // Compares the fixed beginning alone, because the reason after it depends on why the write
        // failed.
        QVERIFY(m_services.said.first().startsWith("The file was not saved: "));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("old"));
    }

    void dialogThatCannotBeShownIsReported()
    {
        // Makes the dialog itself fail, which is neither a cancel nor a failed write: a cancel
        // stays silent, while this has to be reported.
        m_services.saveDialog.fail = true;
        ResultsScreenState s(sampleSummary(), m_services.services);
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Rtf);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(m_services.said, QStringList({"The file was not saved: the save dialog could not be shown."}));
    }

    // The page is closed while its save dialog is open: the chosen file is still
    // written (the bytes were made before the dialog opened) and the outcome said.
    void pageClosedWhileTheDialogIsOpen_data()
    {
        QTest::addColumn<int>("answer"); // 0 a writable path, 1 a path that cannot be written, 2 cancel
        QTest::newRow("written") << 0;
        QTest::newRow("failed write") << 1;
        QTest::newRow("cancelled") << 2;
    }
    void pageClosedWhileTheDialogIsOpen()
    {
        QFETCH(int, answer);
        QTemporaryDir dir;
        // The cancelled row never hands this path over, so its value has no effect there.
        const QString path = answer == 0 ? dir.filePath("results.txt") : dir.filePath("missing/dir/results.txt");
        // With hold set, the fake dialog leaves its promise in pending until the test completes
        // it. That is the time during which the page can be closed.
        m_services.saveDialog.hold = true;
        // Made on the heap so that it can be destroyed while the dialog is still open.
        auto *s = new ResultsScreenState(sampleSummary(), m_services.services);
        // Taken while the page still exists, to compare with the file written after it is gone.
        const QString expected = s->buildFullTxt();
        s->exportAs(ResultsScreenState::ExportFormat::Txt);
        // The dialog has to be asked before exportAs() returns; otherwise deleting the page next
        // would test a different moment.
        QVERIFY(m_services.saveDialog.pending);
        delete s;
        // An empty optional is the cancel, a path is the choice. finish() then completes the
        // future, so whatever waits for the answer can run.
        if (answer == 2)
            m_services.saveDialog.pending->addResult(std::nullopt);
        else
            m_services.saveDialog.pending->addResult(path);
        m_services.saveDialog.pending->finish();
        if (answer == 2) {
            // Nothing is due to happen, so there is no condition to wait for. The pause gives a
            // wrong message time to appear.
            QTest::qWait(100);
            QVERIFY(m_services.said.isEmpty());
            return;
        }
        // The page and its actionFinished signal no longer exist, so the message is the sign that
        // the write has ended.
        QTRY_COMPARE_WITH_TIMEOUT(m_services.said.size(), 1, 5000);
        if (answer == 0) {
            QCOMPARE(m_services.said.first(), "Saved: " + path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(f.readAll()), expected);
        } else {
            QVERIFY(m_services.said.first().startsWith("The file was not saved: "));
            QVERIFY(!QFile::exists(path));
        }
    }

    void notCountedDurations_data()
    {
        QTest::addColumn<QStringList>("events"); // "id:action" in order
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("durationRows");
        const QString prefix = "Not counted (still timing when the session ended): ";
        // A note is expected when a start has no stop by the end, and a row for a behaviour with
        // at least one closed run. The rows mix the two, because one behaviour can have both.
        QTest::newRow("no open run") << QStringList{"a:start", "a:stop"} << QString() << 1;
        QTest::newRow("one open run, no rows") << QStringList{"a:start"} << prefix + "Alpha." << 0;
        QTest::newRow("closed then open, same behaviour")
            << QStringList{"a:start", "a:stop", "a:start"} << prefix + "Alpha." << 1;
        // b starts before a, yet the note lists Alpha first, so the order follows the names. c was
        // closed and is the one duration row.
        QTest::newRow("two open, by name")
            << QStringList{"b:start", "a:start", "c:start", "c:stop"} << prefix + "Alpha, beta." << 1;
        // With no start before it, the stop measures nothing and leaves nothing open: no row and
        // no note.
        QTest::newRow("stop without start") << QStringList{"a:stop"} << QString() << 0;
    }
    void notCountedDurations()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, note);
        QFETCH(int, durationRows);
        QVariantList list;
        int second = 0;
        // Each event is put five seconds after the last, with the seconds padded to two digits:
        // 10:00:05, then 10:00:10. The longest list has four events and ends at 20, within the 40
        // seconds of the session.
        for (const QString &e : events) {
            const QStringList parts = e.split(':');
            list << QVariantMap{{"behaviorId", parts[0]},
                                {"mode", "duration"},
                                {"action", parts[1]},
                                {"subject", "target"},
                                {"intervalIndex", 0},
                                {"timestamp", QString("2025-01-01T10:00:%1.000").arg(second += 5, 2, 10, QChar('0'))}};
        }
        // Replaces the sample's one frequency event, so the state sees nothing but duration
        // events.
        QVariantMap summary = sampleSummary();
        summary["behaviorEvents"] = list;
        summary["behaviorNames"] = QVariantMap{{"a", "Alpha"}, {"b", "beta"}, {"c", "Gamma"}};
        ResultsScreenState s(summary, m_services.services);
        QCOMPARE(s.notCountedText(), note);
        std::optional<ResultsTable> duration;
        for (const ResultsTable &t : s.tables()->tables())
            if (t.title == "Duration")
                duration = t;
        // The table is missing only if it would have neither rows nor a note. "a:start" alone
        // gives no row but still needs the table to carry its note, while "a:stop" alone gives no
        // table.
        QCOMPARE(!duration, note.isEmpty() && durationRows == 0);
        QCOMPARE(duration ? duration->rows.size() : 0, durationRows);
        QCOMPARE(duration ? duration->note : QString(), note);
        // The report texts are unchanged by the note.
        QVERIFY(!s.buildFullTxt().contains("Not counted"));
        QVERIFY(!s.narrative().contains("Not counted"));
    }

    void copyPutsTheNarrativeOnTheClipboard()
    {
        ResultsScreenState s(sampleSummary(), m_services.services);
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.copyNarrativeToClipboard();
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        // The clipboard gets the narrative alone, not the full report, and without a newline at
        // the end.
        QCOMPARE(m_services.clipboard.text, s.narrative());
        QVERIFY(!m_services.clipboard.text.endsWith('\n'));
        QCOMPARE(m_services.said, QStringList({"Narrative copied to clipboard."}));
    }

    // The workbook is made on the worker thread that writes it, and lands whole.
    void workbookThroughTheSaveDialog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("results.xlsx");
        m_services.saveDialog.answer = path;
        ResultsScreenState s(sampleSummary(), m_services.services);
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Workbook);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(m_services.saveDialog.lastSuggested, QStringLiteral("results.xlsx"));
        QCOMPARE(m_services.saveDialog.lastGroups.first().extensions, QStringList{"xlsx"});
        QCOMPARE(m_services.said, QStringList({"Saved: " + path}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
        QVERIFY(f.readAll().startsWith("PK"));
    }

    // The family's summary in the language chosen in its dialog, whatever the report's.
    void familySummaryCopiedAndSaved()
    {
        ResultsScreenState s(sampleSummary(), m_services.services);
        // The report is in English, so the Spanish text below can only come from the language
        // passed to the call.
        QCOMPARE(s.reportLanguage(), QString("en"));
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.copyFamilySummary("es");
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(m_services.clipboard.text, s.familySummaryText("es"));
        // Checked against fixed words as well, because the comparison above would also hold if
        // both sides were in the wrong language.
        QVERIFY(m_services.clipboard.text.startsWith(QString::fromUtf8("Observación en el salón de clases")));
        QCOMPARE(m_services.said, QStringList({"Family summary copied to clipboard."}));

        QTemporaryDir dir;
        m_services.saveDialog.answer = dir.filePath("summary.pdf");
        s.saveFamilySummary("en");
        // The same spy counts both actions, so the save is finished when it reaches 2.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        QCOMPARE(m_services.saveDialog.lastSuggested, QStringLiteral("family-summary.pdf"));
        QFile f(dir.filePath("summary.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
    }

    void realBridgeWithoutAWindowFails()
    {
        // Uses the real bridge instead of the fake. With no window to answer, the future has to
        // end in an error rather than wait without end.
        SaveDialogBridge bridge; // no window listens to it
        auto f = bridge.getSavePath({{"Text", {"txt"}}}, "results.txt");
        // The call itself returns normally; the stored exception is thrown when result() is read.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.result());
        // A file URL loses its scheme and has its escapes decoded, so %20 becomes a space. A plain
        // path comes through as it is.
        QCOMPARE(localPathFromDialog("file:///tmp/a%20b.txt"), QStringLiteral("/tmp/a b.txt"));
        QCOMPARE(localPathFromDialog("/tmp/x.rtf"), QStringLiteral("/tmp/x.rtf"));
    }
};

// The macro's main() creates the application object first, which gives the tests the event loop
// that their waits run on.
QTEST_MAIN(ResultsScreenTest)
#include "tst_results_screen.moc"
