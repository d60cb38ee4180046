/*
 * Checks how a summary of observed behaviours becomes Spanish text. A fixture map goes through
 * Results::compute, which yields the narrative, and buildFullTxt sets that narrative inside the
 * full report. One test compares whole reports with stored files; the others look for short
 * phrases that show which words are translated and how numbers are written. The stored input has
 * to stay untranslated, since the event CSV and the English report are made from the same Results.
 */
#include "common/summary_builder.h"
#include "domain/results/event_csv.h"
#include "domain/results/reports.h"

#include <QFile>
#include <QtTest>

using namespace fennick;

// The Spanish narrative and text report of a few observations, against texts
// kept beside this file (es/<row>.txt). FENNICK_WRITE_EXPECTED=1 writes them
// anew, to be read over before they are kept.
class SpanishReportsTest : public QObject {
    Q_OBJECT

    static QVariantMap fixture(const QString &name)
    {
        if (name == "composite-every-method") {
            // Six intervals of 10 s for the student and as many for the peer fill the 120 s: 10 ×
            // 6 × 2. Without a composite peer nothing is doubled, as in 15 × 4 = 60 below.
            test::SummaryBuilder b(10, 6, true, 120);
            b.s.insert("studentName", "Jordan Avery");
            b.s.insert("studentInitials", "J.A.");
            b.s.insert("setting", "Matemáticas, 4.º grado");
            b.s.insert("observer", "Dana Ruiz");
            b.s.insert("reason", "Se levanta a menudo del asiento.");
            b.s.insert("behaviorDefinitions", QVariantMap{{"b1", "Se levanta del asiento sin permiso."}});
            b.behavior("b1", "Out of seat", "partial")
                .behavior("b2", "On task", "whole")
                .behavior("b3", "Talking", "momentary")
                .behavior("b4", "Hand raise", "frequency")
                .behavior("b5", "Crying", "duration")
                .behavior("t1", "Praise", "frequency", "teacher_peer")
                .behavior("t2", "Redirect", "frequency", "teacher_peer");
            b.marks("b1", {0, 2, 3}).marks("b1", {1}, "composite").marks("b2", {4});
            // Second 51 falls in the interval with zero-based index 5, which starts at 50 s.
            b.event("b3", "momentary", "tap", "target", 5, b.at(51));
            b.counts("b4", {5, 30, 61}).counts("t1", {12}).counts("t2", {20, 40}).run("b5", 10, 55);
            return b.summary();
        }
        if (name == "no-composite-no-start") {
            test::SummaryBuilder b(15, 4, false, 60);
            b.startAt({});
            b.s.insert("studentName", "Sam Lee");
            b.behavior("b1", "Out of seat", "partial").marks("b1", {0});
            b.behavior("b2", "Hand raise", "frequency").counts("b2", {3});
            return b.summary();
        }
        if (name == "nothing-chosen") {
            test::SummaryBuilder b(10, 3, false, 30);
            return b.summary();
        }
        // An unknown name gives an empty map rather than a failure, so a new row needs its own
        // branch above as well as its text file.
        return {};
    }

private slots:
    void spanishReports_data()
    {
        QTest::addColumn<QString>("name");
        // The string streamed in does two jobs: it picks the branch in fixture() and names the
        // expected text file.
        QTest::newRow("composite on, every method") << "composite-every-method";
        QTest::newRow("composite off, no start time, a name without initials") << "no-composite-no-start";
        QTest::newRow("no behaviours, no student") << "nothing-chosen";
    }
    void spanishReports()
    {
        QFETCH(QString, name);
        // Spanish as written in the US: the same on every test machine.
        const language::Texts es =
            language::Texts::of(language::Code::Spanish, QLocale(QLocale::English, QLocale::UnitedStates));
        // Stops the row if another language came back, before its text could be compared or
        // written out as the Spanish one.
        QCOMPARE(es.code(), language::Code::Spanish);
        const results::Results r = results::Results::compute(fixture(name), es);
        const QString txt = results::buildFullTxt(r, es);
        QVERIFY(txt.contains(r.narrative));
        const QString path = QStringLiteral(FENNICK_TEST_DIR "/es/%1.txt").arg(name);
        // The inner QFile closes at the end of this block, so the bytes are written out before the
        // file is opened again below. Such a run compares the text with itself; only a run without
        // the variable tests it against the kept text.
        if (qEnvironmentVariableIsSet("FENNICK_WRITE_EXPECTED")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(txt.toUtf8());
        }
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        QCOMPARE(txt, QString::fromUtf8(f.readAll()));

        // The same observation in English is the English report, whatever was asked before.
        const results::Results en = results::Results::compute(fixture(name));
        // r was computed in Spanish, so the one-argument call has to give English without reusing
        // r.narrative.
        QCOMPARE(results::buildFullTxt(r), results::buildFullTxt(en));
    }

    // A built-in behaviour as the catalogue wrote it is shown in Spanish; one the
    // user edited, and the event-log CSV, keep what is stored.
    void builtInBehaviorsShownTranslated()
    {
        test::SummaryBuilder b(10, 4, false, 40);
        b.s.insert("behaviorDefinitions",
                   QVariantMap{{"b1", "Leaving a chair or assigned rug spot during stationary instruction without "
                                      "permission."},
                               {"b2", "Forceful contact, my own words."}});
        const QVariantMap summary = b.behavior("b1", "Out of Seat", "partial")
                                        .behavior("b2", "Physical Aggression (edited)", "partial")
                                        .marks("b1", {0})
                                        .summary();
        const language::Texts es = language::Texts::of(language::Code::Spanish);
        const results::Results r = results::Results::compute(summary, es);
        QVERIFY2(r.narrative.contains("- Fuera del asiento [Intervalo parcial]: Dejar la silla"),
                 qPrintable(r.narrative));
        QVERIFY(r.narrative.contains(
            "- Physical Aggression (edited) [Intervalo parcial]: Forceful contact, my own words."));
        QVERIFY(results::buildFullTxt(r, es).contains("- Fuera del asiento: objetivo 1/4"));
        // The CSV comes from r.input, which must still hold the stored name although r was
        // computed in Spanish.
        QVERIFY(results::buildEventCsv(r.input).contains("Out of Seat"));
        QVERIFY(!results::buildEventCsv(r.input).contains("Fuera"));
        QVERIFY(results::Results::compute(summary).narrative.contains("- Out of Seat [Partial interval]: Leaving"));
    }

    // Spain's Spanish writes a decimal comma; the numbers stay the numbers.
    void decimalCommaInSpain()
    {
        const language::Texts es =
            language::Texts::of(language::Code::Spanish, QLocale(QLocale::Spanish, QLocale::Spain));
        const results::Results r = results::Results::compute(fixture("composite-every-method"), es);
        // b1 has target marks in intervals 0, 2 and 3, hence 3 of 6; its composite mark in
        // interval 1 is not among them.
        QVERIFY2(r.narrative.contains("3/6 (50,0%)"), qPrintable(r.narrative));
        // Three b4 counts in 120 s, which is 2 minutes, make 1.50 a minute.
        QVERIFY(results::buildFullTxt(r, es).contains("(1,50/min)"));
    }
};

QTEST_GUILESS_MAIN(SpanishReportsTest)
#include "tst_spanish_reports.moc"
