/*
 * Checks the live page in a window: button layout, note keys, size sets and a plan with nothing in
 * it. The page is pushed with a plan written as a JavaScript object, and its state object gives
 * the tests the session's events and notes. The note test advances the session by calling tick
 * directly instead of waiting for seconds to pass. Keys go to whatever has focus, so it waits for
 * the note field or the page to have it where focus moves between them. The size test pushes no
 * page and evaluates the theme's functions on their own.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "ui/live/live_session_screen.h"
#include "ui/window_test.h"

#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

// The live page in the window: its buttons, notes and sizes.
class LivePageTest : public WindowTest {
    Q_OBJECT

private slots:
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
        // The names affect the button widths, so measuring before they have loaded could compare
        // the wrong sizes.
        QVERIFY(waitFor([&] { return !live->property("loadingNames").toBool(); }));
        const QStringList ids{"Praise", "Redirect to seat now", "Help"};
        // Looks the buttons up again at each call, so that a wait after a resize sees the items
        // that exist then.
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
        // The space before the first button and after the last is equal when the row is centred,
        // give or take one pixel for rounding.
        const qreal left = b[0]->x();
        const qreal right = area->width() - (b[2]->x() + b[2]->width());
        QVERIFY2(qAbs(left - right) <= 1.0, qPrintable(QString("%1 vs %2").arg(left).arg(right)));
        // Narrower: the row wraps; wider again: one row.
        app.window->resize(420, 700);
        // The last button lies lower than the first once the row has wrapped.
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
        // The cast gives access to the engine, whose events and notes are read as C++ objects
        // below.
        auto *live = qobject_cast<LiveSessionScreenState *>(stateOf(app.currentPage(), "liveState"));
        QVERIFY(waitFor([&] { return !live->loadingNames(); }));
        QTest::keyClick(app.window, Qt::Key_N); // before Start: nothing to note
        QVERIFY(!live->noteOpen());
        QTest::keyClick(app.window, Qt::Key_Space);
        QVERIFY(live->running());
        // Seven ticks put the session at second 7, so the note is stamped 7 and undoing it says
        // 00:07.
        for (int i = 0; i < 7; ++i)
            QMetaObject::invokeMethod(live, "tick");
        QTest::keyClick(app.window, Qt::Key_N);
        QVERIFY(live->noteOpen());
        // The field must have focus before typing, or the keys would go to the page instead.
        QVERIFY(waitFor([&] {
            QQuickItem *input = app.find("noteInput");
            return input && input->hasActiveFocus();
        }));
        // The text holds a 1, and Space and S follow as separate keys. All of them must land in
        // the field, giving "Sat 1 min s", without recording an event or turning on the sound cue.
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
        // Takes back the second note, so one is left and the notes card is still shown.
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
        // One note and one press are left, the press being the later. The first undo brings events
        // from 1 to 0, and the second takes back the note.
        QTest::keyClick(app.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(live->engine().events().size(), 0);
        QTest::keyClick(app.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(live->engine().notes().size(), 0);
        QVERIFY(m_services->said.contains(QStringLiteral("Undone: note at 00:07")));
    }

    // The live page's size sets switch at a shortest side of 600.
    void liveMetricsSwitchAtSixHundred_data()
    {
        // The shorter side decides: 1200 x 599 and 599 x 900 are both compact, while 1200 x 600 is
        // just large enough.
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
        // Evaluates the expression in the page stack's own QML context, so that Theme resolves as
        // it does for the QML there.
        auto eval = [&](const QString &js) {
            QQmlExpression e(qmlContext(stack), stack, js);
            return e.evaluate();
        };
        // For the first row this gives Theme.liveMetrics(1200, 599), to which a property name is
        // then added.
        const QString m = QStringLiteral("Theme.liveMetrics(%1, %2)").arg(window.width()).arg(window.height());
        QCOMPARE(eval(m + ".compact").toBool(), compact);
        QCOMPARE(eval(m + ".buttonMinHeight").toInt(), compact ? 58 : 70);
        QCOMPARE(eval(m + ".chipValueSize").toDouble(), compact ? 12.5 : 13.0);
        // These two do not depend on the row: the button width changes at the same border, 170 at
        // 600 and 140 just below.
        QCOMPARE(eval("Theme.liveButtonMinWidth(600)").toInt(), 170);
        QCOMPARE(eval("Theme.liveButtonMinWidth(599)").toInt(), 140);
    }

    void emptyPlanShowsEmptySections()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // With no initials, behaviours or intervals, the title is plain Live Session, and the
        // three sections and the interval chip have to show a text instead of staying blank.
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
        // Ending asks for confirmation even though the session has not started; confirming goes
        // home.
        QVERIFY(waitFor([&] { return app.dialogOpen("endDialog"); }));
        app.click("endConfirm");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "homeScreen"; }));
    }
};

FENNICK_WINDOW_TEST(LivePageTest)

#include "live_page.moc"
