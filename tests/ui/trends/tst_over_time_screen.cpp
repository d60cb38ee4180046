/*
 * Checks the page's state object without a window: which cards, notes and messages a choice of
 * files leads to. The files are written once into a temporary folder, each data row names some of
 * them, and one test function gives their paths to a new state object. It looks at the state
 * twice, first while the background work is held back and again after actionFinished.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "ui/trends/over_time_screen.h"

#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

// The over-time page's states: loading, the cards of what opened, the files
// that did not, and what it says when the files do not make one trend.
class OverTimeScreenTest : public FreshServicesTest {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Only builds the path. The row with "missing" depends on this, as no file of that name is
    // ever written.
    QString path(const QString &name) const { return m_dir.filePath(name + ".corvanta"); }

    bool write(const QString &name, int day, const QString &student)
    {
        SummaryBuilder b(10, 4, true, 80);
        b.s.insert("studentName", student);
        b.startAt(QDateTime(QDate(2026, 12, day), QTime(9, 0))).behavior("x", "Out of Seat", "partial");
        b.marks("x", {0, day}).behavior("f", "Calling Out", "frequency").counts("f", {1, 2, day * 3.0});
        return writeObservation(path(name), b.summary());
    }

private slots:
    // Runs once before the data rows, which share these files and do not change them. The bad file
    // is closed when its QFile goes out of scope, so its bytes are on disk before a row reads it.
    void initTestCase()
    {
        QVERIFY(write("day 1", 1, "Jordan Avery"));
        QVERIFY(write("day 3", 3, "Jordan Avery"));
        QVERIFY(write("other", 4, "Sam Lee"));
        QFile bad(path("bad"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[]");
    }

    void states_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("observations");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QStringList>("said");
        const QStringList both{"Out of Seat", "Calling Out"};
        QTest::newRow("two observations")
            << QStringList{"day 3", "day 1"} << 2 << both << QStringList{} << QStringList{};
        QTest::newRow("a damaged file is listed")
            << QStringList{"day 1", "bad", "day 3"} << 2 << both
            << QStringList{"Not opened: bad.corvanta: not a Corvanta observation"} << QStringList{};
        // With nothing opened the page still becomes ready, with no cards, one note for each file
        // and a message. The failure does not have a status of its own.
        QTest::newRow("none can be opened") << QStringList{"bad", "missing"} << 0 << QStringList{}
                                            << QStringList{"Not opened: bad.corvanta: not a Corvanta observation",
                                                           "Not opened: missing.corvanta: the file does not exist"}
                                            << QStringList{"None of the chosen observations could be opened."};
        // Files of two students are shown all the same; the message is a warning, not a refusal.
        QTest::newRow("two students") << QStringList{"day 1", "other"} << 2 << both << QStringList{}
                                      << QStringList{"These observations are of more than one student: "
                                                     "Jordan Avery, Sam Lee."};
    }

    void states()
    {
        QFETCH(QStringList, files);
        QStringList paths;
        for (const QString &f : files)
            paths << path(f);
        OverTimeScreenState s;
        s.setServices(&m_services->services);
        QCOMPARE(s.status(), PageStatus::Loading);
        QSignalSpy finished(&s, &OverTimeScreenState::actionFinished);
        {
            // The gate has to be gone before the wait below. Held any longer, it would keep the
            // files from opening and the signal would not come in time.
            PoolGate gate; // the files open once the page has been seen loading
            s.setPaths(paths);
            QCOMPARE(s.status(), PageStatus::Loading);
            QVERIFY(s.cards().isEmpty());
        }
        QVERIFY(finished.wait(10000));

        QFETCH(int, observations);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, notes);
        QFETCH(QStringList, said);
        QCOMPARE(s.status(), PageStatus::Ready);
        QCOMPARE(s.observationCount(), observations);
        QStringList titles;
        for (const QVariant &c : s.cards())
            titles << c.toMap().value("title").toString();
        QCOMPARE(titles, cards);
        QCOMPARE(s.notes(), notes);
        // The whole list is compared, so a message too many fails a row as surely as a missing
        // one.
        QCOMPARE(m_services->said, said);
        QCOMPARE(s.phaseRows().size(), observations);

        // The files are chosen once, when the page is made.
        s.setPaths({path("day 1")});
        // Had the second call been taken up, the paths would differ and the status would be back
        // at loading.
        QCOMPARE(s.paths(), paths);
        QCOMPARE(s.status(), PageStatus::Ready);
    }
};

QTEST_MAIN(OverTimeScreenTest)
#include "tst_over_time_screen.moc"
