#include "app/services.h"
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "data/db/app_db.h"
#include "domain/agreement/agreement_text.h"
#include "domain/observation/observation_file.h"
#include "domain/session/observer_notes.h"
#include "platform/platform.h"
#include "ui/common/page_state.h"
#include "ui/live/live_session_screen.h"
#include "ui/trends/over_time_screen.h"
#include "ui/trends/trend_chart.h"

#include <QAccessible>
#include <QFile>
#include <QPointer>
#include <QPromise>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;
using fennick::test::SummaryBuilder;

namespace {
void typeText(QWindow *w, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(w, *c);
}
} // namespace

class QmlPagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<TestServices> m_services;

    static QObject *stateOf(QQuickItem *page, const char *name)
    {
        return page ? page->findChild<QObject *>(QLatin1String(name)) : nullptr;
    }

    // Clicks an export button with the save dialog answering `path`: the bytes
    // written there once the page says so (none if it never does).
    QByteArray exportThrough(AppHarness &app, const char *button, const QString &path)
    {
        m_services->saveDialog.answer = path;
        app.click(QLatin1String(button));
        const bool saved = waitFor([&] {
            auto *bar = app.find("messageBarText");
            return bar && bar->property("text").toString() == "Saved: " + path;
        });
        if (!saved)
            return {};
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<TempHome>();
        Services::init();
        m_services = std::make_unique<TestServices>(*Services::instance());
    }

    static bool messageShown(const AppHarness &app, const QString &text)
    {
        return waitFor([&] {
            auto *bar = app.find("messageBarText");
            return bar && bar->property("text").toString() == text;
        });
    }

    // Save an observation from its results, open it from home (button, Ctrl+O,
    // and a file named at start), and go back home.
    void observationFileFlow()
    {
        QTemporaryDir out;
        const QString saved = out.filePath("Kim L. 2025-03-03 1000.corvanta");
        QString narrative;
        {
            AppHarness app(*m_services);
            QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
            app.push("results",
                     "{ summary: {"
                     " studentInitials: 'Kim L.', startedAt: '2025-03-03T10:00:00.000',"
                     " numIntervals: 4, intervalSeconds: 10, useCompositePeer: true, elapsedSeconds: 80,"
                     " behaviorNames: { a: 'Out of Seat' },"
                     " behaviorEvents: [ { behaviorId: 'a', mode: 'partial', action: 'tap', subject: 'composite',"
                     " intervalIndex: 1, timestamp: '2025-03-03T10:00:11.000' } ] } }");
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
            QQuickItem *results = app.currentPage();
            narrative = app.find("narrativeText")->property("text").toString();
            QVERIFY(results->property("guardsClose").toBool());
            QCOMPARE(results->property("closeQuestion").toString(),
                     QStringLiteral("These results are not saved. Save the observation or export the results first "
                                    "if you need them. Close anyway?"));
            m_services->saveDialog.answer = saved;
            app.click("saveObservationButton");
            QVERIFY(messageShown(app, "Saved: " + saved));
            QCOMPARE(m_services->saveDialog.lastSuggested, QFileInfo(saved).fileName());
            QCOMPARE(m_services->saveDialog.lastGroups.first().label, QStringLiteral("Corvanta observation"));
            QVERIFY(!results->property("guardsClose").toBool());
            app.window->close(); // saved: no question
            QVERIFY(!app.dialogOpen("closeDialog"));
            QVERIFY(!app.window->isVisible());
        }
        {
            AppHarness app(*m_services);
            QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
            m_services->openDialog.answer = {saved};
            app.click("openObservationButton");
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
            QCOMPARE(m_services->openDialog.lastGroups.size(), 2);
            QVERIFY(messageShown(app, "Opened: Kim L. 2025-03-03 1000.corvanta"));
            QCOMPARE(app.find("narrativeText")->property("text").toString(), narrative);
            QVERIFY(!app.currentPage()->property("guardsClose").toBool());
            app.click("backButton");
            QVERIFY(waitFor([&] { return app.depth() == 1 && app.currentPage()->objectName() == "homeScreen"; }));

            // Ctrl+O: a file that is no observation is refused and home stays.
            const QString bad = out.filePath("notes.corvanta");
            QFile b(bad);
            QVERIFY(b.open(QIODevice::WriteOnly));
            b.write("not json");
            b.close();
            m_services->openDialog.answer = {bad};
            QVERIFY(waitFor([&] { return !app.find("pageStack")->property("busy").toBool(); }));
            QTest::keyClick(app.window, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(messageShown(app, "notes.corvanta is not a Corvanta observation."));
            QCOMPARE(app.depth(), 1);
            m_services->openDialog.answer = {saved};
            QTest::keyClick(app.window, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
            // Ctrl+O belongs to the home page alone.
            QVERIFY(waitFor([&] { return !app.find("pageStack")->property("busy").toBool(); }));
            const int asked = m_services->openDialog.asked;
            QTest::keyClick(app.window, Qt::Key_O, Qt::ControlModifier);
            QTest::qWait(100);
            QCOMPARE(m_services->openDialog.asked, asked);
        }
        {
            AppHarness app(*m_services, {{"startFile", saved}});
            QVERIFY(waitFor([&] { return app.currentPage() && app.currentPage()->objectName() == "resultsScreen"; }));
            QCOMPARE(app.depth(), 2);
            QCOMPARE(app.find("narrativeText")->property("text").toString(), narrative);
        }
    }

    // Two observers' files chosen on the agreement page: bad files and a refused
    // pair say why; a good pair shows its tables, copies and exports.
    void observerAgreementFlow()
    {
        QTemporaryDir dir;
        auto summary = [](int intervalSeconds, const QList<int> &marks, const QString &name) {
            SummaryBuilder b(intervalSeconds, 10, false, 100);
            b.s.insert("studentName", name);
            return b.behavior("b1", "On Task", "partial").marks("b1", marks).summary();
        };
        const QString first = dir.filePath("first.corvanta"), second = dir.filePath("second.corvanta");
        const QString fifteen = dir.filePath("fifteen.corvanta"), bad = dir.filePath("bad.corvanta");
        QVERIFY(writeObservation(first, summary(10, {0, 1, 2}, "Jordan Avery")));
        QVERIFY(writeObservation(second, summary(10, {0, 1, 5}, "Jordan Avery")));
        QVERIFY(writeObservation(fifteen, summary(15, {}, "Jordan Avery")));
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("{");
        b.close();
        const FakeClipboard &clipboard = m_services->clipboard;

        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.click("agreementButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "agreementScreen"; }));
        QObject *state = stateOf(app.currentPage(), "agreementState");
        QVERIFY(state);

        m_services->openDialog.answer = {bad};
        app.click("firstSlot_choose");
        QVERIFY(messageShown(app, "bad.corvanta is not a Corvanta observation."));
        QVERIFY(state->property("firstCard").toList().isEmpty());
        QCOMPARE(m_services->openDialog.lastGroups.first().label, QStringLiteral("Corvanta observation"));

        m_services->openDialog.answer = {first};
        app.click("firstSlot_choose");
        QVERIFY(waitFor([&] { return !state->property("firstCard").toList().isEmpty(); }));
        QVERIFY(!state->property("ready").toBool());
        m_services->openDialog.answer = {fifteen};
        app.click("secondSlot_choose");
        const QString refusal = "The two observations use different interval lengths (10 s and 15 s).";
        QVERIFY(messageShown(app, refusal));
        QCOMPARE(app.find("refusalText")->property("text").toString(), refusal);
        QVERIFY(!app.find("copyAgreementButton"));

        // Choosing the second slot again replaces the refused file.
        m_services->openDialog.answer = {second};
        app.click("secondSlot_choose");
        QVERIFY(waitFor([&] { return state->property("ready").toBool(); }));
        QVERIFY(waitFor([&] { return app.find("agreementTable_Interval agreement") != nullptr; }));
        QVERIFY(!app.find("refusalText"));
        // A figure under the usual minimum says so to a screen reader.
        bool spoken = false;
        QList<QQuickItem *> todo{app.window->contentItem()};
        while (!todo.isEmpty() && !spoken) {
            QQuickItem *item = todo.takeFirst();
            todo.append(item->childItems());
            if (item->property("text").toString() == "0.52")
                if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item))
                    spoken = a->text(QAccessible::Name) == "0.52, below 0.60";
        }
        QVERIFY(spoken);

        using namespace fennick::agreement;
        const Observation o1{results::ResultsInput::fromSummary(*observation::readFile(first).summary),
                             "first.corvanta"};
        const Observation o2{results::ResultsInput::fromSummary(*observation::readFile(second).summary),
                             "second.corvanta"};
        const Report report = compare(o1.input, o2.input);
        app.click("copyAgreementButton");
        QVERIFY(messageShown(app, "Agreement copied to clipboard."));
        QCOMPARE(clipboard.text, copyText(o1, o2, report));

        QCOMPARE(exportThrough(app, "exportAgreementCsvButton", dir.filePath("out.csv")), csv(report));
        QCOMPARE(m_services->saveDialog.lastSuggested, QStringLiteral("agreement.csv"));

        app.click("backButton");
        QVERIFY(waitFor([&] { return app.depth() == 1 && app.currentPage()->objectName() == "homeScreen"; }));
    }

    // Several files chosen from home: too few is refused; a bad one is listed
    // under the cards and the rest shown; the CSV and the chart picture are written.
    void observationsOverTimeFlow()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int d : {3, 1}) {
            SummaryBuilder b(10, 4, true, 80);
            b.startAt(QDateTime(QDate(2026, 12, d), QTime(9, 0))).behavior("x", "Out of Seat", "partial");
            b.marks("x", {0, d == 1 ? 2 : 4}).behavior("f", "Calling Out", "frequency").counts("f", {1, 2, d * 3.0});
            paths << dir.filePath(QStringLiteral("day %1.corvanta").arg(d));
            QVERIFY(writeObservation(paths.last(), b.summary()));
        }
        paths << dir.filePath("bad.corvanta");
        QFile b(paths.last());
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("[]");
        b.close();

        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        m_services->openDialog.answer = {paths.first()};
        app.click("overTimeButton");
        QVERIFY(messageShown(app, "Choose from 2 to 50 observations (1 chosen)."));
        QVERIFY(m_services->openDialog.lastMultiple);
        QCOMPARE(app.depth(), 1);

        m_services->openDialog.answer = paths;
        app.click("overTimeButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "overTimeScreen"; }));
        QObject *state = stateOf(app.currentPage(), "overTimeState");
        QVERIFY(waitFor([&] { return state->property("status").toInt() == PageStatus::Ready; }));
        QCOMPARE(state->property("observationCount").toInt(), 2);
        QCOMPARE(state->property("notes").toStringList(),
                 QStringList{"Not opened: bad.corvanta: not a Corvanta observation"});
        QVERIFY(waitFor([&] { return app.find("trendCard_Out of Seat") != nullptr; }));
        QQuickItem *chart = app.find("trendChart_Calling Out");
        QVERIFY(chart);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(chart);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Description),
                 QString("Calling Out — rate per minute. Target: Dec 1 9:00 AM 2.25, Dec 3 9:00 AM 2.25."));

        QCOMPARE(exportThrough(app, "overTimeCsvButton", dir.filePath("trend.csv")),
                 trends::csv(OverTimeScreenState::open(paths)));
        QCOMPARE(m_services->saveDialog.lastSuggested, QStringLiteral("over-time.csv"));
        QCOMPARE(QImage::fromData(exportThrough(app, "overTimeChartButton", dir.filePath("trend.png"))).width(), 1200);

        app.click("backButton");
        QVERIFY(waitFor([&] { return app.depth() == 1 && app.currentPage()->objectName() == "homeScreen"; }));
    }

    void homeAndAboutNavigation()
    {
        AppHarness app(*m_services);
        QVERIFY(app.window);
        QCOMPARE(app.window->title(), QStringLiteral("Fennick"));
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        QCOMPARE(app.currentPage()->objectName(), QStringLiteral("homeScreen"));
        for (const char *opener : {"aboutIconButton", "aboutTextButton"}) {
            app.click(QLatin1String(opener));
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "aboutScreen"; }));
            app.click(QLatin1String(opener == QLatin1String("aboutIconButton") ? "doneButton" : "backButton"));
            QVERIFY(waitFor([&] { return app.depth() == 1 && app.currentPage()->objectName() == "homeScreen"; }));
        }
        app.click("addStudentButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "studentScreen"; }));
        app.click("backButton");
        QVERIFY(waitFor([&] { return app.depth() == 1; }));
    }

    void logoFallsBackToTheGridIcon()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.find("appLogo") != nullptr; }));
        QQuickItem *logo = app.find("appLogo");
        QVERIFY(!logo->property("usingFallback").toBool());
        logo->setProperty("source", QUrl("qrc:/assets/images/missing.png"));
        QVERIFY(waitFor([&] { return logo->property("usingFallback").toBool(); }));
        QVERIFY(app.find("logoFallback"));
    }

    // Home to results and a saved report, driven by clicks, keys and the clock's tick.
    void wholeObservationEndToEnd()
    {
        AppHarness app(*m_services);
        app.click("addStudentButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "studentScreen"; }));
        QObject *student = stateOf(app.currentPage(), "studentState");
        QVERIFY(waitFor([&] { return student->property("status").toInt() == PageStatus::Ready; }));
        app.click("studentNameField");
        typeText(app.window, "  J.D. ");
        QTest::keyClick(app.window, Qt::Key_Return); // Enter submits
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        QObject *library = stateOf(app.currentPage(), "behaviorState");
        QVERIFY(waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; }));
        QCOMPARE(app.currentPage()->property("studentName").toString(), QStringLiteral("J.D."));

        for (const char *tile : {"tile_Out of Seat", "tile_Talking Out", "tile_Elopement", "tile_Teacher Praise"})
            app.click(QLatin1String(tile));
        QCOMPARE(library->property("continueLabel").toString(),
                 QStringLiteral("Continue (Student: 3/3, Teacher/Peer: 1/3)"));
        app.click("continueButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "startSessionScreen"; }));
        QObject *plan = stateOf(app.currentPage(), "planState");
        QCOMPARE(plan->property("behaviorIds").toStringList().size(), 4);
        QVERIFY(waitFor([&] { return plan->property("status").toInt() == PageStatus::Ready; }));

        // Choosing a method changes its row in place: the radio buttons stay the same objects.
        QPointer<QQuickItem> frequencyRadio = app.find("method_Out of Seat_frequency");
        QVERIFY(frequencyRadio);
        app.click("method_Out of Seat_partial_interval");
        QVERIFY(frequencyRadio);
        QCOMPARE(app.find("method_Out of Seat_frequency"), frequencyRadio.data());
        QVERIFY(!frequencyRadio->property("checked").toBool());
        app.click("method_Talking Out_momentary_time_sampling");
        app.click("method_Elopement_duration");
        QVERIFY(plan->property("compositePeer").toBool());
        app.click("intervalCountField");
        QTest::keyClick(app.window, Qt::Key_A, Qt::ControlModifier);
        typeText(app.window, "3");
        QCOMPARE(plan->property("intervalCount").toInt(), 3);
        QCOMPARE(plan->property("totalText").toString(), QStringLiteral("6"));
        app.click("beginObservationButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "liveSessionScreen"; }));
        QObject *live = stateOf(app.currentPage(), "liveState");
        QVERIFY(waitFor([&] { return !live->property("loadingNames").toBool(); }));
        QCOMPARE(live->property("title").toString(), QStringLiteral("Live: J.D."));
        // Closing the window while recording asks first; "No" closes nothing.
        QTest::keyClick(app.window, Qt::Key_Space);
        QVERIFY(live->property("running").toBool());
        app.window->close();
        QVERIFY(waitFor([&] { return app.dialogOpen("closeDialog"); }));
        app.click("closeNo");
        QVERIFY(waitFor([&] { return !app.dialogOpen("closeDialog"); }));
        QVERIFY(app.window->isVisible());

        auto tick = [&](int n) {
            for (int i = 0; i < n; ++i)
                QMetaObject::invokeMethod(live, "tick");
        };
        // Buttons: 1 Out of Seat (partial), 2 Talking Out (momentary), 3 Elopement (duration), 4 Teacher Praise.
        auto events = [&] { return int(qobject_cast<LiveSessionScreenState *>(live)->engine().events().size()); };
        tick(2);
        QTest::keyClick(app.window, Qt::Key_1);
        QTest::keyClick(app.window, Qt::Key_3);
        QTest::keyClick(app.window, Qt::Key_4);
        QCOMPARE(events(), 3);
        tick(8); // E = 10: composite turn, the momentary window is open
        // The boundary pulse: the badge steps up and, half a second later, back.
        QQuickItem *badge = app.find("turnBadge");
        QVERIFY(badge->scale() > 1.15);
        QVERIFY(waitFor([&] { return badge->scale() == 1.0; }));
        QTest::keyClick(app.window, Qt::Key_2);
        QTest::keyClick(app.window, Qt::Key_1);
        QCOMPARE(events(), 5);
        app.click(QStringLiteral("behaviorButton_") +
                  live->property("plan").toMap().value("behaviorIds").toStringList().at(2));
        QVERIFY(waitFor([&] { return events() == 6; }));
        // A press held across a tick of the clock still counts.
        QQuickItem *praise = app.find(QStringLiteral("behaviorButton_") +
                                      live->property("plan").toMap().value("behaviorIds").toStringList().at(3));
        // A clock tick redraws the buttons; it never re-creates one.
        QList<QPointer<QQuickItem>> before;
        for (const QString &id : live->property("plan").toMap().value("behaviorIds").toStringList())
            before << app.find(QStringLiteral("behaviorButton_") + id);
        tick(1);
        for (const QPointer<QQuickItem> &b : std::as_const(before)) {
            QVERIFY(b);
            QCOMPARE(app.find(b->objectName()), b.data());
        }
        const QPoint at = praise->mapToScene(QPointF(praise->width() / 2, praise->height() / 2)).toPoint();
        QTest::mousePress(app.window, Qt::LeftButton, Qt::NoModifier, at);
        tick(1);
        QTest::qWait(300); // and the flash of an earlier press ends meanwhile
        QTest::mouseRelease(app.window, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(events(), 7);
        // Ctrl+Z takes back the last press, with a message; S switches the sound cue.
        QTest::keyClick(app.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(events(), 6);
        QVERIFY(waitFor([&] {
            auto *bar = app.find("messageBarText");
            return bar && bar->property("text").toString() == "Undone: Teacher Praise, count (interval 2)";
        }));
        QTest::keyClick(app.window, Qt::Key_4);
        QCOMPARE(events(), 7);
        QVERIFY(!live->property("soundCue").toBool());
        QTest::keyClick(app.window, Qt::Key_S);
        QVERIFY(live->property("soundCue").toBool());
        QVERIFY(app.find("soundCueSwitch")->property("checked").toBool());
        tick(1); // a cue with no audio device stays silent
        QTest::keyClick(app.window, Qt::Key_S);
        QVERIFY(!live->property("soundCue").toBool());
        QTest::keyClick(app.window, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return app.dialogOpen("endDialog"); }));
        QTest::keyClick(app.window, Qt::Key_1); // the dialog takes the keys
        app.click("endCancel");
        QVERIFY(waitFor([&] { return !app.dialogOpen("endDialog"); }));
        tick(51); // E = 63: the last boundary plus the momentary grace
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
        QVERIFY(app.find("tableCard_Interval Behaviors"));
        QVERIFY(app.find("tableCard_Frequency"));
        QVERIFY(app.find("tableCard_Duration"));

        QTemporaryDir out;
        const QString saved = out.filePath("observation.txt");
        m_services->saveDialog.answer = saved;
        app.click("exportTxtButton");
        QVERIFY(waitFor([&] { return QFile::exists(saved); }));
        QFile f(saved);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString txt = QString::fromUtf8(f.readAll());
        QVERIFY2(txt.contains("- Out of Seat: Target 1/3 (33.3%), Composite 1/3 (33.3%)\n"), qPrintable(txt));
        QVERIFY(txt.contains("- Talking Out: Target 0/3 (0.0%), Composite 1/3 (33.3%)\n"));
        QVERIFY(txt.contains("- Teacher Praise: 2 ("));
        QVERIFY(txt.contains("- Elopement: 00:00 total\n") || txt.contains("- Elopement: 00:01 total\n"));
        QVERIFY(txt.contains("for (J.D.)"));
        QVERIFY(waitFor([&] {
            auto *bar = app.find("messageBarText");
            return bar && bar->property("text").toString() == "Saved: " + saved;
        }));

        // The journal kept the observation through the results page; exporting is not saving.
        const QDir journals(m_services->journalFolder());
        QCOMPARE(journals.entryList({"*.journal"}, QDir::Files).size(), 1);
        app.click("backButton"); // unsaved: asks first
        QVERIFY(waitFor([&] { return app.dialogOpen("leaveResultsDialog"); }));
        app.click("leaveYes"); // back to the unchanged plan; the journal goes
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "startSessionScreen"; }));
        QCOMPARE(plan->property("intervalCount").toInt(), 3);
        QVERIFY(waitFor([&] { return journals.entryList(QDir::Files | QDir::Hidden).isEmpty(); }));
    }

    // Results tables fit their texts; the narrative has the usual text menu.
    void resultsTablesAndNarrativeMenu()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.window->resize(1280, 800);
        app.push("results",
                 "{ summary: {"
                 " numIntervals: 4, intervalSeconds: 10, useCompositePeer: true, elapsedSeconds: 80,"
                 " behaviorNames: { a: 'Out of Seat' },"
                 " behaviorEvents: [ { behaviorId: 'a', mode: 'partial', action: 'tap', subject: 'composite',"
                 " intervalIndex: 1, timestamp: '2025-03-03T10:00:11.000' } ] } }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
        QTest::qWait(200);
        for (const char *header :
             {"header_Occurrences (Composite)", "header_Occurrences (Target)", "header_% (Composite)"}) {
            QQuickItem *label = app.find(QLatin1String(header));
            QVERIFY2(label, header);
            QVERIFY2(!label->property("truncated").toBool(), header);
        }
        // Right-click on the narrative: Copy and Select All.
        QQuickItem *narrative = app.find("narrativeText");
        QVERIFY(narrative);
        app.click(narrative); // scrolls it into view
        const QPointF at = narrative->mapToScene(QPointF(40, 10));
        QTest::mouseClick(app.window, Qt::RightButton, Qt::NoModifier, at.toPoint());
        QVERIFY(waitFor([&] { return app.dialogOpen("narrativeMenu"); }));
        QVERIFY(app.find("narrativeCopy"));
        app.click("narrativeSelectAll");
        QVERIFY(waitFor([&] { return !app.dialogOpen("narrativeMenu"); }));
        QCOMPARE(narrative->property("selectedText").toString().size(), narrative->property("text").toString().size());
    }

    // Side by side, the teacher/peer band keeps its whole title at every width,
    // and the panes settle without a binding loop.
    void libraryBandsAtEveryWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("900") << 900;
        QTest::newRow("1000") << 1000;
        QTest::newRow("1280") << 1280;
    }
    void libraryBandsAtEveryWidth()
    {
        QFETCH(int, width);
        QTest::failOnWarning(QRegularExpression("Binding loop detected"));
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.window->resize(width, 800);
        app.push("behaviors", "{ studentName: 'Sam' }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        QObject *library = stateOf(app.currentPage(), "behaviorState");
        QVERIFY(waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; }));
        QTest::qWait(200);
        for (const char *title : {"sectionTitle_Teacher/Peer Behaviors", "sectionTitle_Target Student Behaviors"}) {
            QQuickItem *label = app.find(QLatin1String(title));
            QVERIFY2(label, title);
            QVERIFY2(!label->property("truncated").toBool(), title);
        }
        // A tile still answers a click.
        QQuickItem *tile = app.find("tile_Teacher Praise");
        QVERIFY(tile);
        const bool before = tile->property("selected").toBool();
        app.click(tile);
        QVERIFY(waitFor([&] { return tile->property("selected").toBool() != before; }));
    }

    void addBehaviorThroughTheDialog()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.push("behaviors", "{ studentName: 'Sam' }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        QObject *library = stateOf(app.currentPage(), "behaviorState");
        QVERIFY(waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; }));
        const int before = library->property("teacherPeerTiles").toList().size();
        app.click("addNewBehaviorButton");
        QVERIFY(waitFor([&] { return app.dialogOpen("addDialog"); }));
        app.click("chip_teacher_peer");
        app.click("chip_teacher_peer"); // tapping the selected chip keeps it selected
        app.click("addLabelField");
        typeText(app.window, "Peer offers help");
        app.click("addConfirm");
        QVERIFY(waitFor([&] {
            return library->property("status").toInt() == PageStatus::Ready &&
                   library->property("teacherPeerTiles").toList().size() == before + 1;
        }));
        // A tile's tooltip lets a click through to the control under it.
        {
            QQuickItem *tile = app.find("tile_Peer Initiated Inappropriate Social");
            QQuickItem *cont = app.find("continueButton");
            QVERIFY(tile && cont);
            QTest::mouseMove(app.window, tile->mapToScene(QPointF(tile->width() / 3, tile->height() / 2)).toPoint());
            QQuickItem *tipItem = nullptr;
            QVERIFY(waitFor([&] { return (tipItem = app.find("tileTip")) != nullptr; }, 3000));
            const QRectF tipRect = tipItem->mapRectToScene(QRectF(0, 0, tipItem->width(), tipItem->height()));
            const QRectF contRect = cont->mapRectToScene(QRectF(0, 0, cont->width(), cont->height()));
            const QRectF both = tipRect.intersected(contRect);
            if (!both.isEmpty()) {
                QSignalSpy clicked(cont, SIGNAL(clicked()));
                QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, both.center().toPoint());
                QVERIFY(waitFor([&] { return clicked.size() == 1; }, 2000));
            } else {
                qWarning("the tooltip does not overlap the Continue button at this size");
            }
            QTest::mouseMove(app.window, QPoint(5, app.window->height() - 5));
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        }
        QVERIFY(app.find("tile_Peer offers help"));
        QVERIFY(app.find("delete_Peer offers help")); // user-added: deletable
        QVERIFY(!app.find("delete_Teacher Praise"));  // built-in: no trash icon

        // The icons at the right edge of a pane answer a click at their centre:
        // no scroll bar lies over them.
        QQuickItem *editTp = app.find("edit_Peer offers help");
        QVERIFY(editTp);
        QVERIFY(waitFor([&] { return !app.dialogOpen("addDialog"); }));
        QTest::qWait(300); // the dialog's dimming fades out
        app.click(editTp);
        QVERIFY(waitFor([&] { return app.dialogOpen("editDialog"); }));
        app.click("editCancel");
        QVERIFY(waitFor([&] { return !app.dialogOpen("editDialog"); }));

        // By keyboard: Tab reaches every tile and its icons; Space selects a tile,
        // Space or Enter on an icon edits or deletes.
        QSet<QString> reached;
        QStringList tiles;
        const QVariantList all =
            library->property("studentTiles").toList() + library->property("teacherPeerTiles").toList();
        for (const QVariant &t : all)
            tiles << "tile_" + t.toMap().value("label").toString();
        app.find(tiles.first())->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 300; ++i) { // once round the tab chain
            QQuickItem *focused = app.window->activeFocusItem();
            QVERIFY(focused);
            if (i > 0 && focused->objectName() == tiles.first())
                break;
            reached.insert(focused->objectName());
            QTest::keyClick(app.window, Qt::Key_Tab);
        }
        for (const QString &t : std::as_const(tiles))
            QVERIFY2(reached.contains(t), qPrintable(t + " is not reached by Tab"));
        QVERIFY(reached.contains("edit_Peer offers help"));
        QVERIFY(reached.contains("delete_Peer offers help"));

        auto selectedCount = [&] {
            int n = 0;
            for (const QVariant &t : library->property("studentTiles").toList())
                n += t.toMap().value("selected").toBool();
            return n;
        };
        QQuickItem *first = app.find(tiles.first());
        first->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window, Qt::Key_Space);
        QVERIFY(waitFor([&] { return selectedCount() == 1; }));
        QTest::keyClick(app.window, Qt::Key_Return);
        QVERIFY(waitFor([&] { return selectedCount() == 0; }));

        app.find("edit_Peer offers help")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window, Qt::Key_Space);
        QVERIFY(waitFor([&] { return app.dialogOpen("editDialog"); }));
        QTest::keyClick(app.window, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !app.dialogOpen("editDialog"); }));
        app.find("delete_Peer offers help")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window, Qt::Key_Return);
        QVERIFY(waitFor([&] { return app.dialogOpen("deleteDialog"); }));
        QTest::keyClick(app.window, Qt::Key_Escape);
    }

    // Live buttons take their own widths: three that fit share one centred row,
    // and a narrower window wraps them.
    void liveButtonsShareRowsThatFit()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.window->resize(800, 600);
        app.push("live",
                 "{ plan: { studentInitials: 'A',"
                 " behaviorIds: ['Praise', 'Redirect to seat now', 'Help'], numIntervals: 3, intervalSeconds: 10,"
                 " studentModeByBehaviorId: { 'Praise': 'frequency', 'Redirect to seat now': 'frequency',"
                 " 'Help': 'frequency' } } }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "liveSessionScreen"; }));
        QObject *live = stateOf(app.currentPage(), "liveState");
        QVERIFY(waitFor([&] { return !live->property("loadingNames").toBool(); }));
        const QStringList ids{"Praise", "Redirect to seat now", "Help"};
        auto buttons = [&] {
            QList<QQuickItem *> out;
            for (const QString &id : ids)
                out << app.find("behaviorButton_" + id);
            return out;
        };
        QTest::qWait(100);
        QList<QQuickItem *> b = buttons();
        for (QQuickItem *item : b)
            QVERIFY(item);
        QVERIFY(b[1]->width() > b[0]->width()); // each its own width
        QCOMPARE(b[0]->y(), b[1]->y());
        QCOMPARE(b[1]->y(), b[2]->y());
        // The row is centred in its section.
        QQuickItem *area = b[0]->parentItem();
        const qreal left = b[0]->x();
        const qreal right = area->width() - (b[2]->x() + b[2]->width());
        QVERIFY2(qAbs(left - right) <= 1.0, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
        // Narrower: the row wraps; wider again: one row.
        app.window->resize(420, 700);
        QVERIFY(waitFor([&] { return buttons()[2]->y() > buttons()[0]->y(); }));
        app.window->resize(800, 600);
        QVERIFY(waitFor([&] { return buttons()[2]->y() == buttons()[0]->y(); }));
    }

    // N opens the note field over the control pane; while it is open the keys
    // type (1 records nothing, Escape closes only the field); Enter keeps it.
    void notesOnTheLivePage()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.push("live", "{ plan: { studentInitials: 'A', behaviorIds: ['Praise'], numIntervals: 30,"
                         " intervalSeconds: 10, studentModeByBehaviorId: { 'Praise': 'frequency' } } }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "liveSessionScreen"; }));
        auto *live = qobject_cast<LiveSessionScreenState *>(stateOf(app.currentPage(), "liveState"));
        QVERIFY(waitFor([&] { return !live->loadingNames(); }));
        QTest::keyClick(app.window, Qt::Key_N); // before Start: nothing to note
        QVERIFY(!live->noteOpen());
        QTest::keyClick(app.window, Qt::Key_Space);
        QVERIFY(live->running());
        for (int i = 0; i < 7; ++i)
            QMetaObject::invokeMethod(live, "tick");
        QTest::keyClick(app.window, Qt::Key_N);
        QVERIFY(live->noteOpen());
        QVERIFY(waitFor([&] {
            QQuickItem *input = app.find("noteInput");
            return input && input->hasActiveFocus();
        }));
        typeText(app.window, "Sat 1 min");
        QTest::keyClick(app.window, Qt::Key_Space);
        QTest::keyClick(app.window, Qt::Key_S);
        QCOMPARE(live->engine().events().size(), 0);
        QVERIFY(!live->soundCue());
        QTest::keyClick(app.window, Qt::Key_Return);
        QVERIFY(waitFor([&] { return !live->noteOpen(); }));
        QCOMPARE(live->engine().notes().size(), 1);
        QCOMPARE(live->engine().notes().first().text, QStringLiteral("Sat 1 min s"));
        QCOMPARE(live->engine().notes().first().sessionSeconds, 7);
        // A second note straight away, while the first field still fades out.
        QTest::keyClick(app.window, Qt::Key_N);
        QVERIFY(live->noteOpen());
        typeText(app.window, "again");
        QTest::keyClick(app.window, Qt::Key_Return);
        QVERIFY(waitFor([&] { return !live->noteOpen(); }));
        QCOMPARE(live->engine().notes().size(), 2);
        QCOMPARE(live->engine().notes().last().text, QStringLiteral("again"));
        QMetaObject::invokeMethod(live, "undo");
        QVERIFY(waitFor([&] {
            QQuickItem *card = app.find("notesCard");
            return card && card->isVisible();
        }));
        // The keys record again once the field is closed.
        QVERIFY(waitFor([&] { return app.currentPage()->hasActiveFocus(); }));
        QTest::keyClick(app.window, Qt::Key_1);
        QCOMPARE(live->engine().events().size(), 1);
        // Escape drops a note and leaves the session running.
        app.click("noteButton");
        QVERIFY(live->noteOpen());
        QVERIFY(waitFor([&] { return app.find("noteInput") && app.find("noteInput")->hasActiveFocus(); }));
        typeText(app.window, "never mind");
        QTest::keyClick(app.window, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !live->noteOpen(); }));
        QVERIFY(!app.dialogOpen("endDialog"));
        QVERIFY(live->running());
        QCOMPARE(live->engine().notes().size(), 1);
        // Ctrl+Z: the press came last.
        QVERIFY(waitFor([&] { return app.currentPage()->hasActiveFocus(); }));
        QTest::keyClick(app.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(live->engine().events().size(), 0);
        QTest::keyClick(app.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(live->engine().notes().size(), 0);
        QVERIFY(m_services->said.contains(QStringLiteral("Undone: note at 00:07")));
    }

    // Setting and observer go into the plan cleaned; only the observer is
    // remembered for the next observation.
    void planFieldsAndTheRememberedObserver()
    {
        for (int round = 0; round < 2; ++round) {
            AppHarness app(*m_services);
            QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
            app.push("plan", "{ studentName: 'J.D.', behaviorIds: [] }");
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "startSessionScreen"; }));
            QObject *plan = stateOf(app.currentPage(), "planState");
            QVERIFY(waitFor([&] { return plan->property("status").toInt() == PageStatus::Ready; }));
            QQuickItem *setting = app.find("settingField");
            QQuickItem *observer = app.find("observerField");
            QVERIFY(setting && observer);
            QCOMPARE(setting->property("text").toString(), QString());
            QCOMPARE(setting->property("maximumLength").toInt(), 200);
            if (round == 1) {
                QCOMPARE(observer->property("text").toString(), QStringLiteral("Dr. Lee"));
                break;
            }
            app.click("settingField");
            typeText(app.window, "  Room 12 ");
            app.click("observerField");
            typeText(app.window, "Dr. Lee ");
            QSignalSpy begun(plan, SIGNAL(beginObservation(QVariantMap)));
            QMetaObject::invokeMethod(plan, "begin");
            QCOMPARE(begun.size(), 1);
            const QVariantMap handed = begun.first().first().toMap();
            QCOMPARE(handed.value("setting").toString(), QStringLiteral("Room 12"));
            QCOMPARE(handed.value("observer").toString(), QStringLiteral("Dr. Lee"));
        }
    }

    // The live page's size sets switch at a shortest side of 600.
    void liveMetricsSwitchAtSixHundred_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("compact");
        QTest::newRow("599 high") << QSizeF(1200, 599) << true;
        QTest::newRow("600 high") << QSizeF(1200, 600) << false;
        QTest::newRow("599 wide") << QSizeF(599, 900) << true;
    }
    void liveMetricsSwitchAtSixHundred()
    {
        QFETCH(QSizeF, window);
        QFETCH(bool, compact);
        AppHarness app(*m_services);
        QQuickItem *stack = app.find("pageStack");
        QVERIFY(stack);
        auto eval = [&](const QString &js) {
            QQmlExpression e(qmlContext(stack), stack, js);
            return e.evaluate();
        };
        const QString m = QStringLiteral("Theme.liveMetrics(%1, %2)").arg(window.width()).arg(window.height());
        QCOMPARE(eval(m + ".compact").toBool(), compact);
        QCOMPARE(eval(m + ".buttonMinHeight").toInt(), compact ? 58 : 70);
        QCOMPARE(eval(m + ".chipValueSize").toDouble(), compact ? 12.5 : 13.0);
        QCOMPARE(eval("Theme.liveButtonMinWidth(600)").toInt(), 170);
        QCOMPARE(eval("Theme.liveButtonMinWidth(599)").toInt(), 140);
    }

    void emptyPlanShowsEmptySections()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.push("live", "{ plan: { studentInitials: '', behaviorIds: [], numIntervals: 0, intervalSeconds: 10 } }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "liveSessionScreen"; }));
        QObject *live = stateOf(app.currentPage(), "liveState");
        QCOMPARE(live->property("title").toString(), QStringLiteral("Live Session"));
        for (int i = 0; i < 3; ++i) {
            QQuickItem *message = app.find(QStringLiteral("sectionMessage%1").arg(i));
            QVERIFY(message);
            QCOMPARE(message->property("text").toString(), QStringLiteral("No behaviors in this section."));
        }
        QCOMPARE(app.find("intervalsChip")->property("value").toString(), QStringLiteral("Interval —"));
        // Leaving before any start is possible.
        app.click("endButton");
        QVERIFY(waitFor([&] { return app.dialogOpen("endDialog"); }));
        app.click("endConfirm");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "homeScreen"; }));
    }

    // The dialogs for observations start in the folder last used for one, while
    // it exists; other exports and a folder since removed start in the documents.
    void observationDialogsStartWhereTheLastOneWas()
    {
        QObject listener;
        SaveDialogBridge saveBridge;
        OpenDialogBridge openBridge;
        auto *save = &saveBridge;
        auto *open = &openBridge;
        connect(save, &SaveDialogBridge::openRequested, &listener, [] {});
        connect(open, &OpenDialogBridge::openRequested, &listener, [] {});
        const QString documents = QUrl::fromLocalFile(m_home->documents()).toString();
        QTemporaryDir dir;
        const QString saved = QDir(dir.path()).filePath("saved");
        const QString opened = QDir(dir.path()).filePath("opened");
        QVERIFY(QDir().mkpath(saved) && QDir().mkpath(opened));

        auto f = save->getSavePath({{"Corvanta observation", {"corvanta"}}}, "a.corvanta");
        save->finish(QUrl::fromLocalFile(saved + "/a.corvanta").toString());
        QCOMPARE(*f.result(), saved + "/a.corvanta");
        QCOMPARE(SaveDialogBridge::suggestedFileUrl("b.corvanta"),
                 QUrl::fromLocalFile(saved + "/b.corvanta").toString());
        QCOMPARE(SaveDialogBridge::suggestedFileUrl("results.txt"), documents + "/results.txt");
        QCOMPARE(OpenDialogBridge::documentsFolderUrl(), QUrl::fromLocalFile(saved).toString());

        auto g = open->getOpenPaths({{"Corvanta observation", {"corvanta"}}}, false);
        open->finish({QUrl::fromLocalFile(opened + "/x.corvanta")});
        QCOMPARE(g.result(), QStringList{opened + "/x.corvanta"});
        QCOMPARE(OpenDialogBridge::documentsFolderUrl(), QUrl::fromLocalFile(opened).toString());
        // A text export does not move it.
        auto h = save->getSavePath({{"Text", {"txt"}}}, "results.txt");
        save->finish(QUrl::fromLocalFile(saved + "/results.txt").toString());
        QCOMPARE(OpenDialogBridge::documentsFolderUrl(), QUrl::fromLocalFile(opened).toString());

        QVERIFY(QDir(opened).removeRecursively());
        QCOMPARE(OpenDialogBridge::documentsFolderUrl(), documents);
    }

    // Phases and goals go into the files themselves, through the atomic save;
    // a file that cannot be written says so and keeps what it had.
    void phasesAndGoalsWrittenIntoTheFiles()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int d = 1; d <= 4; ++d) {
            SummaryBuilder b(10, 4, false, 40);
            b.startAt(QDateTime(QDate(2026, 12, d), QTime(9, 0))).behavior("x", "Out of Seat", "partial");
            b.marks("x", QList<int>{0, 1, 2, 3}.mid(0, d));
            paths << dir.filePath(QStringLiteral("day %1.corvanta").arg(d));
            QVERIFY(writeObservation(paths.last(), b.summary()));
        }
        OverTimeScreenState state;
        state.setServices(&m_services->services);
        QSignalSpy done(&state, &OverTimeScreenState::actionFinished);
        state.setPaths(paths);
        QVERIFY(waitFor([&] { return done.size() == 1; }));
        QCOMPARE(state.phaseRows().size(), 4);
        auto phaseIn = [](const QString &path) { return notes::phaseOf(*observation::readFile(path).summary); };

        // The second file is gone by the time the phases are saved.
        QVERIFY(QFile::rename(paths[1], paths[1] + ".moved"));
        state.savePhases({"Baseline", "Baseline", "Intervention ", "Intervention"});
        QVERIFY(waitFor([&] { return done.size() == 2; }));
        QCOMPARE(m_services->said.last(), QStringLiteral("day 2.corvanta was not changed: the file does not exist"));
        QCOMPARE(phaseIn(paths[0]), QStringLiteral("Baseline"));
        QCOMPARE(phaseIn(paths[2]), QStringLiteral("Intervention"));
        QCOMPARE(phaseIn(paths[1] + ".moved"), QString());
        const QVariantList rows = state.phaseRows();
        QCOMPARE(rows[1].toMap().value("phase").toString(), QString());
        QCOMPARE(rows[3].toMap().value("phase").toString(), QStringLiteral("Intervention"));
        QCOMPARE(state.overview().cards[0].chart.phases.size(), 2); // the file without one forms none
        QVERIFY(QFile::rename(paths[1] + ".moved", paths[1]));
        // The results of a file with a phase are unchanged.
        QCOMPARE(results::ResultsInput::fromSummary(*observation::readFile(paths[0]).summary).events.size(), 1);

        state.setGoal(0, "150");
        QVERIFY(waitFor([&] { return done.size() == 3; }));
        QCOMPARE(m_services->said.last(), QStringLiteral("A goal is a number from 0 to 100 (% of intervals)."));
        state.setGoal(0, " 25,5 % ");
        QVERIFY(waitFor([&] { return done.size() == 4; }));
        QCOMPARE(m_services->said.last(), QStringLiteral("Goal saved in day 4.corvanta."));
        QCOMPARE(trends::goalOf(*observation::readFile(paths[3]).summary, "Out of Seat", 100), 25.5);
        QCOMPARE(state.overview().cards[0].chart.goal, 25.5);
        QCOMPARE(state.cards().first().toMap().value("goalText").toString(), QStringLiteral("Goal: 25.5 %"));
        // Read back from the files by a fresh page.
        QCOMPARE(OverTimeScreenState::open(paths).cards[0].chart.goal, 25.5);
        state.clearGoal(0);
        QVERIFY(waitFor([&] { return done.size() == 5; }));
        QVERIFY(!observation::readFile(paths[3]).summary->contains("goals"));
        QVERIFY(!state.overview().cards[0].chart.goal);
    }

    // The chart picture: points joined within a phase only, the goal drawn as a line.
    void phaseLinesAndGoalInThePicture()
    {
        trends::Chart chart;
        chart.xLabels = {"a", "b", "c", "d"};
        chart.unit = "%";
        chart.series << trends::Series{"Target", false, {50.0, 50.0, 50.0, 50.0}};
        // Columns of the picture where the target's blue, or the goal's green, shows.
        auto columns = [](const QImage &img, bool green) {
            int n = 0;
            for (int x = 0; x < img.width(); ++x)
                for (int y = 0; y < img.height(); ++y) {
                    const QColor c = img.pixelColor(x, y);
                    const bool hit = green ? c.green() > c.red() + 50 && c.green() > c.blue() + 50
                                           : c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
                    if (hit) {
                        ++n;
                        break;
                    }
                }
            return n;
        };
        const QImage joined = renderTrendCharts({chart});
        chart.phases = {{"A", 0, 1}, {"B", 2, 3}};
        const QImage phased = renderTrendCharts({chart});
        // The segment across the phase line is gone: a third of the line's width.
        QVERIFY2(columns(phased, false) < columns(joined, false) - 250,
                 qPrintable(QString("%1 vs %2").arg(columns(phased, false)).arg(columns(joined, false))));
        QCOMPARE(columns(phased, true), 0);
        chart.goal = 80;
        QVERIFY(columns(renderTrendCharts({chart}), true) > 600); // dashes across the whole plot
    }

    // A click on a phase in a table opens the phases; Save writes the changed one.
    void phasesEditedFromTheTable()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int d = 1; d <= 2; ++d) {
            SummaryBuilder b(10, 4, false, 40);
            b.startAt(QDateTime(QDate(2026, 12, d), QTime(9, 0))).behavior("x", "Out of Seat", "partial");
            b.s.insert("phase", "Baseline");
            paths << dir.filePath(QStringLiteral("day %1.corvanta").arg(d));
            QVERIFY(writeObservation(paths.last(), b.summary()));
        }
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        m_services->openDialog.answer = paths;
        app.click("overTimeButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "overTimeScreen"; }));
        QVERIFY(waitFor([&] { return app.find("clickableCell_1") != nullptr; }));
        app.click("clickableCell_1");
        QVERIFY(waitFor([&] { return app.dialogOpen("phasesDialog"); }));
        QQuickItem *field = app.find("phaseEdit_1");
        QVERIFY(field && field->hasActiveFocus());
        field->setProperty("text", QString());
        for (const char c : QByteArray("Intervention"))
            QTest::keyClick(app.window, c);
        app.click("phasesSave");
        QVERIFY(waitFor([&] {
            return notes::phaseOf(*observation::readFile(paths[1]).summary) == QStringLiteral("Intervention");
        }));
        QCOMPARE(notes::phaseOf(*observation::readFile(paths[0]).summary), QStringLiteral("Baseline"));
        QVERIFY(messageShown(app, "Phases saved in day 2.corvanta."));
    }
};

QTEST_MAIN(QmlPagesTest)
#include "tst_qml_pages.moc"
