/*
 * Drives the application window through what happens to observation journals left on disk: finding
 * them at start, recovering, discarding or postponing them, and leaving results that are not
 * saved. Most tests put journal files into the services' journal folder first and only then create
 * an AppHarness, because the scan under test belongs to the start of the window. They then click
 * by object name and wait for the page, dialog or folder to reach the expected state. One
 * TestServices object serves the whole run, so the folder is shared state and is emptied before
 * each test.
 */
#include "app/services.h"
#include "common/test_support.h"
#include "domain/journal/journal.h"
#include "domain/session/recording_engine.h"
#include "ui/plan/start_session_screen.h"
#include "ui/results/results_screen.h"
#include "ui/start/recovery_state.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {

// Fixed times passed to the engine and the journal keep the generated journals independent of the
// clock. Times count in microseconds, so one second is 1000000.
constexpr Micros kStart = 1765879080000000;
constexpr Micros kSecond = 1000000;

// A journal of `presses` frequency presses over `seconds` seconds, ended or not.
QByteArray journalOf(const QString &student, int presses, int seconds, bool ended)
{
    // Six intervals of 10 seconds make a planned length of 60 seconds, which the recovery dialog
    // lists as "of 01:00". The one behavior, "f", is recorded as a frequency, so every press is
    // one event.
    ObservationPlan p;
    p.studentId = "single_student";
    p.studentName = student;
    p.studentInitials = student;
    p.behaviorIds = {"f"};
    p.numIntervals = 6;
    p.intervalSeconds = 10;
    p.studentModeByBehaviorId = {{"f", "frequency"}};
    RecordingEngine e;
    e.setPlan(p);
    e.setNames({{"f", "Calling out"}}, {{"f", "student"}});
    Micros now = kStart;
    e.start(now);
    // The header is taken after start(), from the running session, and has to be the first line of
    // the journal.
    QByteArray bytes = journal::headerLine(e.buildSessionSummary(), "Corvanta test");
    // Each round stands for one second: at most one press, then a tick, then a clock line. With 3
    // presses over 12 seconds this gives 3 event lines and 12 clock lines. Presses beyond the
    // number of seconds are not made, so callers keep `presses` at or below `seconds`.
    for (int s = 0; s < seconds; ++s) {
        if (s < presses) {
            e.press("f", now + 10);
            bytes += journal::eventLine(e.events().constLast());
        }
        // The time moves on before the tick, so the clock line pairs the new elapsed second with
        // the moment it was reached. The press above lies 10 microseconds into the second that is
        // just ending.
        now += kSecond;
        e.tick();
        bytes += journal::clockLine(e.elapsedSeconds(), now, false);
    }
    // The closing line repeats the last elapsed time and differs only in its flag. Without it the
    // journal reads as a recording that was cut off.
    if (ended)
        bytes += journal::clockLine(e.elapsedSeconds(), now, true);
    return bytes;
}

// Creates the parent folder first, so a test can write before anything else has made the journal
// folder. True means that the file opened and took every byte; callers wrap it in QVERIFY so a bad
// setup stops the test there.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Hidden files are included so that an empty result means nothing at all is left, lock files too.
// Sorting by name lets two listings be compared directly.
QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// Open and done moving in: a click during the opening transition may miss its button.
bool settled(AppHarness &app, const char *dialog)
{
    // The dialog is looked up again on every poll because it may not exist yet when waiting
    // begins. Until it is found the answer is simply "not yet".
    return waitFor([&] {
        QObject *d = app.window ? app.window->findChild<QObject *>(QLatin1String(dialog)) : nullptr;
        return d && d->property("opened").toBool();
    });
}

} // namespace

// Holds the services for the whole run and creates a new window inside each test, so one test's
// pages and dialogs do not reach the next.
class RecoveryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    // Declared after m_home so that it is destroyed first: members go in reverse order, and the
    // services must not outlive the home they were started in.
    std::unique_ptr<TestServices> m_services;

    QString folder() const { return m_services->journalFolder(); }

    // Removes lock files as well as journals, since filesIn() lists every file. The list is
    // complete before the first deletion, so removing files does not disturb the loop.
    void clearFolder()
    {
        for (const QString &f : filesIn(folder()))
            QFile::remove(folder() + "/" + f);
    }

    // Gives null when there is no window or the state object is not in it. The tests that use the
    // result unchecked first wait for the recovery dialog to settle.
    static RecoveryState *stateOf(AppHarness &app)
    {
        return app.window ? app.window->findChild<RecoveryState *>("recoveryState") : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the temporary home comes before the services start, and TestServices
        // needs the instance that Services::init() has made.
        m_home = std::make_unique<TempHome>();
        Services::init();
        m_services = std::make_unique<TestServices>(*Services::instance());
    }
    // Qt Test runs this before every test function and every data row. It is needed because some
    // tests end with journals still in the folder, such as the one for Later, and these would
    // bring up the dialog in the next test.
    void init() { clearFolder(); }

    void nothingToRecoverShowsNoDialog()
    {
        AppHarness app(*m_services);
        RecoveryState *state = stateOf(app);
        QVERIFY(state);
        // A missing dialog proves nothing while the scan is still running, so its end is awaited
        // before the check.
        QVERIFY(waitFor([&] { return state->scanDone(); }));
        QVERIFY(!app.dialogOpen("recoveryDialog"));
    }

    // Recover opens the results unsaved and keeps the journal until the save;
    // the listing says what each journal holds.
    void recoverThenSave()
    {
        const QString path = folder() + "/observation-1.journal";
        QVERIFY(writeFile(path, journalOf("Jordan Avery", 3, 12, true)));
        AppHarness app(*m_services);
        QVERIFY(settled(app, "recoveryDialog"));
        RecoveryListModel *entries = stateOf(app)->entries();
        QCOMPARE(entries->rowCount(), 1);
        const QModelIndex row = entries->index(0);
        QCOMPARE(row.data(RecoveryListModel::StudentRole).toString(), QStringLiteral("Jordan Avery"));
        const QString details = row.data(RecoveryListModel::DetailsRole).toString();
        // Only the end of the text is compared. The 12 ticks give 00:12, six intervals of 10
        // seconds give 01:00, the three presses give 3 events, and the closing clock line gives
        // "ended".
        QVERIFY2(details.endsWith(" · 00:12 of 01:00 · 3 events · ended"), qPrintable(details));
        // Offered by this copy: held against the others.
        QVERIFY(QFile::exists(path + ".lock"));

        app.click("recoverJournal");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
        QVERIFY(waitFor([&] { return !app.dialogOpen("recoveryDialog"); }));
        QQuickItem *notice = app.find("recoveryNotice");
        QVERIFY(notice);
        QVERIFY2(notice->property("text").toString().endsWith(", 00:12 into the session."),
                 qPrintable(notice->property("text").toString()));
        auto *results = app.currentPage()->findChild<ResultsScreenState *>("resultsState");
        QVERIFY(!results->property("kept").toBool());
        // The reports say so at their top; the narrative does not change.
        const QString said = notice->property("text").toString();
        // The report must open with its title, a rule of 32 dashes and then the very sentence
        // shown on the page, so the expected text is taken from the notice itself.
        QVERIFY(results->buildFullTxt().startsWith("Corvanta — Results\n" + QString(32, '-') + "\n" + said + "\n"));
        QVERIFY(results->buildRtf().contains("Recovered after an interruption: recording stopped at "));
        QVERIFY(!results->narrative().contains("Recovered"));
        QTemporaryDir pdfDir;
        QFile pdf(pdfDir.filePath("r.pdf"));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(results->buildPdf(QPageSize(QPageSize::A4)));
        // Closed before the converter starts, so that buffered bytes are in the file when the
        // other process reads it.
        pdf.close();
        QProcess text;
        text.start("pdftotext", {"-enc", "UTF-8", pdf.fileName(), "-"});
        // Also fails when pdftotext cannot be started, so the test needs that program on the path.
        QVERIFY(text.waitForFinished(30000));
        // simplified() turns line breaks and runs of spaces into single spaces, so where the PDF
        // wraps the sentence makes no difference.
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).simplified().startsWith("Corvanta — Results " + said));
        QCOMPARE(results->property("journal").toString(), path);
        QVERIFY(QFile::exists(path));
        // Observed again: the plan page with the recovered plan; the journal stays until the save.
        app.click("observeAgainButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "startSessionScreen"; }));
        auto *plan = app.currentPage()->findChild<StartSessionScreenState *>("planState");
        // The page can be current before its plan has loaded, so the fields are read only once the
        // status is Ready.
        QVERIFY(waitFor([&] { return plan->status() == PageStatus::Ready; }));
        QCOMPARE(plan->studentName(), QStringLiteral("Jordan Avery"));
        QCOMPARE(plan->intervalCount(), 6);
        QCOMPARE(plan->studentRows()->rowCount(), 1);
        QVERIFY(QFile::exists(path));
        // Once the push is over, the only back button on screen is the plan page's.
        QVERIFY(waitFor([&] { return !app.find("pageStack")->property("busy").toBool(); }));
        app.click("backButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));

        QTemporaryDir out;
        m_services->saveDialog.answer = out.filePath("kept.corvanta");
        app.click("saveObservationButton");
        QVERIFY(waitFor([&] { return QFile::exists(out.filePath("kept.corvanta")); }));
        // The saved file can appear before the journal is gone, hence the second wait. An empty
        // folder shows that the lock has been removed along with the journal.
        QVERIFY(waitFor([&] { return filesIn(folder()).isEmpty(); }));
        app.click("backButton"); // saved: leaves at once
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "homeScreen"; }));
    }

    // A screen reader hears the dialog by its title, each observation by what it
    // lists, and every button by its name.
    void heardByAScreenReader()
    {
        QVERIFY(writeFile(folder() + "/observation-5.journal", journalOf("Robin Kay", 2, 3, true)));
        AppHarness app(*m_services);
        QVERIFY(settled(app, "recoveryDialog"));
        // Accessibility is switched on explicitly, as no screen reader is running to ask for it.
        QAccessible::setActive(true);
        QStringList heard;
        QList<QQuickItem *> todo{app.window->contentItem()};
        // Walks the item tree level by level from the window's content. An invisible item is
        // skipped with everything below it, while the children of a visible item are queued even
        // if the item itself has no accessible interface.
        while (!todo.isEmpty()) {
            QQuickItem *item = todo.takeFirst();
            if (!item->isVisible())
                continue;
            todo.append(item->childItems());
            if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item)) {
                const QAccessible::Role role = a->role();
                if (role == QAccessible::Dialog || role == QAccessible::ListItem || role == QAccessible::Button)
                    heard << QString::number(role) + ":" + a->text(QAccessible::Name);
            }
        }
        QVERIFY2(heard.contains(QString::number(QAccessible::Dialog) + ":Recover Observation"),
                 qPrintable(heard.join('|')));
        // Only the start of the name is compared: the student and a comma. The details that follow
        // are left open.
        const QString listed = QString::number(QAccessible::ListItem) + ":Robin Kay, ";
        QVERIFY2(std::any_of(heard.cbegin(), heard.cend(), [&](const QString &h) { return h.startsWith(listed); }),
                 qPrintable(heard.join('|')));
        for (const QString &button :
             {QStringLiteral("Recover Robin Kay"), QStringLiteral("Discard Robin Kay"), QStringLiteral("Later")})
            QVERIFY2(heard.contains(QString::number(QAccessible::Button) + ":" + button), qPrintable(heard.join('|')));
        app.click("recoveryLater");
    }

    // Discard asks; Cancel keeps the journal, Discard deletes it and its lock.
    // A journal that cannot be read offers only Discard.
    void discardAsksFirst()
    {
        const QString path = folder() + "/observation-2.journal";
        QVERIFY(writeFile(path, "not a journal\n"));
        AppHarness app(*m_services);
        QVERIFY(settled(app, "recoveryDialog"));
        const QModelIndex row = stateOf(app)->entries()->index(0);
        QCOMPARE(row.data(RecoveryListModel::ProblemRole).toString(),
                 QStringLiteral("Cannot be recovered: it is not a Corvanta journal"));
        // The button must be absent, not merely disabled, for a journal with a problem.
        QVERIFY(!app.find("recoverJournal"));
        app.click("discardJournal");
        QVERIFY(settled(app, "confirmDiscardJournal"));
        app.click("discardCancel");
        QVERIFY(waitFor([&] { return !app.dialogOpen("confirmDiscardJournal"); }));
        // Cancel closes only the question: the file is still there and the recovery dialog stays
        // open behind it, so Discard can be clicked again.
        QVERIFY(QFile::exists(path));
        QVERIFY(app.dialogOpen("recoveryDialog"));
        app.click("discardJournal");
        QVERIFY(settled(app, "confirmDiscardJournal"));
        app.click("discardConfirm");
        QVERIFY(waitFor([&] { return filesIn(folder()).isEmpty(); }));
        // The discarded journal was the only entry, so the recovery dialog has to close by itself
        // and leave the home page.
        QVERIFY(waitFor([&] { return !app.dialogOpen("recoveryDialog"); }));
        QCOMPARE(app.currentPage()->objectName(), QStringLiteral("homeScreen"));
    }

    // Later (or Escape) keeps every journal for the next start and holds none.
    void laterKeepsEverything_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Later") << false;
        QTest::newRow("Escape") << true;
    }
    void laterKeepsEverything()
    {
        QFETCH(bool, escape);
        QVERIFY(writeFile(folder() + "/observation-3.journal", journalOf("A", 1, 2, false)));
        QVERIFY(writeFile(folder() + "/observation-4.journal", journalOf("B", 2, 3, false)));
        // Taken before any window exists, so it holds the two journals and no lock files.
        // Comparing with it later therefore shows both that nothing was deleted and that no lock
        // was left behind.
        const QStringList before = filesIn(folder());
        {
            // The inner block destroys this window before the next one is created, which makes the
            // second harness a new start.
            AppHarness app(*m_services);
            QVERIFY(settled(app, "recoveryDialog"));
            QCOMPARE(stateOf(app)->entries()->rowCount(), 2);
            if (escape)
                QTest::keyClick(app.window, Qt::Key_Escape);
            else
                app.click("recoveryLater");
            QVERIFY(waitFor([&] { return !app.dialogOpen("recoveryDialog"); }));
            QCOMPARE(filesIn(folder()), before);
            QCOMPARE(app.currentPage()->objectName(), QStringLiteral("homeScreen"));
        }
        AppHarness again(*m_services); // asked again at the next start
        QVERIFY(waitFor([&] { return again.dialogOpen("recoveryDialog"); }));
    }

    // Back on results that are not saved asks; only "Yes, leave" leaves, and
    // the journal goes with the results.
    void backOnUnsavedResults_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("No") << "leaveNo" << false;
        // An empty answer stands for the Escape key, which must act like "No".
        QTest::newRow("Escape") << "" << false;
        QTest::newRow("Yes, leave") << "leaveYes" << true;
    }
    void backOnUnsavedResults()
    {
        QFETCH(QString, answer);
        QFETCH(bool, leaves);
        const QString path = m_services->journals.start(journalOf("C", 1, 2, true), {});
        // The file is written in the background, so the test waits for content before it hands the
        // path to the page.
        QVERIFY(waitFor([&] { return QFileInfo(path).size() > 0; }));
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // The page gets its properties as a QML object literal. Passing the journal path ties the
        // file to these results, so leaving them can delete it.
        app.push("results", QStringLiteral("{ summary: { elapsedSeconds: 2 }, journal: '%1' }").arg(path));
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
        app.click("backButton");
        QVERIFY(settled(app, "leaveResultsDialog"));
        auto *dialog = app.window->findChild<QObject *>("leaveResultsDialog");
        QCOMPARE(dialog->property("text").toString(),
                 QStringLiteral("These results are not saved. Save the observation or export the results first if "
                                "you need them. Leave them anyway?"));
        if (answer.isEmpty())
            QTest::keyClick(app.window, Qt::Key_Escape);
        else
            app.click(answer);
        QVERIFY(waitFor([&] { return !app.dialogOpen("leaveResultsDialog"); }));
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == (leaves ? "homeScreen" : "resultsScreen"); }));
        if (leaves) {
            QVERIFY(waitFor([&] { return filesIn(folder()).isEmpty(); }));
        } else {
            // Staying must keep the journal. It is then discarded through the service that started
            // it, as no page will do so in these rows.
            QVERIFY(QFile::exists(path));
            m_services->journals.discard(path);
        }
    }

    // An opened file that was not changed leaves without a question.
    void openedResultsLeaveAtOnce()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // These results have no journal and are marked as opened, which is the difference from the
        // test above.
        app.push("results", "{ summary: { elapsedSeconds: 2 }, opened: true }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
        app.click("backButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "homeScreen"; }));
        QVERIFY(!app.dialogOpen("leaveResultsDialog"));
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file, so
// its generated code has to be compiled with it.
QTEST_MAIN(RecoveryTest)
#include "tst_recovery.moc"
