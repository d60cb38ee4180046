/*
 * Writes small made-up observations to xlsx workbooks, reads them back and checks cell kinds,
 * values, number formats and raw XML parts. A builder makes each summary, which passes through the
 * results, agreement or trends calculation and then the matching workbook writer into one
 * temporary folder. The reader knows cells by addresses such as B7, so where a row is not fixed
 * the tests first find it by its label in column A. Other cases go straight to the xlsx layer, for
 * bad numbers, over-long texts and sheet names.
 */
#include "common/summary_builder.h"
#include "common/xlsx_reader.h"
#include "domain/agreement/agreement.h"
#include "domain/trends/trends.h"
#include "platform/xlsx.h"
#include "ui/agreement/agreement_workbook.h"
#include "ui/results/results_workbook.h"
#include "ui/trends/over_time_workbook.h"

#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cmath>

using namespace fennick;
using test::XlsxCell;

namespace {

// A 60 second session of 10 second intervals with figures that are easy to work out: marks in 3 of
// 6 intervals (0.5), one composite mark (1 of 6) and three counts in a minute (3.0). Texts
// starting with =, + and @ are there because a spreadsheet could take them for formulas.
// resultsWorkbook() expects these exact values, so the two change together.
QVariantMap sampleObservation(bool composite)
{
    test::SummaryBuilder b(10, 6, composite, 60);
    b.s.insert("studentInitials", "J.A.");
    b.s.insert("setting", "=HYPERLINK(\"http://x\")"); // typed text that looks like a formula
    b.behavior("b1", "Out of seat", "partial").marks("b1", {0, 2, 4});
    if (composite)
        b.marks("b1", {1}, "composite");
    b.behavior("b2", "+Hand raise", "frequency").counts("b2", {5, 30, 45});
    b.behavior("b3", "Crying", "duration").run("b3", 10, 25.5);
    b.s.insert("notes", QVariantList{QVariantMap{
                            {"sessionSeconds", 70}, {"intervalIndex", 6}, {"timestamp", ""}, {"text", "@fire drill"}}});
    return b.summary();
}

// The row of the first cell in column A holding `text`; -1 when none.
int rowOf(const QHash<QString, XlsxCell> &cells, const QString &text)
{
    // The key must be A followed by a number alone: for "AB12" the rest is "B12", which toInt()
    // turns into 0, so columns AA and beyond are passed over.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (it.key().startsWith(u'A') && it.key().mid(1).toInt() > 0 && it->value == text)
            return it.key().mid(1).toInt();
    return -1;
}

} // namespace

// QtTest runs the private slots as tests, once per row where a matching _data() slot exists.
// written() stays outside the slots so that it is not run as one. The folder is removed with the
// test object.
class WorkbooksTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    test::XlsxReader written(const QVariantMap &summary, const QString &name)
    {
        // A failed write only prints its reason and the reader is made all the same, so a caller
        // checks ok() before relying on any cell.
        const QString path = m_dir.filePath(name);
        const QString error = results_workbook::write(results::Results::compute(summary), {}, path);
        if (!error.isEmpty())
            qWarning() << error;
        return test::XlsxReader(path);
    }

private slots:
    // Numbers are numbers, with their formats; texts stay texts, formula-like or not.
    void resultsWorkbook_data()
    {
        QTest::addColumn<bool>("composite");
        QTest::newRow("with the composite peer") << true;
        QTest::newRow("without") << false;
    }
    void resultsWorkbook()
    {
        QFETCH(bool, composite);
        const test::XlsxReader book = written(sampleObservation(composite), "results.xlsx");
        QVERIFY(book.ok());
        // The order matters as much as the names: cells(0) to cells(2) and sheet2.xml below pick
        // the sheets by position.
        QCOMPARE(book.sheetNames(), QStringList({"Summary", "Events", "Notes"}));
        const QByteArray core = book.part("docProps/core.xml");
        QVERIFY(core.contains("<dc:title>Corvanta — Results</dc:title>"));
        QVERIFY(core.contains("<dc:creator>Corvanta</dc:creator>"));
        // A cell's style is an index into this list. An index outside it gives an empty string,
        // which fails the format comparisons.
        const QStringList formats = book.cellFormats();

        const auto summary = book.cells(0);
        QCOMPARE(summary.value("A1").value, QString("Corvanta — Results"));
        const int setting = rowOf(summary, "Setting");
        // A missing label gives -1, and the address B-1 would quietly yield a default cell;
        // stopping here makes the failure plain.
        QVERIFY(setting > 0);
        const XlsxCell typed = summary.value(QString("B%1").arg(setting));
        QCOMPARE(typed.kind, XlsxCell::Text);
        QCOMPARE(typed.value, QString("=HYPERLINK(\"http://x\")"));

        const int seat = rowOf(summary, "Out of seat");
        QVERIFY(seat > 0);
        const XlsxCell marks = summary.value(QString("B%1").arg(seat));
        const XlsxCell share = summary.value(QString("C%1").arg(seat));
        QCOMPARE(marks.kind, XlsxCell::Number);
        QCOMPARE(marks.number(), 3.0);
        QCOMPARE(share.kind, XlsxCell::Number);
        // 3 marked intervals of 6, stored as the fraction 0.5 and shown by its format as 50.0%.
        QCOMPARE(share.number(), 0.5);
        QCOMPARE(formats.value(share.style), QString("0.0%"));
        // Without the peer the cell in column D must be absent, not just blank. With it, E holds
        // 1/6, which has no exact binary form, hence the tolerance.
        QCOMPARE(summary.contains(QString("D%1").arg(seat)), composite);
        if (composite)
            QVERIFY(qAbs(summary.value(QString("E%1").arg(seat)).number() - 1.0 / 6.0) < 1e-12);

        const int hand = rowOf(summary, "+Hand raise");
        QVERIFY(hand > 0);
        QCOMPARE(summary.value(QString("B%1").arg(hand)).number(), 3.0);
        // Column B is the count and C the rate: 3 counts in 60 seconds are 3.0 a minute, so both
        // cells hold the same number.
        QCOMPARE(summary.value(QString("C%1").arg(hand)).number(), 3.0);
        QCOMPARE(formats.value(summary.value(QString("C%1").arg(hand)).style), QString("0.00"));
        const int crying = rowOf(summary, "Crying");
        const XlsxCell total = summary.value(QString("B%1").arg(crying));
        // Durations are stored as fractions of a day, so multiplying by 86400 gives seconds. The
        // run from 10 to 25.5 lasts 15.5 seconds and is expected as 15 whole ones.
        QVERIFY(qAbs(total.number() * 86400 - 15) < 1e-9);
        QCOMPARE(formats.value(total.style), QString("[m]:ss"));
        QVERIFY(rowOf(summary, "Behavior Observation Narrative") > crying);

        // The event log: the CSV's columns, times as numbers and date-times.
        const auto events = book.cells(1);
        QCOMPARE(events.value("A1").value, QString("Behavior"));
        QCOMPARE(events.value("H1").value, QString("Timestamp"));
        QCOMPARE(events.value("A2").value, QString("Out of seat"));
        QCOMPARE(events.value("F2").kind, XlsxCell::Number);
        // The first mark is in interval 0 of the summary; the sheet counts intervals from 1.
        QCOMPARE(events.value("F2").number(), 1.0);
        QCOMPARE(events.value("G2").number(), 1.0); // a second into the session
        QCOMPARE(formats.value(events.value("G2").style), QString("0.0"));
        // 2026-12-16 09:58:01 as Excel counts days.
        const double serial = 46372 + (9 * 3600 + 58 * 60 + 1) / 86400.0;
        QVERIFY2(qAbs(events.value("H2").number() - serial) < 1e-6, qPrintable(events.value("H2").value));
        // The end of the range is left open here because its last row depends on the number of
        // events, which differs between the two data rows.
        QVERIFY(book.part("xl/worksheets/sheet2.xml").contains("<autoFilter ref=\"A1:H"));
        QVERIFY(book.part("xl/worksheets/sheet2.xml").contains("state=\"frozen\""));

        const auto notes = book.cells(2);
        QCOMPARE(notes.value("C2").value, QString("@fire drill"));
        QCOMPARE(notes.value("C2").kind, XlsxCell::Text);
        // intervalIndex 6 in the sample, counted from 1 on the sheet.
        QCOMPARE(notes.value("B2").number(), 7.0);

        for (int sheet = 0; sheet < 3; ++sheet)
            for (const XlsxCell &cell : book.cells(sheet))
                QVERIFY2(!cell.value.startsWith("FORMULA:"), qPrintable(cell.value));
    }

    // A decimal-comma locale for the process changes none of the numbers written.
    void sameNumbersUnderACommaLocale()
    {
        // setlocale() returns a pointer into storage that a later call may overwrite, so the name
        // is copied before the locale changes.
        const QByteArray before = QByteArray(std::setlocale(LC_NUMERIC, nullptr));
        QVERIFY2(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"),
                 "the de_DE.UTF-8 locale is missing: scripts/install-deps makes it");
        char probe[16];
        // snprintf() follows LC_NUMERIC. Without this probe the test could pass with the comma
        // locale never having taken effect.
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        QCOMPARE(QByteArray(probe), QByteArray("0,5")); // the locale is in force
        const test::XlsxReader book = written(sampleObservation(true), "comma.xlsx");
        // The old locale is back before the second workbook is written, which makes that one the
        // reference.
        std::setlocale(LC_NUMERIC, before.constData());
        const test::XlsxReader plain = written(sampleObservation(true), "plain.xlsx");
        QVERIFY(book.ok() && plain.ok());
        for (int sheet = 0; sheet < 3; ++sheet)
            QCOMPARE(book.cells(sheet).value("B2").value, plain.cells(sheet).value("B2").value);
        // Comparing the whole XML covers every cell of the sheet, not just B2 as above.
        QCOMPARE(book.part("xl/worksheets/sheet1.xml"), plain.part("xl/worksheets/sheet1.xml"));
        QCOMPARE(book.part("xl/worksheets/sheet2.xml"), plain.part("xl/worksheets/sheet2.xml"));
        QVERIFY(!book.part("xl/worksheets/sheet2.xml").contains("<v>1,"));
    }

    // No NaN or infinity reaches a cell; an over-long text is cut with an ellipsis.
    void badValues()
    {
        const QString path = m_dir.filePath("values.xlsx");
        {
            // The inner block destroys the workbook before the reader opens the same path.
            xlsx::Workbook book(path);
            const int s = book.addSheet("Values");
            // Row and column count from 0, row first: (0, 2) is read back as C1 and (1, 0) as A2.
            book.number(s, 0, 0, std::nan(""), xlsx::Style::Fixed1);
            book.number(s, 0, 1, INFINITY, xlsx::Style::Fixed1);
            book.number(s, 0, 2, 2.5, xlsx::Style::Fixed1);
            book.text(s, 1, 0, QString(40000, u'x'));
            book.text(s, 1, 1, QString::fromUtf8("😀 -1 ") + QString(40000, u'y'));
            QCOMPARE(book.close(), QString());
        }
        const test::XlsxReader back(path);
        const auto cells = back.cells(0);
        // Either outcome is accepted for NaN and infinity: no cell at all, or one without a value.
        QVERIFY(!cells.contains("A1") || cells.value("A1").value.isEmpty());
        QVERIFY(!cells.contains("B1") || cells.value("B1").value.isEmpty());
        QCOMPARE(cells.value("C1").number(), 2.5);
        // 32767 characters is Excel's limit for one cell. The ellipsis counts towards it, leaving
        // 32766 of the 40000 letters.
        QCOMPARE(cells.value("A2").value.size(), 32767);
        QVERIFY(cells.value("A2").value.endsWith(QString::fromUtf8("…")));
        // The limit is counted in code points here. The emoji is one code point but two UTF-16
        // units, so size() would give 32768 for the same text.
        QCOMPARE(cells.value("B2").value.toUcs4().size(), 32767);
        QVERIFY(cells.value("B2").value.startsWith(QString::fromUtf8("😀 -1 ")));
    }

    // Two observers: the figures as numbers, kappa with two decimals, those under the minimum marked.
    void agreementWorkbook()
    {
        test::SummaryBuilder first(10, 10, false, 100), second(10, 10, false, 100);
        first.behavior("b1", "Out of seat", "partial").marks("b1", {0, 1, 2, 3, 4, 5});
        // Against the first observer, intervals 0, 1 and 2 are marked by both and 6 and 9 by
        // neither: 5 agreements in 10. The other five are marked by one observer only.
        second.behavior("b1", "Out of seat", "partial").marks("b1", {0, 1, 2, 7, 8});
        first.behavior("b2", "Hand raise", "frequency").counts("b2", {5, 15, 25});
        second.behavior("b2", "Hand raise", "frequency").counts("b2", {5, 15, 25});
        const agreement::Observation a{record::ObservationRecord::fromSummary(first.summary()), "a.corvanta", {}};
        const agreement::Observation b{record::ObservationRecord::fromSummary(second.summary()), "b.corvanta", {}};
        const agreement::Report report = agreement::compare(a.input, b.input);
        QVERIFY(!report.refused());
        const QString path = m_dir.filePath("agreement.xlsx");
        QCOMPARE(agreement_workbook::write(a, b, report, path), QString());
        const test::XlsxReader book(path);
        QCOMPARE(book.sheetNames(), QStringList({"Agreement"}));
        const auto cells = book.cells(0);
        const QStringList formats = book.cellFormats();
        // The behaviour's name may stand in column A more than once. Hash iteration follows no row
        // order, so the largest row number is kept to reach the lowest one on the sheet.
        const int seat = [&] {
            int found = -1;
            for (auto it = cells.cbegin(); it != cells.cend(); ++it)
                if (it.key().startsWith('A') && it->value == "Out of seat")
                    found = std::max(found, it.key().mid(1).toInt());
            return found;
        }();
        QVERIFY(seat > 0);
        QCOMPARE(cells.value(QString("C%1").arg(seat)).number(), 10.0); // intervals compared
        const XlsxCell byInterval = cells.value(QString("D%1").arg(seat));
        QCOMPARE(byInterval.kind, XlsxCell::Number);
        QCOMPARE(byInterval.number(), 0.5); // 5 of 10 intervals agree
        QCOMPARE(formats.value(byInterval.style), QString("0.0%"));
        // By Cohen's formula these marks give 0, since chance agreement is 0.6 * 0.5 + 0.4 * 0.5 =
        // 0.5, the same as the observed share. A kappa of 0 must still be a number and not a
        // blank.
        const XlsxCell kappa = cells.value(QString("G%1").arg(seat));
        QCOMPARE(kappa.kind, XlsxCell::Number);
        QCOMPARE(formats.value(kappa.style), QString("0.00"));
        // Marked (under 80 %) and not marked figures are styled apart.
        const int hand = rowOf(cells, "Hand raise");
        const XlsxCell exact = cells.value(QString("D%1").arg(hand));
        QCOMPARE(exact.number(), 1.0);
        QVERIFY(exact.style != byInterval.style);
    }

    // Over time: a row per observation and behaviour, the phases, and a native
    // line chart per behaviour drawn from cells on the Charts sheet.
    void overTimeWorkbook()
    {
        QList<trends::Observation> list;
        for (int day = 0; day < 3; ++day) {
            test::SummaryBuilder b(10, 10, true, 100);
            b.startAt(QDateTime(QDate(2026, 11, 2 + day), QTime(9, 0)));
            b.s.insert("phase", day == 0 ? "Baseline" : "Intervention");
            b.s.insert("goals", QVariantMap{{"Out of seat", 20}});
            // mid() keeps the first 4, 3 and 2 marks on the three days, so the shares of 10
            // intervals fall from 0.4 to 0.3 to 0.2.
            b.behavior("b1", "Out of seat", "partial").marks("b1", QList<int>{0, 2, 4, 6}.mid(0, 4 - day));
            b.marks("b1", {1}, "composite");
            list << trends::Observation{record::ObservationRecord::fromSummary(b.summary()),
                                        QString("day%1.corvanta").arg(day + 1)};
        }
        const trends::Overview overview = trends::build(list);
        // The three days hold the same behaviour and so share one card, which means one chart.
        QCOMPARE(overview.cards.size(), 1);
        const QString path = m_dir.filePath("over-time.xlsx");
        QCOMPARE(over_time_workbook::write(overview, path), QString());
        const test::XlsxReader book(path);
        QCOMPARE(book.sheetNames(), QStringList({"Observations", "Phases", "Charts"}));
        const auto rows = book.cells(0);
        QCOMPARE(rows.value("A1").value, QString("Date"));
        QCOMPARE(rows.value("A2").kind, XlsxCell::Number); // a date-time
        QCOMPARE(rows.value("C2").value, QString("Baseline"));
        QCOMPARE(rows.value("H2").number(), 0.4);
        QCOMPARE(rows.value("I2").number(), 0.1);
        QCOMPARE(rows.value("H4").number(), 0.2);
        const auto phases = book.cells(1);
        QCOMPARE(phases.value("A2").value, QString("Baseline"));
        QCOMPARE(phases.value("E2").kind, XlsxCell::Number);
        const QByteArray chart = book.part("xl/charts/chart1.xml");
        QVERIFY(chart.contains("<c:lineChart>"));
        // The headings are in row 2, so three observations fill rows 3 to 5. The first 400 bytes
        // of the chart are printed on failure.
        QVERIFY2(chart.contains("Charts!$B$3:$B$5"), chart.left(400).constData());
        QVERIFY(chart.contains("Charts!$D$3:$D$5")); // the goal
        const auto charts = book.cells(2);
        QCOMPARE(charts.value("D2").value, QString("Goal"));
        // The goal was given as 20 percent and is written as a fraction, on the same scale as the
        // shares it is drawn with.
        QCOMPARE(charts.value("D3").number(), 0.2);
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        // Excel allows at most 31 characters in a sheet name.
        QTest::newRow("40 characters") << QString(40, u'a') << QStringList() << QString(31, u'a');
        QTest::newRow("forbidden characters") << "a[b]:c*d?e/f\\g" << QStringList() << "a_b__c_d_e_f_g";
        QTest::newRow("apostrophes at the ends") << "'Week 1'" << QStringList() << "Week 1";
        QTest::newRow("empty") << "" << QStringList() << "Sheet";
        QTest::newRow("taken, letter case aside") << "Charts" << QStringList{"charts"} << "Charts (2)";
        // The suffix " (2)" takes 4 characters, so the name is cut to 27 to stay within 31.
        QTest::newRow("long and taken") << QString(40, u'b') << QStringList{QString(31, u'b')}
                                        << QString(27, u'b') + " (2)";
    }
    void sheetNames()
    {
        QFETCH(QString, wanted);
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QCOMPARE(xlsx::sheetName(wanted, taken), name);
    }

    // A folder that cannot be written: the reason, and no file.
    void unwritableFolder()
    {
        // The parent folder does not exist, and the writer is expected to report that instead of
        // creating it.
        const QString path = m_dir.filePath("missing-folder/results.xlsx");
        QVERIFY(!results_workbook::write(results::Results::compute(sampleObservation(false)), {}, path).isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

// The guiless main makes a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(WorkbooksTest)
#include "tst_workbooks.moc"
