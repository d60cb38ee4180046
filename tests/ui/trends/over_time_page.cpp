/*
 * Tests the over-time page at three levels: by clicks in the real window, through its state object
 * alone, and through the chart renderer alone. The observation files come from SummaryBuilder and
 * go into a temporary folder; the window tests put their paths into the test open dialog and press
 * the home page's button. Opening and saving finish later than the call that starts them, so
 * results are read after a waitFor. The test of phases and goals counts actionFinished signals
 * from 1 to 5, which ties its steps to their written order.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "domain/observation/observation_file.h"
#include "domain/record/observer_notes.h"
#include "domain/record/record_edits.h"
#include "domain/trends/trends_text.h"
#include "ui/common/page_state.h"
#include "ui/trends/over_time_screen.h"
#include "ui/trends/trend_chart.h"
#include "ui/window_test.h"

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;
using fennick::test::SummaryBuilder;

// The over-time page in the window: opening, phases and goals, the picture.
class OverTimePageTest : public WindowTest {
    Q_OBJECT

private slots:
    // Several files chosen from home: too few is refused; a bad one is listed
    // under the cards and the rest shown; the CSV and the chart picture are written.
    void observationsOverTimeFlow()
    {
        QTemporaryDir dir;
        QStringList paths;
        // Day 3 is written and chosen before day 1, so the paths are out of date order. The
        // chart's description below still has to name Dec 1 first.
        for (int d : {3, 1}) {
            SummaryBuilder b(10, 4, true, 80);
            b.startAt(QDateTime(QDate(2026, 12, d), QTime(9, 0))).behavior("x", "Out of Seat", "partial");
            // Both days hold three counts in 80 seconds, so the rate is the same: 3 * 60 / 80 =
            // 2.25 per minute, the number expected twice in the chart's description.
            b.marks("x", {0, d == 1 ? 2 : 4}).behavior("f", "Calling Out", "frequency").counts("f", {1, 2, d * 3.0});
            paths << dir.filePath(QStringLiteral("day %1.corvanta").arg(d));
            QVERIFY(writeObservation(paths.last(), b.summary()));
        }
        paths << dir.filePath("bad.corvanta");
        QFile b(paths.last());
        QVERIFY(b.open(QIODevice::WriteOnly));
        // An array is valid JSON but not an observation, so the file is refused for its shape. It
        // is closed before the page opens it, so that the bytes are on disk by then.
        b.write("[]");
        b.close();

        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // One path is below the minimum of 2. The refusal has to come before a page is pushed,
        // which the depth of 1 confirms.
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

        // The export is compared with the table built directly from the same paths, bad file
        // included. This shows that the page exports what it opened; it does not check the layout
        // of the CSV itself.
        QCOMPARE(exportThrough(app, "overTimeCsvButton", dir.filePath("trend.csv")),
                 trends::csv(OverTimeScreenState::open(paths)));
        QCOMPARE(m_services->saveDialog.lastSuggested, QStringLiteral("over-time.csv"));
        QCOMPARE(QImage::fromData(exportThrough(app, "overTimeChartButton", dir.filePath("trend.png"))).width(), 1200);

        app.click("backButton");
        QVERIFY(waitFor([&] { return app.depth() == 1 && app.currentPage()->objectName() == "homeScreen"; }));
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
            // Day d marks the first d of the four intervals: mid(0, 3) gives 0, 1, 2. Day 1
            // therefore has a single mark, which is why one event is expected of it further down.
            b.marks("x", QList<int>{0, 1, 2, 3}.mid(0, d));
            paths << dir.filePath(QStringLiteral("day %1.corvanta").arg(d));
            QVERIFY(writeObservation(paths.last(), b.summary()));
        }
        OverTimeScreenState state;
        state.setServices(&m_services->services);
        // The spy is connected before the paths are set, so that the first finish, that of the
        // opening, is not missed. A refused action finishes too: the goal of 150 brings the count
        // to 3.
        QSignalSpy done(&state, &OverTimeScreenState::actionFinished);
        state.setPaths(paths);
        QVERIFY(waitFor([&] { return done.size() == 1; }));
        QCOMPARE(state.phaseRows().size(), 4);
        // Reads the file anew at each call, so the answer is what the disk holds and not what the
        // state remembers. The summary is dereferenced, so the path has to lead to a readable
        // observation.
        auto phaseIn = [](const QString &path) { return notes::phaseOf(*observation::readFile(path).summary); };

        // The second file is gone by the time the phases are saved.
        QVERIFY(QFile::rename(paths[1], paths[1] + ".moved"));
        // One phase for each row, in row order. The missing second file must not stop the third
        // and fourth from being written, and the blank after the third phase must be gone in the
        // file.
        state.savePhases({"Baseline", "Baseline", "Intervention ", "Intervention"});
        QVERIFY(waitFor([&] { return done.size() == 2; }));
        QCOMPARE(m_services->said.last(), QStringLiteral("day 2.corvanta was not changed: the file does not exist"));
        QCOMPARE(phaseIn(paths[0]), QStringLiteral("Baseline"));
        QCOMPARE(phaseIn(paths[2]), QStringLiteral("Intervention"));
        QCOMPARE(phaseIn(paths[1] + ".moved"), QString());
        const QVariantList rows = state.phaseRows();
        // The row of the failed file shows the phase it still has, none, and not the one that was
        // asked for.
        QCOMPARE(rows[1].toMap().value("phase").toString(), QString());
        QCOMPARE(rows[3].toMap().value("phase").toString(), QStringLiteral("Intervention"));
        QCOMPARE(state.overview().cards[0].chart.phases.size(), 2); // the file without one forms none
        QVERIFY(QFile::rename(paths[1] + ".moved", paths[1]));
        // The results of a file with a phase are unchanged.
        QCOMPARE(record::ObservationRecord::fromSummary(*observation::readFile(paths[0]).summary).events.size(), 1);

        state.setGoal(0, "150");
        QVERIFY(waitFor([&] { return done.size() == 3; }));
        QCOMPARE(m_services->said.last(), QStringLiteral("A goal is a number from 0 to 100 (% of intervals)."));
        // Outer blanks, a decimal comma and a percent sign are accepted, so this text becomes
        // 25.5. The goal goes into one file, the latest, and not into all four.
        state.setGoal(0, " 25,5 % ");
        QVERIFY(waitFor([&] { return done.size() == 4; }));
        QCOMPARE(m_services->said.last(), QStringLiteral("Goal saved in day 4.corvanta."));
        QCOMPARE(fennick::record::goalOf(*observation::readFile(paths[3]).summary, "Out of Seat", 100), 25.5);
        QCOMPARE(state.overview().cards[0].chart.goal, 25.5);
        QCOMPARE(state.cards().first().toMap().value("goalText").toString(), QStringLiteral("Goal: 25.5 %"));
        // Read back from the files by a fresh page.
        QCOMPARE(OverTimeScreenState::open(paths).cards[0].chart.goal, 25.5);
        state.clearGoal(0);
        QVERIFY(waitFor([&] { return done.size() == 5; }));
        // Clearing the one goal in the file takes the whole "goals" key away, so no empty object
        // is left behind.
        QVERIFY(!observation::readFile(paths[3]).summary->contains("goals"));
        QVERIFY(!state.overview().cards[0].chart.goal);
    }

    // The chart picture: points joined within a phase only, the goal drawn as a line.
    void phaseLinesAndGoalInThePicture()
    {
        trends::Chart chart;
        chart.xLabels = {"a", "b", "c", "d"};
        chart.unit = "%";
        // The four values are equal, so the line is horizontal and the number of coloured columns
        // measures its length.
        chart.series << trends::Series{"Target", false, {50.0, 50.0, 50.0, 50.0}};
        // Columns of the picture where the target's blue, or the goal's green, shows.
        auto columns = [](const QImage &img, bool green) {
            int n = 0;
            for (int x = 0; x < img.width(); ++x)
                for (int y = 0; y < img.height(); ++y) {
                    const QColor c = img.pixelColor(x, y);
                    // A channel has to stand well above both others. A pixel of red 40, green 90,
                    // blue 200 counts as blue, since 200 > 100 and 200 > 150; a grey has equal
                    // channels and does not count.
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
        // The numbers are the first and last column of a phase, both included. Of the three
        // segments between a, b, c and d, the one from b to c crosses from A to B and must go.
        chart.phases = {{"A", 0, 1}, {"B", 2, 3}};
        const QImage phased = renderTrendCharts({chart});
        // The segment across the phase line is gone: a third of the line's width.
        QVERIFY2(columns(phased, false) < columns(joined, false) - 250,
                 qPrintable(QString("%1 vs %2").arg(columns(phased, false)).arg(columns(joined, false))));
        QCOMPARE(columns(phased, true), 0);
        // A goal of 80 lies away from the series at 50, so the two lines do not cover each other.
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
        // The keys below go to the window and not to the field, so the field of the clicked row
        // must already have the focus.
        QVERIFY(field && field->hasActiveFocus());
        // The field still holds "Baseline"; without emptying it the typed letters would be added
        // to that text.
        field->setProperty("text", QString());
        for (const char c : QByteArray("Intervention"))
            QTest::keyClick(app.window, c);
        app.click("phasesSave");
        // The file is read again until the new phase is there, because the save goes on after the
        // click has returned.
        QVERIFY(waitFor([&] {
            return notes::phaseOf(*observation::readFile(paths[1]).summary) == QStringLiteral("Intervention");
        }));
        QCOMPARE(notes::phaseOf(*observation::readFile(paths[0]).summary), QStringLiteral("Baseline"));
        QVERIFY(messageShown(app, "Phases saved in day 2.corvanta."));
    }
};

// Adds the class to the tests that the shared window program runs, so there is no main here.
FENNICK_WINDOW_TEST(OverTimePageTest)

#include "over_time_page.moc"
