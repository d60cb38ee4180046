/*
 * Drives the agreement page in a window from empty slots to copy and export. One test writes four
 * observation files into a temporary folder, hands them to the page through the fake open dialog,
 * and reads the outcome both from the page's state object and from the items on screen. Its steps
 * depend on their order, since each works on the slots the step before left behind. The last part
 * computes the report directly from the same two files and compares it with what the page copied
 * and exported.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "domain/agreement/agreement_text.h"
#include "domain/observation/observation_file.h"
#include "ui/window_test.h"

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;
using fennick::test::SummaryBuilder;

// The agreement page in the window.
class AgreementPageTest : public WindowTest {
    Q_OBJECT

private slots:
    // Two observers' files chosen on the agreement page: bad files and a refused
    // pair say why; a good pair shows its tables, copies and exports.
    void observerAgreementFlow()
    {
        QTemporaryDir dir;
        // Marks name the marked intervals by index, out of ten. Marks {0, 1, 2} and {0, 1, 5}
        // differ in intervals 2 and 5, so 8 of 10 agree. Each file marks 3 of 10, so chance
        // agreement is 0.3 x 0.3 + 0.7 x 0.7 = 0.58, and Cohen's kappa is (0.80 - 0.58) / (1 -
        // 0.58) = 0.52, the figure looked for further down.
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
        // Closing flushes the single brace to disk before the page reads the file.
        b.close();
        const FakeClipboard &clipboard = m_services->clipboard;

        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.click("agreementButton");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "agreementScreen"; }));
        QObject *state = stateOf(app.currentPage(), "agreementState");
        QVERIFY(state);

        // The answer has to be in place before the click, because the click is what asks the
        // dialog.
        m_services->openDialog.answer = {bad};
        app.click("firstSlot_choose");
        QVERIFY(messageShown(app, "bad.corvanta is not a Corvanta observation."));
        QVERIFY(state->property("firstCard").toList().isEmpty());
        QCOMPARE(m_services->openDialog.lastGroups.first().label, QStringLiteral("Corvanta observation"));

        m_services->openDialog.answer = {first};
        app.click("firstSlot_choose");
        QVERIFY(waitFor([&] { return !state->property("firstCard").toList().isEmpty(); }));
        // One filled slot alone is not enough to compare.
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
        // Walks the item tree breadth first until an item showing 0.52 also gives the longer
        // accessible name. Items with the same text but another name do not end the search.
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
        // Using the summaries without a check relies on both files having been written
        // successfully at the top.
        const Observation o1{record::ObservationRecord::fromSummary(*observation::readFile(first).summary),
                             "first.corvanta"};
        const Observation o2{record::ObservationRecord::fromSummary(*observation::readFile(second).summary),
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
};

FENNICK_WINDOW_TEST(AgreementPageTest)

#include "agreement_page.moc"
