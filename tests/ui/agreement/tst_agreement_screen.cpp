/*
 * Tests the state object behind the agreement page without a window. A table of open sequences
 * checks what the two slots, the refusal, the tables and the last message hold afterwards, and a
 * second test asks for more files while one is still opening. The observation files are written
 * once and shared, while each row starts from a new state object. Steps within a row run strictly
 * one after another, because a request made during an open is dropped.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "domain/observation/observation_file.h"
#include "ui/agreement/agreement_screen.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {
QVariantMap partialSession(int intervalSeconds, const QList<int> &marks)
{
    SummaryBuilder b(intervalSeconds, 10, false, 100);
    b.s.insert("studentName", "Jordan Avery");
    return b.behavior("b1", "On Task", "partial").marks("b1", marks).summary();
}

// What the page shows of a slot: the file it holds, or nothing.
QString fileIn(const QVariantList &card)
{
    // The file is recognised by the end of its value, not by its row's position, so other rows on
    // the card do not matter. An empty card gives a null string, which compares equal to the
    // table's empty text.
    for (const QVariant &row : card)
        if (row.toMap().value("value").toString().endsWith(".corvanta"))
            return row.toMap().value("value").toString();
    return {};
}
} // namespace

// The agreement page's states: nothing chosen, one slot, a pair, a refused
// pair, and a file that cannot be read.
class AgreementScreenTest : public FreshServicesTest {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name + ".corvanta"); }

    // Opens into the page and waits until it has finished.
    static void openInto(AgreementScreenState &s, int slot, const QString &path)
    {
        // The spy is connected before the open so that an immediate finish is counted. The size is
        // tested first because wait() only notices a signal that arrives after it is called.
        QSignalSpy finished(&s, &AgreementScreenState::actionFinished);
        s.open(slot, path);
        QVERIFY(finished.size() == 1 || finished.wait(10000));
    }

private slots:
    // Runs once, before the first row. The folder belongs to the test object, so the files last
    // for all its tests.
    void initTestCase()
    {
        QVERIFY(writeObservation(path("first"), partialSession(10, {0, 1, 2})));
        QVERIFY(writeObservation(path("second"), partialSession(10, {0, 1, 5})));
        QVERIFY(writeObservation(path("fifteen"), partialSession(15, {})));
        QFile bad(path("bad"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope at the end of this function.
        bad.write("{");
    }

    void states_data()
    {
        QTest::addColumn<QStringList>("opens"); // "slot:file"
        QTest::addColumn<QString>("firstFile");
        QTest::addColumn<QString>("secondFile");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("lastSaid");
        const QString lengths = "The two observations use different interval lengths (10 s and 15 s).";
        const QString damaged = "bad.corvanta is not a Corvanta observation.";
        QTest::newRow("nothing chosen") << QStringList{} << ""
                                        << "" << false << ""
                                        << "";
        QTest::newRow("first slot only") << QStringList{"0:first"} << "first.corvanta"
                                         << "" << false << ""
                                         << "";
        QTest::newRow("second slot only") << QStringList{"1:second"} << ""
                                          << "second.corvanta" << false << ""
                                          << "";
        QTest::newRow("a pair") << QStringList{"0:first", "1:second"} << "first.corvanta"
                                << "second.corvanta" << true << ""
                                << "";
        QTest::newRow("a refused pair") << QStringList{"0:first", "1:fifteen"} << "first.corvanta"
                                        << "fifteen.corvanta" << false << lengths << lengths;
        // Replacing the refused file clears the refusal, but the message said earlier stays the
        // last one.
        QTest::newRow("refused, then replaced") << QStringList{"0:first", "1:fifteen", "1:second"} << "first.corvanta"
                                                << "second.corvanta" << true << "" << lengths;
        QTest::newRow("a damaged file keeps the slot") << QStringList{"0:first", "0:bad"} << "first.corvanta"
                                                       << "" << false << "" << damaged;
        // A failed open changes neither slot, so the pair stays ready.
        QTest::newRow("a damaged file keeps the pair")
            << QStringList{"0:first", "1:second", "1:bad"} << "first.corvanta"
            << "second.corvanta" << true << "" << damaged;
    }

    void states()
    {
        QFETCH(QStringList, opens);
        AgreementScreenState s;
        s.setServices(&m_services->services);
        // Step "1:fifteen" splits into slot 1 and the name fifteen, which becomes the path of
        // fifteen.corvanta.
        for (const QString &step : opens)
            openInto(s, step.section(':', 0, 0).toInt(), path(step.section(':', 1)));
        QFETCH(QString, firstFile);
        QFETCH(QString, secondFile);
        QFETCH(bool, ready);
        QFETCH(QString, refusal);
        QFETCH(QString, lastSaid);
        QCOMPARE(fileIn(s.firstCard()), firstFile);
        QCOMPARE(fileIn(s.secondCard()), secondFile);
        QCOMPARE(s.ready(), ready);
        QCOMPARE(s.refusal(), refusal);
        // With no messages yet the index is -1, and value() then gives an empty string instead of
        // failing.
        QCOMPARE(m_services->said.value(m_services->said.size() - 1), lastSaid);
        QCOMPARE(!s.tables().isEmpty(), ready);
        QVERIFY(!s.opening());
        if (!ready) {
            QVERIFY(s.closingNotes().isEmpty());
            QVERIFY(s.markedNote().isEmpty());
            // Nothing to copy or export until the pair can be compared.
            s.copyAgreement();
            s.exportCsv();
            QVERIFY(m_services->clipboard.text.isEmpty());
            QCOMPARE(m_services->said.value(m_services->said.size() - 1), lastSaid);
        }
    }

    // One file at a time: what is asked while a file opens is not done.
    void oneOpenAtATime()
    {
        AgreementScreenState s;
        s.setServices(&m_services->services);
        QSignalSpy opening(&s, &AgreementScreenState::openingChanged);
        QSignalSpy finished(&s, &AgreementScreenState::actionFinished);
        // The gate keeps the first file from finishing until it is released, so the next two
        // requests arrive while opening is set.
        PoolGate gate;
        s.open(0, path("first"));
        QVERIFY(s.opening());
        s.open(1, path("second"));
        s.choose(1);
        gate.release();
        QVERIFY(finished.wait(10000));
        // One finish shows that the second open never ran, and the two changes of opening are its
        // switch on and off.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(opening.size(), 2);
        // The choose() call was dropped before it reached the dialog.
        QCOMPARE(m_services->openDialog.asked, 0);
        QCOMPARE(fileIn(s.firstCard()), QStringLiteral("first.corvanta"));
        QVERIFY(s.secondCard().isEmpty());
    }
};

QTEST_MAIN(AgreementScreenTest)
#include "tst_agreement_screen.moc"
