/*
 * Drives the plan page through a real window: it opens the page, types into its fields, begins an
 * observation and reads what the signal carries. Two app instances run one after the other over
 * the same services, so a value the second one shows must have come from what those services kept,
 * not from the first window.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "ui/common/page_state.h"
#include "ui/window_test.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

// The plan page in the window.
class PlanPageTest : public WindowTest {
    Q_OBJECT

private slots:
    // Setting and observer go into the plan cleaned; only the observer is
    // remembered for the next observation.
    void planFieldsAndTheRememberedObserver()
    {
        // Round 0 types and begins; round 1 builds a new AppHarness on the same m_services, checks
        // the two fields as they open and breaks before any typing.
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
            // The spy has to exist before begin is invoked, because it records only signals
            // emitted after it was connected.
            QSignalSpy begun(plan, SIGNAL(beginObservation(QVariantMap)));
            QMetaObject::invokeMethod(plan, "begin");
            QCOMPARE(begun.size(), 1);
            const QVariantMap handed = begun.first().first().toMap();
            QCOMPARE(handed.value("setting").toString(), QStringLiteral("Room 12"));
            QCOMPARE(handed.value("observer").toString(), QStringLiteral("Dr. Lee"));
        }
    }
};

FENNICK_WINDOW_TEST(PlanPageTest)

#include "plan_page.moc"
