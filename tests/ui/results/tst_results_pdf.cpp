/*
 * Renders sessions to PDF with ResultsScreenState and checks the finished bytes from outside, as
 * another program would see them. Sample summaries go into a state object, its bytes land in a
 * temporary file, and poppler's command-line tools report page size, text, fonts and images as
 * plain output that the tests search. The file helper reuses one name, so a test has to read a PDF
 * before it writes the next. The last test takes the longer way, through the fake save dialog and
 * the export action, and reads the saved file itself.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "platform/platform.h"
#include "ui/results/results_pdf.h"
#include "ui/results/results_screen.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {

// A session with `perMethod` behaviours on each of partial interval, frequency and duration.
QVariantMap session(int perMethod)
{
    SummaryBuilder b(10, 12, true, 240);
    b.s.insert("studentInitials", "Jordan A.");
    for (int i = 0; i < perMethod; ++i) {
        // Numbering from 1 keeps ids and names distinct within a method and gives the first
        // partial behaviour the id "p1", which the family summary test looks up to rename.
        const QString n = QString::number(i + 1);
        // The second mark moves with i and wraps: i = 1 marks 0 and 2, i = 5 marks 0 and 10, i = 6
        // is back at 0. However many behaviours are asked for, no index goes above 10.
        b.behavior("p" + n, "Out of Seat " + n, "partial").marks("p" + n, {0, 2 * (i % 6)});
        b.marks("p" + n, {1}, "composite");
        b.behavior("f" + n, "Calling Out " + n, "frequency").counts("f" + n, {5, 30.0 + i});
        b.behavior("d" + n, "Tantrum " + n, "duration").run("d" + n, 10, 40 + i);
    }
    return b.summary();
}

// Runs a poppler tool on the file; its standard output.
QString run(const QString &tool, const QStringList &args)
{
    // A tool that cannot start, takes longer than 30 seconds or exits with an error gives an empty
    // string, so a failure shows up in the caller as text that was not found.
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One value from pdfinfo's "Field:   value" lines: "Pages:   3" gives "3". A field that is not
// listed gives an empty string, which toInt() turns into 0.
QString info(const QString &pdf, const QString &field)
{
    // MultilineOption lets ^ and $ match at each line rather than at the ends of the whole output.
    // The field name goes into the pattern unescaped, so it has to be free of regular expression
    // characters.
    const QRegularExpression line("^" + field + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return line.match(run("pdfinfo", {pdf})).captured(1).trimmed();
}

// Pages count from 1; the default 0 stands for the whole document.
QString textOf(const QString &pdf, int page = 0)
{
    // Giving the same number as first and last page limits the output to that page. The final "-"
    // sends the text to standard output, and the UTF-8 encoding matches how run() decodes it.
    QStringList args;
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return run("pdftotext", args << "-enc"
                                 << "UTF-8" << pdf << "-");
}

// Each call overwrites the same results.pdf. The QFile closes when the function returns, so the
// bytes are on disk before a separate process opens the path.
QString write(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("results.pdf");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace

class ResultsPdfTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared before m_services, which is built from its database: members are constructed in
    // this order and destroyed in reverse.
    TempDb m_db;
    TestServices m_services{m_db.db};

private slots:
    // QtTest runs this once before the tests and skips them all if it fails. A missing tool is
    // then named here instead of appearing later as empty output.
    void initTestCase()
    {
        for (const char *tool : {"pdfinfo", "pdftotext", "pdfimages", "pdffonts"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     qPrintable(QString("%1 is missing: scripts/install-deps installs poppler-utils").arg(tool)));
    }

    void pageSizeFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("size");
        // Points are 1/72 inch: 8.5 x 11 inches gives 612 x 792. A4 is not a whole number of
        // points, so its expected size is the rounded one pdfinfo prints. en_US and en_GB share a
        // language and differ in paper, so the territory has to decide.
        QTest::newRow("en_US") << "en_US"
                               << "612 x 792 pts (letter)";
        QTest::newRow("de_DE") << "de_DE"
                               << "595 x 842 pts (A4)";
        QTest::newRow("en_GB") << "en_GB"
                               << "595 x 842 pts (A4)";
    }
    void pageSizeFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, size);
        ResultsScreenState s(session(2), m_services.services);
        const QString pdf = write(m_dir, s.buildPdf(pdfPageSizeFor(QLocale(locale))));
        QCOMPARE(info(pdf, "Page size"), size);
        QCOMPARE(info(pdf, "Title"), QString("Corvanta — Results"));
    }

    // Real text: the narrative line by line in order, every table cell, embedded fonts.
    void textIsSelectableAndComplete()
    {
        ResultsScreenState s(session(3), m_services.services);
        const QString pdf = write(m_dir, s.buildPdf(QPageSize(QPageSize::A4)));
        const QString text = textOf(pdf);
        QVERIFY(text.startsWith("Corvanta — Results"));
        // Starting at the heading keeps a word that also occurs in the summary above it from
        // counting as narrative. The title stands at 0, so a heading that is found lies beyond it.
        qsizetype at = text.indexOf("Narrative");
        QVERIFY(at > 0);
        for (const QString &line : s.narrative().split('\n', Qt::SkipEmptyParts)) {
            // pdftotext breaks long lines where the page wraps them: compare word by word.
            for (const QString &word : line.split(' ', Qt::SkipEmptyParts)) {
                // The search resumes after the last match, so a repeated word needs its own
                // occurrence and swapped words fail. Other text may lie between two matches, such
                // as a page footer.
                const qsizetype next = text.indexOf(word, at);
                QVERIFY2(next >= 0, qPrintable("not found in order: " + word + " of: " + line));
                at = next + word.size();
            }
        }
        // A header too wide for its cell wraps onto two lines.
        const QString flat = text.simplified();
        // Searched in the flattened text, where line breaks and runs of spaces have become single
        // spaces, so a title or cell is found even if the page wraps it.
        for (const ResultsTable &t : s.tables()->tables()) {
            QVERIFY2(flat.contains(t.title), qPrintable(t.title));
            for (const QString &column : t.columns)
                QVERIFY2(flat.contains(column), qPrintable(column));
            for (const QStringList &row : t.rows)
                for (const QString &cell : row)
                    QVERIFY2(flat.contains(cell), qPrintable(cell));
        }
        const QString fonts = run("pdffonts", {pdf});
        QVERIFY(fonts.contains("DejaVu"));
        // pdffonts prints two heading lines, which mid(2) drops. The pattern is anchored at the
        // end of the row: the embedded column must say yes, the subset and Unicode columns may say
        // either, then come the object number and generation, as in "yes yes no 12 0".
        for (const QString &line : fonts.split('\n', Qt::SkipEmptyParts).mid(2))
            QVERIFY2(line.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")),
                     qPrintable("a font is not embedded: " + line));
    }

    // The setting and observer in the summary, the notes and the teacher's
    // view after the narrative; none of them without.
    void observerPartsWhenGiven()
    {
        QVariantMap summary = session(1);
        // Read to the end before the second PDF replaces the file. Both texts come from the same
        // map, so the differences come from the keys inserted in between.
        const QString plain =
            textOf(write(m_dir, ResultsScreenState(summary, m_services.services).buildPdf(QPageSize(QPageSize::A4))))
                .simplified();
        for (const char *absent : {"Setting:", "Observer:", "Observer notes", "Teacher's view"})
            QVERIFY2(!plain.contains(QLatin1String(absent)), absent);
        summary.insert("setting", "Room 12");
        summary.insert("observer", "Dr. Lee");
        // The page shows the note's time as minutes and seconds, 370 = 6 x 60 + 10, so 06:10, and
        // counts intervals from 1, so index 36 becomes interval 37.
        summary.insert("notes",
                       QVariantList{QVariantMap{
                           {"sessionSeconds", 370}, {"intervalIndex", 36}, {"timestamp", ""}, {"text", "fire drill"}}});
        summary.insert("teacherView", "typical");
        const QString text =
            textOf(write(m_dir, ResultsScreenState(summary, m_services.services).buildPdf(QPageSize(QPageSize::A4))))
                .simplified();
        QVERIFY(text.contains("Setting: Room 12"));
        QVERIFY(text.contains("Observer: Dr. Lee"));
        const qsizetype narrative = text.indexOf("Narrative");
        const qsizetype notes = text.indexOf("Observer notes 06:10 (interval 37) fire drill");
        // indexOf gives -1 for missing text, so these comparisons check presence as well as order:
        // narrative, then notes, then the teacher's view.
        QVERIFY(narrative > 0 && notes > narrative);
        QVERIFY(text.indexOf("Teacher's view: typical.") > notes);
    }

    // Every character the user typed is in the text layer and drawn with an
    // embedded font: emoji, CJK, Cyrillic and combining accents.
    void everyScriptReachesTheText_data()
    {
        QTest::addColumn<QString>("label");
        // The rocket lies outside the 16-bit range and takes two QChars, so this row also covers
        // surrogate pairs.
        QTest::newRow("emoji") << QString::fromUtf8("Rocket 🚀 launch");
        QTest::newRow("CJK") << QString::fromUtf8("离开座位");
        QTest::newRow("Cyrillic") << QString::fromUtf8("Выход из-за парты");
        // Two letters are followed by separate accents, nine QChars in all. Form C joins each pair
        // and leaves seven, so the test normalizes both sides before it compares them.
        QTest::newRow("combining accents") << QString::fromUtf8("Cafe\u0301 n\u0303o");
    }
    void everyScriptReachesTheText()
    {
        QFETCH(QString, label);
        SummaryBuilder b(10, 4, false, 40);
        b.s.insert("studentInitials", QString::fromUtf8("Zoë 😀"));
        b.behavior("f", label, "frequency").counts("f", {5, 12});
        ResultsScreenState s(b.summary(), m_services.services);
        const QString pdf = write(m_dir, s.buildPdf(QPageSize(QPageSize::A4)));
        // The text layer holds a letter and its combining accent as the one
        // character they make (the same text to a search or a copy).
        const QString text = textOf(pdf).normalized(QString::NormalizationForm_C);
        QVERIFY2(text.contains(label.normalized(QString::NormalizationForm_C)), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("Zoë 😀")), qPrintable(text));
        const QString fonts = run("pdffonts", {pdf});
        // The same check as in textIsSelectableAndComplete, here covering any further font brought
        // in for characters the main one lacks.
        for (const QString &line : fonts.split('\n', Qt::SkipEmptyParts).mid(2))
            QVERIFY2(line.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")),
                     qPrintable("a font is not embedded: " + line));
    }

    // The family's summary: one page for a usual observation on either paper, its
    // words in the text layer in order, a long typed name wrapped rather than cut.
    void familySummaryOnOnePage_data()
    {
        QTest::addColumn<QString>("language");
        // The page size travels as a plain int, and the test casts it back to PageSizeId.
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("title");
        QTest::newRow("English, Letter") << "en" << int(QPageSize::Letter)
                                         << "Classroom observation: a summary for the family";
        QTest::newRow("Spanish, A4") << "es" << int(QPageSize::A4)
                                     << QString::fromUtf8("Observación en el salón de clases: resumen para la familia");
    }
    void familySummaryOnOnePage()
    {
        QFETCH(QString, language);
        QFETCH(int, pageSize);
        QFETCH(QString, title);
        QVariantMap summary = session(1); // three behaviours and the classmates
        const QString longName = QString::fromUtf8("Leaves the carpet area 🚶 and walks to the window, the door, the "
                                                   "sink or the teacher's desk without asking first, again and again");
        // toMap() returns a copy, so the changed names have to be stored back; editing the copy
        // alone would leave the summary as it was.
        summary["behaviorNames"] = [&] {
            QVariantMap names = summary["behaviorNames"].toMap();
            names["p1"] = longName;
            return names;
        }();
        summary.insert("reason", "Teacher reports frequent out-of-seat behavior during math.");
        ResultsScreenState s(summary, m_services.services);
        const QString pdf = write(m_dir, s.buildFamilyPdf(language, QPageSize(QPageSize::PageSizeId(pageSize))));
        QCOMPARE(info(pdf, "Pages"), QString("1"));
        QCOMPARE(info(pdf, "Title"), title);
        const QString text = textOf(pdf);
        QVERIFY(text.contains("Jordan A."));
        qsizetype at = 0;
        for (QString line : s.familySummaryText(language).split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("- "))
                line = line.mid(2); // a bullet on the page
            for (const QString &word : line.split(' ', Qt::SkipEmptyParts)) {
                // Words are looked up one at a time, so a line break inside the long name does no
                // harm, while a name cut short would lose its closing "again and again" and fail.
                const qsizetype next = text.indexOf(word, at);
                QVERIFY2(next >= 0, qPrintable("not found in order: " + word + " of: " + line));
                at = next + word.size();
            }
        }
    }

    // Sixty behaviours: several pages, the footer on each, the chart whole on one.
    void longSessionRunsOverPages()
    {
        ResultsScreenState s(session(20), m_services.services);
        const QString pdf = write(m_dir, s.buildPdf(QPageSize(QPageSize::Letter)));
        // If pdfinfo gives no page count this is 0, and the next check stops the test before the
        // loop could pass without looking at a page.
        const int pages = info(pdf, "Pages").toInt();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        for (int page = 1; page <= pages; ++page) {
            const QString text = textOf(pdf, page);
            // Each page is extracted alone, so a footer has to carry its own number and the true
            // total.
            QVERIFY2(text.contains(QString("Page %1 of %2").arg(page).arg(pages)), qPrintable(QString::number(page)));
            QVERIFY(text.contains("Jordan A."));
            QVERIFY(text.contains("December 16, 2026"));
        }
        // One picture, on one page (pdfimages lists a soft mask beside an image as its own line).
        QStringList images;
        // Columns are page, number, type, so value(2) is the type: "image" is kept and "smask" is
        // not. value() gives an empty string for a row that is too short.
        for (const QString &line : run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2))
            if (line.split(' ', Qt::SkipEmptyParts).value(2) == "image")
                images << line;
        QCOMPARE(images.size(), 1);
    }

    // "Export PDF…" goes through the save dialog and writes the file.
    void exportThroughTheSaveDialog()
    {
        FakeSaveDialog &dialog = m_services.saveDialog;
        // The fake dialog answers with this path, so it is set before the export asks for one.
        dialog.answer = m_dir.filePath("exported.pdf");
        ResultsScreenState s(session(1), m_services.services);
        QSignalSpy finished(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Pdf);
        // wait() counts a signal that arrives after it is called, so the export has to finish
        // later from the event loop, not inside exportAs().
        QVERIFY(finished.wait(10000));
        QCOMPARE(dialog.lastSuggested, QString("results.pdf"));
        QCOMPARE(dialog.lastGroups.first().label, QString("PDF"));
        QFile f(*dialog.answer);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF-"));
    }
};

// The Q_OBJECT class is defined in this source file, so the generated moc code is included below,
// where the class is already complete.
QTEST_MAIN(ResultsPdfTest)
#include "tst_results_pdf.moc"
