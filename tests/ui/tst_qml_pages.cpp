/*
 * Drives the application window through clicks, keys and clock ticks, and checks what the pages,
 * dialogs, settings and saved files show for it. Each window test builds its own AppHarness over
 * one set of shared services, so the window starts afresh while settings and the fake dialogs'
 * answers carry over from test to test. A test sets a dialog's answer first, then clicks, then
 * waits for the page or message that follows. main() prepares the services, hands them to the test
 * base and runs this class before the test classes registered elsewhere, adding up their failures.
 */
#include "app/services.h"
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "platform/platform.h"
#include "ui/common/page_state.h"
#include "ui/live/live_session_screen.h"
#include "ui/start/home_first_frame.h"
#include "ui/window_test.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

// Home, files and results in the window.
class QmlPagesTest : public WindowTest {
    Q_OBJECT

private slots:
    // Save an observation from its results, open it from home (button, Ctrl+O,
    // and a file named at start), and go back home.
    void observationFileFlow()
    {
        // The folder outlives the three harness blocks below, so a file saved by the first window
        // can be opened by the second and named at the start of the third.
        QTemporaryDir out;
        const QString saved = out.filePath("Kim L. 2025-03-03 1000.corvanta");
        // Kept from the first window and compared in the other two: the reopened file must give
        // the same text, word for word.
        QString narrative;
        {
            // The block ends this window before the next one is made, so what the next one shows
            // can come only from the file and the shared services.
            AppHarness app(*m_services);
            QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
            // The figures fit each other: 4 intervals of 10 s, each with a target and a composite
            // turn, make 4 x 10 x 2 = 80 elapsed seconds. The one event, 11 s after the start,
            // falls in the second ten-second stretch.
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
            // Results that were pushed and not yet saved must hold the window open; the same
            // property turns false after the save below.
            QVERIFY(results->property("guardsClose").toBool());
            QCOMPARE(results->property("closeQuestion").toString(),
                     QStringLiteral("These results are not saved. Save the observation or export the results first "
                                    "if you need them. Close anyway?"));
            // The answer must be in place before the click, because the fake dialog replies with
            // whatever it holds at that moment.
            m_services->saveDialog.answer = saved;
            app.click("saveObservationButton");
            QVERIFY(messageShown(app, "Saved: " + saved));
            // The target file is named just as the page should suggest: the initials, the date,
            // and 10:00 written as 1000. One string therefore checks both the suggestion and the
            // saved path.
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
            // Results read from a file are already on disk, so leaving them needs no question, and
            // the back button below goes straight home.
            QVERIFY(!app.currentPage()->property("guardsClose").toBool());
            app.click("backButton");
            QVERIFY(waitFor([&] { return app.depth() == 1 && app.currentPage()->objectName() == "homeScreen"; }));

            // Ctrl+O: a file that is no observation is refused and home stays.
            const QString bad = out.filePath("notes.corvanta");
            // The right extension with the wrong content: the refusal has to come from reading the
            // file, not from its name.
            QFile b(bad);
            QVERIFY(b.open(QIODevice::WriteOnly));
            b.write("not json");
            b.close();
            m_services->openDialog.answer = {bad};
            // Going back has already set the current page, but the stack may still be moving. The
            // key is sent once it has settled, so that it reaches the home page's shortcut.
            QVERIFY(waitFor([&] { return !app.find("pageStack")->property("busy").toBool(); }));
            QTest::keyClick(app.window, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(messageShown(app, "notes.corvanta is not a Corvanta observation."));
            QCOMPARE(app.depth(), 1);
            m_services->openDialog.answer = {saved};
            QTest::keyClick(app.window, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
            // Ctrl+O belongs to the home page alone.
            QVERIFY(waitFor([&] { return !app.find("pageStack")->property("busy").toBool(); }));
            // The count of dialogs asked for is taken before the key press and compared after it,
            // since the results page gives no other sign that the shortcut did nothing.
            const int asked = m_services->openDialog.asked;
            QTest::keyClick(app.window, Qt::Key_O, Qt::ControlModifier);
            // Something that must not happen can't be waited for, so the test gives it 100 ms to
            // go wrong.
            QTest::qWait(100);
            QCOMPARE(m_services->openDialog.asked, asked);
        }
        {
            // No click here: the path goes in as a start property, and the results must open by
            // themselves.
            AppHarness app(*m_services, {{"startFile", saved}});
            QVERIFY(waitFor([&] { return app.currentPage() && app.currentPage()->objectName() == "resultsScreen"; }));
            // Two pages deep means home lies below the results, so there is a page to go back to
            // after starting from a file.
            QCOMPARE(app.depth(), 2);
            QCOMPARE(app.find("narrativeText")->property("text").toString(), narrative);
        }
    }

    void homeAndAboutNavigation()
    {
        AppHarness app(*m_services);
        QVERIFY(app.window);
        QCOMPARE(app.window->title(), QStringLiteral("Fennick"));
        // The first page arrives after the window does; asking for its name before this wait could
        // go through a null pointer.
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        QCOMPARE(app.currentPage()->objectName(), QStringLiteral("homeScreen"));
        // Two ways into the About page are paired with two ways out: the icon with Done, the text
        // button with Back. Two rounds thus cover four buttons.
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

    // The text styles whose fonts start-up makes ahead are the ones the home
    // page shows: a style changed in its QML without the list would cost every
    // start its font again, unnoticed.
    void homePageFontsAreMadeAhead()
    {
        // The settings are shared with the other tests, so the list is put back at the end. The
        // guard also runs when a failed check returns early, and, being declared before the
        // harness, it runs after the window is gone.
        const QStringList recent = m_services->services.settings().recentObservations();
        const auto restore = qScopeGuard([&] { m_services->services.settings().setRecentObservations(recent); });
        m_services->services.settings().setRecentObservations({}); // the list comes after the first frame
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() && app.currentPage()->objectName() == "homeScreen"; }));
        // Visibility is read from the live items below, so the window has to be on screen before
        // the walk begins.
        QVERIFY(QTest::qWaitForWindowExposed(app.window));

        QList<QPair<int, int>> shown;
        // A std::function rather than auto, because the lambda calls itself to go down the item
        // tree.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            // A hidden item ends the walk for its whole branch, so texts inside it don't count as
            // shown.
            if (!item->isVisible())
                return;
            // The check goes by class name at run time, which needs no private Qt header and also
            // matches types derived from the QML Text item. Texts with nothing in them are left
            // out.
            if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
                const QFont font = item->property("font").value<QFont>();
                // A style is the pair of pixel size and weight. Two texts at 16 pixels and weight
                // 400 count once; the same size at weight 700 is a second style.
                const QPair<int, int> style(font.pixelSize(), int(font.weight()));
                if (!shown.contains(style))
                    shown << style;
            }
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(app.currentPage());

        QList<QPair<int, int>> madeAhead;
        for (const home_first_frame::TextStyle &style : home_first_frame::textStyles())
            madeAhead << qMakePair(style.pixelSize, int(style.weight));
        // The walk meets styles in page order and the list has its own, so both are sorted before
        // comparing. The comparison works both ways: a style missing from the list fails, and so
        // does one listed twice or no longer shown.
        std::sort(shown.begin(), shown.end());
        std::sort(madeAhead.begin(), madeAhead.end());
        QCOMPARE(shown, madeAhead);
    }

    // The language chosen on the About page shows at once on the open page and
    // the page below it, is kept in the settings, and English comes back whole.
    void languageSwitchesAtOnce()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() && app.currentPage()->objectName() == "homeScreen"; }));
        app.click("aboutTextButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "aboutScreen"; }));
        QVERIFY(waitFor([&] { return app.find("language_es") != nullptr; }));
        // This holds only while no language has been stored in the shared settings, so a test that
        // picks one must not run before this one.
        QVERIFY(app.find("language_system")->property("checked").toBool());

        app.click("language_es");
        // Compared directly after the click, without a wait: the open page has to change its texts
        // within the click itself.
        QCOMPARE(app.find("doneButton")->property("text").toString(), QStringLiteral("Listo"));
        QVERIFY(app.find("language_es")->property("checked").toBool());
        QVERIFY(!app.find("language_system")->property("checked").toBool());
        QCOMPARE(m_services->services.settings().value(QStringLiteral("language")).toString(), QStringLiteral("es"));
        QCOMPARE(m_services->services.language(), QStringLiteral("es"));
        // The default locale belongs to the whole process, so dates and numbers formatted in C++
        // change along with the texts.
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        // Text made in C++ follows too.
        QCOMPARE(QCoreApplication::translate("Files", "All files"), QStringLiteral("Todos los archivos"));

        app.click("doneButton");
        QVERIFY(waitFor([&] { return app.depth() == 1; }));
        // The home page was built in English before the switch, so this shows that existing texts
        // are renewed. The student page opened next is built after it and covers the other case.
        QCOMPARE(app.find("addStudentButton")->property("text").toString(), QStringLiteral("Agregar estudiante"));
        app.click("addStudentButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "studentScreen"; }));
        // The button may not exist yet while the page is being built, hence the null check inside
        // the wait.
        QVERIFY(waitFor([&] {
            QQuickItem *b = app.find("continueToBehaviorsButton");
            return b && b->property("text").toString() == QStringLiteral("Continuar a Conductas");
        }));
        app.click("backButton");
        QVERIFY(waitFor([&] { return app.depth() == 1; }));

        app.click("aboutTextButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "aboutScreen"; }));
        // Picks English outright instead of going back to the system's language. The choice stays
        // in the shared settings, so the English texts compared in later tests don't depend on the
        // machine.
        app.click("language_en");
        QCOMPARE(app.find("doneButton")->property("text").toString(), QStringLiteral("Done"));
        QCOMPARE(QLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
        // The plural needs English's own translation to be loaded; without it the source text
        // would come back as "1 event(s)".
        QCOMPARE(QCoreApplication::translate("Recovery", "%n event(s)", nullptr, 1), QStringLiteral("1 event"));
    }

    void logoFallsBackToTheGridIcon()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.find("appLogo") != nullptr; }));
        QQuickItem *logo = app.find("appLogo");
        QVERIFY(!logo->property("usingFallback").toBool());
        // An address with no image behind it makes loading fail, which is what has to bring up the
        // fallback. Loading takes its time, so the result is waited for.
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
        // The blanks around the name are deliberate: the next page must receive it without them.
        typeText(app.window, "  J.D. ");
        QTest::keyClick(app.window, Qt::Key_Return); // Enter submits
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        QObject *library = stateOf(app.currentPage(), "behaviorState");
        QVERIFY(waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; }));
        QCOMPARE(app.currentPage()->property("studentName").toString(), QStringLiteral("J.D."));

        // Three student behaviors and one of the teacher's give the 3/3 and 1/3 in the label. The
        // order here is also the order of the numbered buttons in the live session.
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
        // Select all first, so that the typed 3 replaces the number in the field instead of being
        // added to it.
        app.click("intervalCountField");
        QTest::keyClick(app.window, Qt::Key_A, Qt::ControlModifier);
        typeText(app.window, "3");
        QCOMPARE(plan->property("intervalCount").toInt(), 3);
        // 3 intervals make 6 turns, because with the composite peer on each interval is watched
        // once for the target and once for the peer.
        QCOMPARE(plan->property("totalText").toString(), QStringLiteral("6"));
        app.click("beginObservationButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "liveSessionScreen"; }));
        QObject *live = stateOf(app.currentPage(), "liveState");
        // The live page fetches the behavior names after it opens; the keys below are sent once
        // that is done.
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

        // Calls the state's tick directly, one second of session time per call, so a session of
        // about a minute runs without waiting for it.
        auto tick = [&](int n) {
            for (int i = 0; i < n; ++i)
                QMetaObject::invokeMethod(live, "tick");
        };
        // Buttons: 1 Out of Seat (partial), 2 Talking Out (momentary), 3 Elopement (duration), 4 Teacher Praise.
        auto events = [&] { return int(qobject_cast<LiveSessionScreenState *>(live)->engine().events().size()); };
        // At E = 2, in the first target turn, key 1 marks an interval, key 3 starts a duration and
        // key 4 adds a count: three events.
        tick(2);
        QTest::keyClick(app.window, Qt::Key_1);
        QTest::keyClick(app.window, Qt::Key_3);
        QTest::keyClick(app.window, Qt::Key_4);
        QCOMPARE(events(), 3);
        tick(8); // E = 10: composite turn, the momentary window is open
        // The boundary pulse: the badge steps up and, half a second later, back.
        QQuickItem *badge = app.find("turnBadge");
        // Read at once after the ticks, while the badge is still enlarged; the wait further down
        // sees it return to exactly 1.0.
        QVERIFY(badge->scale() > 1.15);
        // Its shadow grows with it: the step's shadow shows, made at the size it is drawn.
        QQuickItem *grown = app.find("badgeShadow_red_2");
        QQuickItem *atRest = app.find("badgeShadow_red_0");
        QVERIFY(grown->opacity() > 0);
        QCOMPARE(atRest->opacity(), 0.0);
        // An item's width leaves its scale out, so this compares the shadow with the badge's
        // resting size.
        QVERIFY(grown->width() > badge->width() * 1.15);
        QCOMPARE(grown->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(grown->property("sourceSize").toSize(), grown->size().toSize());
        QVERIFY(waitFor([&] { return badge->scale() == 1.0; }));
        QCOMPARE(grown->opacity(), 0.0);
        QVERIFY(atRest->opacity() > 0);
        QCOMPARE(atRest->property("sourceSize").toSize(), atRest->size().toSize());
        QVERIFY(atRest->width() < badge->width() * 1.5);
        QCOMPARE(app.find("badgeShadow_green_0")->opacity(), 0.0);
        // Both presses count at E = 10: key 2 because the momentary window is open, key 1 because
        // the composite turn is a new one to mark. That takes the events from 3 to 5.
        QTest::keyClick(app.window, Qt::Key_2);
        QTest::keyClick(app.window, Qt::Key_1);
        QCOMPARE(events(), 5);
        // Index 2 is the third button. Its duration has been running since key 3 was pressed, so
        // this click ends it and records the sixth event.
        app.click(QStringLiteral("behaviorButton_") +
                  live->property("plan").toMap().value("behaviorIds").toStringList().at(2));
        QVERIFY(waitFor([&] { return events() == 6; }));
        // A press held across a tick of the clock still counts.
        QQuickItem *praise = app.find(QStringLiteral("behaviorButton_") +
                                      live->property("plan").toMap().value("behaviorIds").toStringList().at(3));
        // A clock tick redraws the buttons; it never re-creates one.
        QList<QPointer<QQuickItem>> before;
        // Weak pointers again: a button re-created by the tick would leave a null here, or a
        // different object under the same name.
        for (const QString &id : live->property("plan").toMap().value("behaviorIds").toStringList())
            before << app.find(QStringLiteral("behaviorButton_") + id);
        tick(1);
        for (const QPointer<QQuickItem> &b : std::as_const(before)) {
            QVERIFY(b);
            QCOMPARE(app.find(b->objectName()), b.data());
        }
        // The middle of the button in window coordinates, because press and release are sent to
        // the window and not to the item.
        const QPoint at = praise->mapToScene(QPointF(praise->width() / 2, praise->height() / 2)).toPoint();
        // Press and release are sent separately so that a tick falls between them. If the tick
        // replaced the button, the release would find nothing to complete and the count would stay
        // at 6.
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
        // Puts back the count just undone, so the report below has two for this behavior: this one
        // and the one at E = 2.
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
        // With the question open, a number key must not reach the session behind it.
        QTest::keyClick(app.window, Qt::Key_1); // the dialog takes the keys
        app.click("endCancel");
        QVERIFY(waitFor([&] { return !app.dialogOpen("endDialog"); }));
        // 13 ticks came before, so 51 more are enough to reach 63: 6 turns of 10 s end at 60, and
        // the momentary window stays open 3 s longer. The session then moves to the results by
        // itself.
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
        // One marked interval of three gives 1/3 = 33.3% for each side: key 1 at E = 2 for the
        // target and at E = 10 for the composite. Key 2 was pressed in the composite turn alone,
        // so its target line stays at 0/3.
        QVERIFY2(txt.contains("- Out of Seat: Target 1/3 (33.3%), Composite 1/3 (33.3%)\n"), qPrintable(txt));
        QVERIFY(txt.contains("- Talking Out: Target 0/3 (0.0%), Composite 1/3 (33.3%)\n"));
        QVERIFY(txt.contains("- Teacher Praise: 2 ("));
        // Eight ticks passed between start and stop, yet the total is 0 or 1 s: the duration
        // follows real time, not the ticks. Two values are accepted because the run may cross a
        // full second.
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
        // The plan was fetched before the session began; it can still be read because its page
        // stayed on the stack below the live session.
        QCOMPARE(plan->property("intervalCount").toInt(), 3);
        // Hidden files are listed too, so a leftover under a hidden name would also fail the wait.
        QVERIFY(waitFor([&] { return journals.entryList(QDir::Files | QDir::Hidden).isEmpty(); }));
    }

    // Results tables fit their texts; the narrative has the usual text menu.
    void resultsTablesAndNarrativeMenu()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // The width is set before the results are pushed, so the tables are laid out for 1280
        // pixels from the start.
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
            // QML sets this property when a text had to be cut to fit, so a column too narrow for
            // its header fails, with the header's name in the message.
            QVERIFY2(!label->property("truncated").toBool(), header);
        }
        // Right-click on the narrative: Copy and Select All.
        QQuickItem *narrative = app.find("narrativeText");
        QVERIFY(narrative);
        app.click(narrative); // scrolls it into view
        // Mapped after the left click, because scrolling moves the text and a point worked out
        // earlier would miss it.
        const QPointF at = narrative->mapToScene(QPointF(40, 10));
        QTest::mouseClick(app.window, Qt::RightButton, Qt::NoModifier, at.toPoint());
        QVERIFY(waitFor([&] { return app.dialogOpen("narrativeMenu"); }));
        QVERIFY(app.find("narrativeCopy"));
        app.click("narrativeSelectAll");
        QVERIFY(waitFor([&] { return !app.dialogOpen("narrativeMenu"); }));
        // Selecting everything is checked by length: as many characters selected as the text has.
        QCOMPARE(narrative->property("selectedText").toString().size(), narrative->property("text").toString().size());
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
        // The requests go to a listener that does nothing, so no dialog appears; the finish()
        // calls below play the user's choice.
        connect(save, &SaveDialogBridge::openRequested, &listener, [] {});
        connect(open, &OpenDialogBridge::openRequested, &listener, [] {});
        const QString documents =
            QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
        QTemporaryDir dir;
        const QString saved = QDir(dir.path()).filePath("saved");
        const QString opened = QDir(dir.path()).filePath("opened");
        // Both folders must really exist, since a remembered folder that is gone gives way to the
        // documents folder.
        QVERIFY(QDir().mkpath(saved) && QDir().mkpath(opened));

        auto f = save->getSavePath({{"Corvanta observation", {"corvanta"}}}, "a.corvanta");
        // finish() comes before the result is read, because it is what supplies the result.
        save->finish(QUrl::fromLocalFile(saved + "/a.corvanta").toString());
        QCOMPARE(*f.result(), saved + "/a.corvanta");
        // The remembered folder is shared, not kept in one bridge: after a.corvanta is saved in
        // "saved", b.corvanta is suggested there, and the open dialog starts there too. A name
        // with another extension still gets the documents folder.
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
        // The text goes into "saved" while "opened" is the remembered folder, so a wrongly moved
        // folder would show in the next line.
        save->finish(QUrl::fromLocalFile(saved + "/results.txt").toString());
        QCOMPARE(OpenDialogBridge::documentsFolderUrl(), QUrl::fromLocalFile(opened).toString());

        // The folder is removed while it is still the remembered one, which leaves the documents
        // folder as the start.
        QVERIFY(QDir(opened).removeRecursively());
        QCOMPARE(OpenDialogBridge::documentsFolderUrl(), documents);
    }
};

// Every page's window tests, in one program: the window and its registry are made once.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Fixes the resolution at 96 dpi, so text sizes and layout don't vary with the screen the
    // tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    TempHome home;
    // Has to come before the next line, which dereferences the instance.
    Services::init();
    TestServices services(*Services::instance());
    // Shared before the first test runs, since each harness is built from it. The services are
    // declared before the test object, so they also outlive it.
    WindowTest::share(&services);
    QmlPagesTest pages;
    int failed = QTest::qExec(&pages, argc, argv);
    // Each registered class is made just before its run and destroyed before the next one, so no
    // two of these test objects exist together.
    for (const auto &make : windowTests()) {
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    // qExec returns the number of failed tests, so the sum is zero, and the program succeeds, when
    // no class had a failure.
    return failed;
}

#include "tst_qml_pages.moc"
