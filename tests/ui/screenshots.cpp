// Walks through the pages and saves a PNG of each, for looking at the app under
// Xvfb:  QSG_RENDER_LOOP=basic xvfb-run -a build/tests/fennick_screenshots OUT [W H]
// (FENNICK_SCREENSHOT_LANGUAGE=es for the Spanish interface)
#include "app/services.h"
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "domain/agreement/agreement.h"
#include "domain/observation/observation_file.h"
#include "platform/platform.h"
#include "ui/agreement/agreement_workbook.h"
#include "ui/common/page_state.h"
#include "ui/results/results_screen.h"
#include "ui/results/results_workbook.h"
#include "ui/trends/over_time_screen.h"
#include "ui/trends/over_time_workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace fennick;
using namespace fennick::test;
using fennick::test::SummaryBuilder;

namespace {
// Shared by the shot() calls, so main() sets both before the first picture. With the default size,
// "home" becomes home_1280x800.png in g_out.
QString g_out;
QString g_suffix;

// The harness is passed in because several windows are alive at once later in the walk, and the
// picture must come from the right one.
void shot(AppHarness &app, const QString &name)
{
    QTest::qWait(600); // transitions and fades
    const QImage img = app.window->grabWindow();
    img.save(QDir(g_out).filePath(name + g_suffix + ".png"));
}

// The keys go to whatever has the focus, so a field is clicked or opened first. toLatin1() gives 0
// for characters outside Latin-1, which limits the texts to that set.
void typeText(QWindow *w, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

// Pages change asynchronously and there may be no current page for a moment, hence the null check.
// Call it before findChild() on a page, or the search runs on the page being left.
bool waitPage(AppHarness &app, const char *name)
{
    return waitFor([&] { return app.currentPage() && app.currentPage()->objectName() == QLatin1String(name); });
}
} // namespace

// One long walk in which each step starts from the screen the step before left behind, so moving
// or dropping a step affects those after it. The exit code is 0 at the end whatever the pictures
// show.
int main(int argc, char **argv)
{
    QGuiApplication qapp(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    // The size counts only when both numbers are given: with OUT and W alone, argc is 3 and both
    // fall back to 1280 by 800.
    const int w = argc > 3 ? atoi(argv[2]) : 1280;
    const int h = argc > 3 ? atoi(argv[3]) : 800;
    g_suffix = QStringLiteral("_%1x%2").arg(w).arg(h);
    QDir().mkpath(g_out);
    // Declared before the services and windows, so it outlives them: locals are destroyed in
    // reverse order. The observation files of the walk are put under its path.
    TempHome home;
    Services::init();
    // Built around the instance that init() has just set up, so the two lines cannot change
    // places.
    TestServices fakes(*Services::instance());
    // FENNICK_SCREENSHOT_LANGUAGE=es: the same walk in Spanish, saved as *_es_WxH.png.
    if (const QString language = qEnvironmentVariable("FENNICK_SCREENSHOT_LANGUAGE"); !language.isEmpty()) {
        // Chosen before the first window is made, so the interface is in that language from the
        // first picture.
        fakes.services.chooseLanguage(language);
        g_suffix = u'_' + language + g_suffix;
    }

    AppHarness app(fakes);
    app.window->resize(w, h);
    QTest::qWait(300);
    shot(app, "home");
    app.click("aboutTextButton");
    waitPage(app, "aboutScreen");
    shot(app, "about");
    app.click("doneButton");
    waitPage(app, "homeScreen");

    app.click("addStudentButton");
    waitPage(app, "studentScreen");
    QObject *student = app.currentPage()->findChild<QObject *>("studentState");
    // The page can be shown before its state has finished loading; input waits until the state is
    // ready.
    waitFor([&] { return student->property("status").toInt() == PageStatus::Ready; });
    app.click("studentNameField");
    typeText(app.window, "Jordan A.");
    shot(app, "student");
    QTest::keyClick(app.window, Qt::Key_Return);
    waitPage(app, "behaviorLibraryScreen");
    QObject *library = app.currentPage()->findChild<QObject *>("behaviorState");
    waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; });
    // Five behaviours, for the digit keys 1 to 5 pressed in the live session.
    for (const char *t : {"tile_Out of Seat", "tile_Talking Out", "tile_Self-Injurious Behavior (SIB)",
                          "tile_Teacher Praise", "tile_Peer Initiated Inappropriate Social"})
        app.click(QLatin1String(t));
    shot(app, "behaviors");
    app.click("continueButton");
    waitPage(app, "startSessionScreen");
    QObject *plan = app.currentPage()->findChild<QObject *>("planState");
    waitFor([&] { return plan->property("status").toInt() == PageStatus::Ready; });
    app.click("method_Out of Seat_partial_interval");
    app.click("method_Talking Out_momentary_time_sampling");
    app.click("method_Self-Injurious Behavior (SIB)_duration");
    if (QQuickItem *count = app.find("intervalCountField")) {
        // Setting the property is not typing and does not raise the field's edit signal, so the
        // state is told the same count directly. The small number keeps the session short enough
        // to tick through.
        count->setProperty("text", "3");
        QMetaObject::invokeMethod(plan, "setIntervalCountText", Q_ARG(QString, "3"));
    }
    app.click("settingField");
    typeText(app.window, "4th grade math, whole-group instruction");
    app.click("observerField");
    typeText(app.window, "Dr. R. Lee");
    shot(app, "plan");
    // The end of the page, where the plan is started or saved.
    for (QQuickItem *p = app.find("savePlanButton"); p; p = p->parentItem())
        if (p->inherits("QQuickFlickable")) {
            // The button is inside the scrolling area, so the loop climbs its parents to the first
            // flickable. Content of 1200 in a view of 800 scrolls to 400; content shorter than the
            // view would give a negative position, which max() turns into 0.
            p->setProperty("contentY", std::max<qreal>(0, p->property("contentHeight").toReal() - p->height()));
            break;
        }
    shot(app, "plan_end");
    app.click("beginObservationButton");
    waitPage(app, "liveSessionScreen");
    QObject *live = app.currentPage()->findChild<QObject *>("liveState");
    waitFor([&] { return !live->property("loadingNames").toBool(); });
    shot(app, "live_before_start");
    QTest::keyClick(app.window, Qt::Key_Space);
    // Moves the session clock by calling the state's own tick, one second a call, so the walk need
    // not wait in real time. The counts add up: 3 and 9 give the 12 noted below.
    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i)
            QMetaObject::invokeMethod(live, "tick");
    };
    tick(3);
    QTest::keyClick(app.window, Qt::Key_1);
    QTest::keyClick(app.window, Qt::Key_3);
    QTest::keyClick(app.window, Qt::Key_4);
    QTest::keyClick(app.window, Qt::Key_4);
    tick(9); // E = 12: composite interval, window open
    QTest::keyClick(app.window, Qt::Key_2);
    QTest::keyClick(app.window, Qt::Key_5);
    shot(app, "live_composite");
    // A note while the clock runs: the field over the control pane, then the list.
    QTest::keyClick(app.window, Qt::Key_N);
    QTest::qWait(200);
    typeText(app.window, "Teacher moved him to the front table");
    shot(app, "live_note_typing");
    QTest::keyClick(app.window, Qt::Key_Return);
    tick(2);
    QTest::keyClick(app.window, Qt::Key_N);
    QTest::qWait(200);
    typeText(app.window, "Fire drill announcement on the speaker");
    QTest::keyClick(app.window, Qt::Key_Return);
    QTest::qWait(200);
    shot(app, "live_notes");
    // The clock is now at 12 + 2 + 5 = 19. Key 3 was first pressed at 3, so the next press ends a
    // run of 16 seconds, and the record at 19 is where the journal is cut for the recovery
    // pictures.
    tick(5);
    QTest::keyClick(app.window, Qt::Key_3);
    tick(5);
    QTest::keyClick(app.window, Qt::Key_3); // timing again until the end
    QTest::keyClick(app.window, Qt::Key_Escape);
    shot(app, "live_end_dialog");
    QTest::keyClick(app.window, Qt::Key_Escape); // cancel
    // The clock stood at 24, so these ticks bring it as far as 65, enough for the session to reach
    // its end without the dialog.
    tick(41);                                    // the automatic end
    waitPage(app, "resultsScreen");
    shot(app, "results");
    app.click("copyChartButton"); // scrolls down to the chart
    shot(app, "results_chart");
    app.click("copyNarrativeButton"); // scrolls down to the narrative
    shot(app, "results_narrative");
    app.click("teacherView_1"); // scrolls to the notes and the teacher's view
    shot(app, "results_notes");
    // The family's summary: its dialog, and the page in both languages (rendered to PNG apart).
    app.click("familySummaryButton");
    waitFor([&] { return app.dialogOpen("familySummaryDialog"); });
    QTest::qWait(300);
    shot(app, "family_dialog");
    app.click("familyClose");
    QTest::qWait(300);
    // Found by type as well as name. If the page has no such state, the PDFs and the workbook are
    // left out and the pictures go on.
    if (auto *results = app.currentPage()->findChild<ResultsScreenState *>("resultsState")) {
        for (const QString language : {QStringLiteral("en"), QStringLiteral("es")}) {
            // The name carries no window size, unlike the pictures, so a run with another size
            // writes over the same PDFs. The workbooks and the exported chart are named the same
            // way.
            QFile pdf(QDir(g_out).filePath(QStringLiteral("family_summary_%1.pdf").arg(language)));
            if (pdf.open(QIODevice::WriteOnly))
                pdf.write(results->buildFamilyPdf(language, QPageSize(QPageSize::Letter)));
        }
        // The workbooks, for LibreOffice to render apart.
        results_workbook::write(results->results(), {}, QDir(g_out).filePath(QStringLiteral("results.xlsx")));
    }
    // Closing the window before the results are kept asks first.
    app.window->close();
    waitFor([&] { return app.dialogOpen("closeDialog"); });
    QTest::qWait(300);
    shot(app, "close_dialog");
    app.click("closeNo");
    QTest::qWait(300);
    // So does Back.
    app.click("backButton");
    waitFor([&] { return app.dialogOpen("leaveResultsDialog"); });
    shot(app, "leave_results_dialog");
    app.click("leaveNo");
    QTest::qWait(300);
    // The journal of this observation, kept aside to be offered at a later start.
    const QString journals = fakes.journalFolder();
    // The first journal by name, or an empty array when there is none or it cannot be opened. The
    // emptiness test comes first, so open() is not tried on the folder's own path.
    const QByteArray unfinished = [&] {
        const QStringList files = QDir(journals).entryList({QStringLiteral("*.journal")}, QDir::Files);
        QFile f(QDir(journals).filePath(files.value(0)));
        return files.isEmpty() || !f.open(QIODevice::ReadOnly) ? QByteArray() : f.readAll();
    }();
    if (auto *results = app.currentPage()->findChild<ResultsScreenState *>("resultsState"))
        results->chartImage().save(QDir(g_out).filePath("chart_export.png"));

    // The observation saved, then opened from a file at start.
    FakeSaveDialog &saveDialog = fakes.saveDialog;
    const QString saved = QDir(home.path()).filePath(QStringLiteral("observation.corvanta"));
    // The fake dialog gives this answer instead of showing anything, so it has to be set before
    // the click that asks for a path.
    saveDialog.answer = saved;
    app.click("saveObservationButton");
    // The next window opens this very file at start, so the walk waits until it exists.
    waitFor([&] { return QFileInfo::exists(saved); });
    AppHarness opened(fakes, {{QStringLiteral("startFile"), saved}});
    opened.window->resize(w, h);
    waitPage(opened, "resultsScreen");
    shot(opened, "opened_observation");

    // Observer agreement: the saved session against a second observer's record
    // that missed some of the marks and counts.
    QVariantMap other = *observation::readFile(saved).summary;
    // value() returns a copy, so the shortened log has to be inserted into the summary again
    // below.
    auto log = other.value(QStringLiteral("behaviorEvents")).value<results::EventLog>();
    // Drops every third event, counted from the end: with nine events, those at 8, 5 and 2. Going
    // backwards keeps the indexes still to be visited valid.
    for (qsizetype i = log.events.size() - 1; i >= 0; i -= 3)
        log.events.removeAt(i);
    other.insert(QStringLiteral("behaviorEvents"), QVariant::fromValue(log));
    const QString second = QDir(home.path()).filePath(QStringLiteral("second observer.corvanta"));
    writeObservation(second, other);
    FakeOpenDialog &openDialog = fakes.openDialog;
    opened.click("backButton");
    waitPage(opened, "homeScreen");
    shot(opened, "home_recent");
    opened.click("agreementButton");
    waitPage(opened, "agreementScreen");
    shot(opened, "agreement_empty");
    // Each slot asks for its own file, so the answer is changed between the two clicks, with a
    // pause for the first to be taken up.
    openDialog.answer = {saved};
    opened.click("firstSlot_choose");
    QTest::qWait(300);
    openDialog.answer = {second};
    opened.click("secondSlot_choose");
    // The copy button is the sign that both files are loaded and the comparison is on the page.
    waitFor([&] { return opened.find(QStringLiteral("copyAgreementButton")) != nullptr; });
    shot(opened, "agreement");
    {
        // The workbook is built from the two files again and not from the page's state, so it does
        // not depend on what the screen holds.
        const agreement::Observation a{record::ObservationRecord::fromSummary(*observation::readFile(saved).summary),
                                       QFileInfo(saved).fileName(), saved};
        const agreement::Observation b{record::ObservationRecord::fromSummary(*observation::readFile(second).summary),
                                       QFileInfo(second).fileName(), second};
        agreement_workbook::write(a, b, agreement::compare(a.input, b.input),
                                  QDir(g_out).filePath(QStringLiteral("agreement.xlsx")));
    }
    opened.click("copyAgreementButton"); // scrolls down to the notes
    shot(opened, "agreement_notes");

    // Three observations of one student over three days, improving.
    QStringList overTime;
    // Marked intervals per day, out of 12: the target falls from 8 to 5 to 3, while the peer stays
    // at 2, 3 and 2.
    const QList<QList<int>> targetMarks{{0, 1, 3, 4, 6, 8, 9, 11}, {0, 2, 5, 7, 10}, {1, 6, 9}};
    const QList<QList<int>> peerMarks{{2, 7}, {1, 4, 8}, {3, 10}};
    for (int d = 0; d < 3; ++d) {
        // 12 target and 12 peer intervals of 15 seconds take turns, which makes the 360 seconds.
        SummaryBuilder b(15, 12, true, 360);
        b.startAt(QDateTime(QDate(2026, 12, 14 + d), QTime(9, 30 + 5 * d)));
        b.s.insert(QStringLiteral("studentInitials"), QStringLiteral("Jordan A."));
        b.behavior("oos", "Out of Seat", "partial").marks("oos", {});
        // Interval k of the target is number 2k overall and starts at 30k seconds; the peer's is
        // 2k + 1 and starts at 30k + 15. Each mark falls 2 seconds in: for k = 3, interval 6 at 92
        // seconds and interval 7 at 107.
        for (int k : targetMarks[d])
            b.event("oos", "partial", "tap", "target", 2 * k, b.at(30 * k + 2));
        for (int k : peerMarks[d])
            b.event("oos", "partial", "tap", "composite", 2 * k + 1, b.at(30 * k + 17));
        b.behavior("co", "Calling Out", "frequency");
        // 9, 6 and 3 counts over six minutes, or 1.5, 1.0 and 0.5 a minute. The latest is at 20 +
        // 37 * 8 = 316 seconds, within the session.
        for (int c = 0; c < 9 - 3 * d; ++c)
            b.counts("co", {20.0 + 37 * c});
        // The run starts at 40 and ends at 100, 75 or 50, so it lasts 60, 35 and 10 seconds.
        b.behavior("tan", "Tantrum", "duration").run("tan", 40, 100 - 25 * d);
        overTime << QDir(home.path()).filePath(QStringLiteral("Jordan A. 2026-12-%1.corvanta").arg(14 + d));
        writeObservation(overTime.last(), b.summary());
    }
    opened.click("backButton");
    waitPage(opened, "homeScreen");
    // All the files are given as one answer, as if selected together in the dialog.
    openDialog.answer = overTime;
    opened.click("overTimeButton");
    waitPage(opened, "overTimeScreen");
    QTest::qWait(4200); // the last message bar goes
    shot(opened, "over_time");
    saveDialog.answer = QDir(home.path()).filePath(QStringLiteral("over-time.csv"));
    opened.click("overTimeCsvButton"); // scrolls to the end
    shot(opened, "over_time_end");

    // A baseline and an intervention, with a goal: the progress-monitoring graph.
    QStringList phased;
    // Marks out of 12 intervals: about 75, 67 and 83 percent in the baseline, then 50, 33 and 25
    // in the intervention, so the change of phase shows clearly. The peer has 3 of 12 each time.
    const QList<int> outOfSeat{9, 8, 10, 6, 4, 3};
    for (int d = 0; d < 6; ++d) {
        SummaryBuilder b(15, 12, true, 360);
        b.startAt(QDateTime(QDate(2026, 12, 1 + 2 * d), QTime(9, 30)));
        b.s.insert(QStringLiteral("studentInitials"), QStringLiteral("Jordan A."));
        b.s.insert(QStringLiteral("phase"), d < 3 ? QStringLiteral("Baseline") : QStringLiteral("Intervention"));
        // Only the latest of the six observations carries the goal, so the graph has to take it
        // from there. 20 is a percentage.
        if (d == 5)
            b.s.insert(QStringLiteral("goals"), QVariantMap{{QStringLiteral("Out of Seat"), 20}});
        b.behavior("oos", "Out of Seat", "partial").marks("oos", {});
        for (int k = 0; k < outOfSeat[d]; ++k)
            b.event("oos", "partial", "tap", "target", 2 * k, b.at(30 * k + 2));
        for (int k : {1, 5, 8})
            b.event("oos", "partial", "tap", "composite", 2 * k + 1, b.at(30 * k + 17));
        phased << QDir(home.path()).filePath(QStringLiteral("Jordan A. phase %1.corvanta").arg(d + 1));
        writeObservation(phased.last(), b.summary());
    }
    opened.click("backButton");
    waitPage(opened, "homeScreen");
    openDialog.answer = phased;
    opened.click("overTimeButton");
    waitPage(opened, "overTimeScreen");
    QTest::qWait(4200);
    shot(opened, "over_time_phases");
    // Inside this if, overTime is the screen's state and hides the list of files with the same
    // name, which is needed again near the end.
    if (auto *overTime = opened.currentPage()->findChild<OverTimeScreenState *>())
        over_time_workbook::write(overTime->overview(), QDir(g_out).filePath(QStringLiteral("over_time.xlsx")));
    opened.click("trendChart_Out of Seat"); // scrolls the chart into view
    shot(opened, "over_time_phases_chart");
    opened.click("phasesButton");
    shot(opened, "over_time_phases_dialog");
    opened.click("phasesCancel");

    // The app stopped while recording: the next start offers what it wrote.
    auto put = [&](const QString &name, const QByteArray &bytes) {
        // Opening for writing replaces a file of the same name, and the file is closed when f goes
        // out of scope.
        QFile f(QDir(journals).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    // Keeps the journal up to just after its last record at 19 seconds: the text searched for is
    // 13 bytes long and 7 more are kept. Both journals must be in the folder before the next
    // window is made, as the offer comes at start.
    put(QStringLiteral("observation-1.journal"), unfinished.left(unfinished.lastIndexOf("\"elapsed\": 19") + 20));
    // Bytes that are no journal, so the start meets a file it cannot read beside one it can
    // recover.
    put(QStringLiteral("observation-2.journal"), QByteArrayLiteral("\x7f\x01 this is no journal\n"));
    AppHarness restarted(fakes);
    restarted.window->resize(w, h);
    waitFor([&] { return restarted.dialogOpen("recoveryDialog"); });
    shot(restarted, "recovery_dialog");
    restarted.click("recoverJournal");
    waitPage(restarted, "resultsScreen");
    shot(restarted, "recovered_results");

    // The real file dialogs (Qt's own where the desktop offers none): run once
    // with QT_QUICK_BACKEND=software to see them as a computer without a GPU does.
    AppHarness real(QStringLiteral("app/FennickApp.qml"), {{QStringLiteral("startFile"), saved}});
    real.window->resize(w, h);
    waitPage(real, "resultsScreen");
    real.click("saveObservationButton");
    waitFor([&] { return real.dialogOpen("saveDialog"); });
    shot(real, "save_dialog");
    QTest::keyClick(real.window, Qt::Key_Escape);
    // The dialog must be gone before Back is clicked, or the click could land on it.
    waitFor([&] { return !real.dialogOpen("saveDialog"); });
    real.click("backButton");
    waitPage(real, "homeScreen");
    // The copies keep their file names, so the open dialog lists the three observations of the
    // over-time pictures.
    for (const QString &file : overTime) // something to choose from
        QFile::copy(file, QDir(home.documents()).filePath(QFileInfo(file).fileName()));
    real.click("openObservationButton");
    waitFor([&] { return real.dialogOpen("openDialog"); });
    shot(real, "open_dialog");
    return 0;
}
