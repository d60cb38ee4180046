/*
 * Checks the optional details of an observation: setting, observer, reason, timed notes and the
 * teacher's view. They are followed from the summary map into the text, RTF and CSV reports, the
 * saved file, the journal, the agreement text and the trends. Most tests hold a session with the
 * details against the same session without them, because a summary that lacks them must give its
 * usual output. Values pass through ObservationRecord or the notes helpers, which clean and limit
 * them, so wrong types in a file do no more than leave a detail empty.
 */
#include "common/summary_builder.h"
#include "domain/agreement/agreement_text.h"
#include "domain/journal/journal.h"
#include "domain/observation/observation_file.h"
#include "domain/record/observer_notes.h"
#include "domain/results/event_csv.h"
#include "domain/results/reports.h"
#include "domain/session/recording_engine.h"
#include "domain/trends/trends.h"
#include "domain/trends/trends_text.h"

#include <QtTest>

using namespace fennick;
using namespace fennick::results;
using fennick::test::SummaryBuilder;

namespace {

// Seconds and interval are QVariants so that a row can also pass values no real note has, such as
// -4 or 1e300.
QVariantMap note(const QVariant &seconds, const QVariant &interval, const QString &stamp, const QString &text)
{
    return {{"sessionSeconds", seconds}, {"intervalIndex", interval}, {"timestamp", stamp}, {"text", text}};
}

// Has none of the optional details, so it serves as the plain side of each comparison. Its two
// events fall between the notes at 3 s and 370 s that reportsWithEachPart adds, which the row
// order there depends on.
SummaryBuilder session()
{
    SummaryBuilder b(10, 10, false, 100);
    b.behavior("f", "Talking Out", "frequency").counts("f", {5, 30});
    return b;
}

} // namespace

// Each slot builds its own summaries or engine, so none relies on another having run. The slots
// ending in _data supply the rows of the test with the same name.
class TestObserverNotes : public QObject {
    Q_OBJECT

private slots:
    void cleanLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed") << "  Room 12  " << 200 << "Room 12";
        // Each character is replaced by itself: carriage return and line feed give two spaces,
        // which are not merged into one.
        QTest::newRow("line breaks become spaces") << "fire\r\ndrill\there" << 200 << "fire  drill here";
        // Other control characters vanish without leaving a space, including 0x7f and 0x85, which
        // lie outside the lowest range.
        QTest::newRow("control characters go")
            << QString("a") + QChar(1) + "b" + QChar(0x7f) + "c" + QChar(0x85) << 200 << "abc";
        QTest::newRow("Unicode line separators") << QString("a") + QChar(0x2028) + "b" << 200 << "a b";
        QTest::newRow("at most the limit") << QString(250, 'x') << 200 << QString(200, 'x');
        // The limit counts UTF-16 units. The emoji takes two, so the text has 201, and a cut at
        // 200 would leave half a character; the result stops at 199.
        QTest::newRow("a pair is never split")
            << QString(199, 'x') + QString::fromUtf8("\xF0\x9F\x98\x80") << 200 << QString(199, 'x');
        QTest::newRow("only spaces") << " \n\t " << 200 << "";
    }
    void cleanLine()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(notes::cleanLine(text, limit), expected);
    }

    // Each part appears only when given, in its place; the narrative never changes.
    void reportsWithEachPart()
    {
        const SummaryBuilder plain = session();
        const Results base = Results::compute(plain.summary());
        const QString baseTxt = buildFullTxt(base);
        const QByteArray baseCsv = buildEventCsv(base.input);

        // The line breaks in setting and reason must come out as spaces, since each detail has a
        // single line in the report.
        QVariantMap s = plain.summary();
        s.insert("setting", "4th grade math,\nwhole-group");
        s.insert("observer", "Dr. Lee");
        s.insert("reason", "Teacher reports\nout-of-seat behavior");
        // Intervals are stored from 0 and shown from 1, so index 36 prints as interval 37, and 370
        // seconds print as 06:10.
        s.insert("notes", QVariantList{note(3, 0, plain.at(3), "sharpened pencil"),
                                       note(370, 36, plain.at(370), "=fire drill")});
        s.insert("teacherView", "worse");
        const Results r = Results::compute(s);
        QCOMPARE(r.narrative, base.narrative);
        // The expected report is the plain one with the new lines put in, so any change elsewhere
        // in the text fails the comparison as well.
        QString expected = baseTxt;
        expected.replace("Composite peer: Not included\n",
                         "Composite peer: Not included\nSetting: 4th grade math, whole-group\nObserver: Dr. Lee\n"
                         "Reason: Teacher reports out-of-seat behavior\n");
        expected += "\nObserver notes\n00:03 (interval 1) sharpened pencil\n06:10 (interval 37) =fire drill\n"
                    "\nTeacher's view: worse than usual.\n";
        QCOMPARE(buildFullTxt(r), expected);
        QVERIFY(buildRtf(buildFullTxt(r)).contains("Observer notes\\par 00:03 (interval 1) sharpened pencil"));

        // Only the teacher's view.
        s = plain.summary();
        s.insert("teacherView", "typical");
        QCOMPARE(buildFullTxt(Results::compute(s)), baseTxt + "\nTeacher's view: typical.\n");

        // The CSV: a Note column only with notes; each note a row in time order, guarded.
        QVERIFY(baseCsv.startsWith("\xEF\xBB\xBF"
                                   "Behavior,Actor,Method,Action,Subject,Interval,Session time,Timestamp\r\n"));
        // The rows end in \r\n, so splitting at \n leaves a \r that trimmed removes before the
        // ends are compared.
        const QList<QByteArray> rows = buildEventCsv(r.input).split('\n');
        // The literal is split after the byte-order mark because the B of Behavior is a
        // hexadecimal digit and would be read as part of \xBF.
        QCOMPARE(rows.at(0).trimmed(),
                 QByteArray("\xEF\xBB\xBF"
                            "Behavior,Actor,Method,Action,Subject,Interval,Session time,Timestamp,Note"));
        // A note has no behaviour, actor, method or subject, so those cells hold a dash, and its
        // text goes into the last column. Event rows keep that last cell empty, hence their
        // closing comma.
        QVERIFY(rows.at(1).startsWith("—,—,—,note,—,1,00:03,"));
        QVERIFY(rows.at(1).trimmed().endsWith(",sharpened pencil"));
        QVERIFY(rows.at(2).startsWith("Talking Out,"));
        QVERIFY(rows.at(2).trimmed().endsWith(","));
        QVERIFY(rows.at(3).startsWith("Talking Out,"));
        // The apostrophe keeps a spreadsheet from running the note as a formula. The text report
        // above shows the same note without it.
        QVERIFY(rows.at(4).trimmed().endsWith(",'=fire drill"));
    }

    // The new keys survive a file; a file without them opens as before.
    void fileRoundTrip()
    {
        RecordingEngine e;
        ObservationPlan p;
        p.studentInitials = "J.A.";
        p.behaviorIds = {"f"};
        p.numIntervals = 5;
        p.setting = "Room 12";
        p.observer = "Dr. Lee";
        p.reason = "Frequent out-of-seat behavior";
        e.setPlan(p);
        e.start(fromMillis(1'800'000'000'000));
        // One tick makes the session one second old, which is the second the note is expected to
        // carry below.
        e.tick();
        // The moment is taken before the press and the text is added after it, as when someone
        // types while the session goes on. The note keeps the time of the moment, not that of
        // addNote.
        const notes::Note moment = e.noteMoment(fromMillis(1'800'000'001'000));
        e.press("f", fromMillis(1'800'000'001'500));
        QVERIFY(e.addNote(moment, "out of seat"));
        QVariantMap summary = e.buildSessionSummary();
        // The engine is not given the teacher's view; it is put into the finished summary.
        summary.insert("teacherView", "better");
        // The saved time "t" is not a time at all, yet the file opens: reading does not depend on
        // that header value.
        const observation::ReadResult back = observation::fromJson(observation::toJson(summary, "t", "a"), "x");
        QVERIFY(back.ok());
        const record::ObservationRecord in = record::ObservationRecord::fromSummary(*back.summary);
        QCOMPARE(in.setting, QStringLiteral("Room 12"));
        QCOMPARE(in.observer, QStringLiteral("Dr. Lee"));
        QCOMPARE(in.notes.size(), 1);
        QCOMPARE(in.notes.first().sessionSeconds, 1);
        QCOMPARE(in.notes.first().text, QStringLiteral("out of seat"));
        QCOMPARE(in.teacherView, notes::TeacherView::Better);
        QCOMPARE(in.reason, QStringLiteral("Frequent out-of-seat behavior"));
        // A journal keeps it from its first line.
        const journal::Recovery fromJournal =
            journal::recover(journal::headerLine(e.buildSessionSummary(), "a") +
                             journal::clockLine(1, fromMillis(1'800'000'001'000), true));
        QVERIFY(fromJournal.ok());
        QCOMPARE(record::ObservationRecord::fromSummary(*fromJournal.summary).reason, in.reason);
        // Cut at 300 characters, as typed otherwise.
        QCOMPARE(notes::reasonOf({{"reason", QString(400, 'x')}}).size(), 300);

        // Unset details leave no key behind, not even an empty one, so the summary of a plain
        // session has the same keys as before.
        RecordingEngine plain;
        plain.setPlan(ObservationPlan{});
        plain.start(fromMillis(1'800'000'000'000));
        for (const QString &key : {"setting", "observer", "reason", "notes", "teacherView"})
            QVERIFY(!plain.buildSessionSummary().contains(key));
    }

    void hostileValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("view");
        const QVariantList many(1500, note(1, 0, "", "n"));
        // A number is not turned into text: 12 gives an empty setting, not "12". Text that is too
        // long is still used, cut to 200 characters.
        QTest::newRow("setting as a number") << "setting" << QVariant(12) << "" << 0 << 0;
        QTest::newRow("setting as a map") << "setting" << QVariant(QVariantMap{{"a", 1}}) << "" << 0 << 0;
        QTest::newRow("setting too long") << "setting" << QVariant(QString(5000, 'x')) << QString(200, 'x') << 0 << 0;
        QTest::newRow("notes as text") << "notes" << QVariant("a note") << "" << 0 << 0;
        // Only the last of the five entries stays. The others are no map, have a text that is not
        // text, or have a blank one. Bad times alone do not cost a note; it is kept without them.
        QTest::newRow("notes of the wrong kinds")
            << "notes"
            << QVariant(QVariantList{1, "x", QVariantMap{{"text", 5}}, QVariantMap{{"text", " "}},
                                     note(-4, 1e300, "", "kept, without a time")})
            << "" << 1 << 0;
        QTest::newRow("too many notes") << "notes" << QVariant(many) << "" << notes::kMaxNotes << 0;
        QTest::newRow("view unknown") << "teacherView" << QVariant("great") << "" << 0 << 0;
        // The view must be one of the known words. The number 1 is not taken as a position in the
        // enum, so it reads as 0, no view.
        QTest::newRow("view as a number") << "teacherView" << QVariant(1) << "" << 0 << 0;
    }
    void hostileValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, setting);
        QFETCH(int, notes);
        QFETCH(int, view);
        QVariantMap s = session().summary();
        s.insert(key, value);
        // Through a file, as an opened observation reads them.
        const observation::ReadResult back = observation::fromJson(observation::toJson(s, "t", "a"), "x");
        QVERIFY(back.ok());
        const record::ObservationRecord in = record::ObservationRecord::fromSummary(*back.summary);
        QCOMPARE(in.setting, setting);
        QCOMPARE(in.notes.size(), notes);
        QCOMPARE(int(in.teacherView), view);
        const Results r = Results::compute(*back.summary);
        QVERIFY(!buildFullTxt(r).isEmpty());
        QVERIFY(!buildEventCsv(r.input).isEmpty());
        // True only for the row of wrong kinds; a dash stands where the time and interval would
        // be.
        if (notes == 1) {
            QCOMPARE(in.notes.first().reportLine(), QStringLiteral("— kept, without a time"));
        }
    }

    // Agreement names the observers first and shows each one's observer and
    // setting; over time gains a Setting column; neither changes without them.
    void agreementAndOverTime()
    {
        SummaryBuilder a = session(), b = session();
        const agreement::Observation plainFirst{a.input(), "a.corvanta"}, plainSecond{b.input(), "b.corvanta"};
        const agreement::Report report = agreement::compare(plainFirst.input, plainSecond.input);
        const QString plainText = agreement::copyText(plainFirst, plainSecond, report);
        QVERIFY(plainText.startsWith("Observer Agreement\n"));

        // Changes the builder itself, so each later a.input() carries the names, while the inputs
        // taken earlier serve as the plain side.
        a.s.insert("observer", "Dr. Lee");
        a.s.insert("setting", "Room 12");
        const agreement::Observation first{a.input(), "a.corvanta"};
        // The report was compared before the observer was added and is used again. The names must
        // therefore come from the observations passed in, not from the report.
        const QString text = agreement::copyText(first, plainSecond, report);
        QVERIFY(text.startsWith("Observers: Dr. Lee (first) and not named (second)\nObserver Agreement\n"));
        QVERIFY(text.contains("Student: Jordan Avery\nObserver: Dr. Lee\nSetting: Room 12\nStart: "));
        QCOMPARE(agreement::csv(report), agreement::csv(agreement::compare(first.input, plainSecond.input)));

        const trends::Overview plain = trends::build({{a.input(), "a.corvanta"}, {b.input(), "b.corvanta"}});
        // A fresh session replaces a here, because a now has a setting, and one observation with a
        // setting is enough to bring in the column.
        const trends::Overview without = trends::build({{session().input(), "a.corvanta"}, {b.input(), "b.corvanta"}});
        QVERIFY(!without.cards.first().columns.contains("Setting"));
        QVERIFY(trends::csv(without).startsWith("\xEF\xBB\xBF"
                                                "Date,Session start,File,Behavior,"));
        QCOMPARE(plain.cards.first().columns.at(2), QStringLiteral("Setting"));
        QStringList settings;
        for (const QStringList &row : plain.cards.first().rows)
            settings << row.at(2);
        // The observation without a setting shows a dash, so its row keeps as many cells as the
        // others.
        QCOMPARE(settings, (QStringList{"Room 12", "—"}));
        const QList<QByteArray> lines = trends::csv(plain).split('\n');
        QVERIFY(lines.at(0).startsWith("\xEF\xBB\xBF"
                                       "Date,Session start,File,Setting,Behavior,"));
        QVERIFY(lines.at(1).contains(",a.corvanta,Room 12,Talking Out,"));
    }

    // Notes in a journal: in their order among the events, undone as they came.
    void journalNotesAndUndo()
    {
        ObservationPlan p;
        p.behaviorIds = {"f"};
        RecordingEngine e;
        e.setPlan(p);
        e.start(fromMillis(1'800'000'000'000));
        // The header comes first, taken before any note or press, so recovery has to rebuild those
        // from the lines that follow.
        QByteArray bytes = journal::headerLine(e.buildSessionSummary(), "Corvanta test");
        notes::Note n = e.noteMoment(fromMillis(1'800'000'000'500));
        n.text = "first";
        bytes += journal::noteLine(n);
        e.press("f", fromMillis(1'800'000'001'000));
        bytes += journal::eventLine(e.events().constLast());
        // The same moment is used again with another text, so the two notes differ only in their
        // words and their place in the journal.
        n.text = "second";
        bytes += journal::noteLine(n);
        // An undo takes back the latest entry still standing, whether note or event. After two of
        // them the first note is left, and the event count is 0.
        bytes += journal::undoLine(); // the second note
        bytes += journal::undoLine(); // the press
        journal::Recovery r = journal::recover(bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.eventCount, 0);
        QCOMPARE(notes::notesOf(*r.summary).size(), 1);
        QCOMPARE(notes::notesOf(*r.summary).first().text, QStringLiteral("first"));
        bytes += journal::undoLine(); // the first note
        r = journal::recover(bytes);
        QVERIFY(r.ok());
        // With the last note undone the key disappears altogether, as in a session that had no
        // notes.
        QVERIFY(!r.summary->contains("notes"));
        // A note line of the wrong kind is damage, as any other line.
        r = journal::recover(bytes + "{\"note\": {\"text\": 5}}\n");
        QVERIFY(!r.ok());
        QVERIFY(r.reason.contains("damaged"));
    }
};

// Needs no display, as the tests only work with maps, text and bytes.
QTEST_GUILESS_MAIN(TestObserverNotes)
#include "tst_observer_notes.moc"
