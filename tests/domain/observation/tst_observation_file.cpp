/*
 * Exercises the saving and reading of observation files from end to end, from a simulated session
 * through JSON and back to computed results. The recorded() helper drives the real engine to make
 * a summary, toJson() turns it into bytes, and readFile(), fromJson() or openFiles() brings it
 * back for comparison with what went in. The refusal tests instead build small files by hand with
 * fileWith() and check the exact message. The tests share no state apart from the fixed constants
 * and helpers at the top, so they can run alone or in any order.
 */
#include "domain/observation/observation_file.h"
#include "domain/results/chart_data.h"
#include "domain/results/event_csv.h"
#include "domain/results/reports.h"
#include "domain/session/recording_engine.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace fennick;
using namespace fennick::results;

namespace {

// The save time and application text are passed into toJson() instead of being read from the
// clock, so two saves of the same summary can be compared byte for byte.
const QString kSavedAt = QStringLiteral("2026-12-16T10:15:00.000");
const QString kApp = QStringLiteral("Corvanta 1.0.0");

// The settings that vary between test rows. The defaults describe a complete session, so
// recorded({}) is the ordinary case and a row changes just the fields it is about.
struct Recording {
    QString label1 = QStringLiteral("Out of Seat");
    QString label2 = QStringLiteral("Calling Out");
    // An empty optional gives the plan a null name, which must survive the round trip as null.
    // recorded() uses an empty string for the initials in that case.
    std::optional<QString> studentName = QStringLiteral("Jordan A.");
    bool composite = true;
    // When false the engine still ticks for the full time but no button is pressed, which gives a
    // session with a duration and no presses.
    bool presses = true;
    Micros start = 1765879080000000; // 2025-12-16 around 10:58 UTC
};

// A session recorded by the real engine: interval, momentary, frequency and
// duration behaviours, a teacher/peer behaviour, and a run still timing at the end.
QVariantMap recorded(const Recording &r)
{
    ObservationPlan plan;
    plan.studentId = QStringLiteral("single_student");
    plan.studentName = r.studentName;
    plan.studentInitials = r.studentName.value_or(QString());
    // "t" has no entry in the mode map below because it is recorded as a teacher_peer behaviour.
    // The other four ids each take a different student mode.
    plan.behaviorIds = {"p", "m", "f", "d", "t"};
    plan.numIntervals = 4;
    plan.intervalSeconds = 10;
    plan.useCompositePeer = r.composite;
    plan.studentModeByBehaviorId = {{"p", "partial"}, {"m", "momentary"}, {"f", "frequency"}, {"d", "duration"}};
    // The definitions hold quotes, an empty text and a line break, and two ids have none, so
    // escaping and missing entries are covered by an ordinary recording.
    plan.behaviorDefinitions = {{"p", "Leaves \"the\" seat"}, {"m", ""}, {"f", "Speaks out\nof turn"}};
    // Four intervals of 10 seconds plan for 40 seconds, while the loop below ticks 30 times, so
    // end() closes the session before its planned length.
    plan.targetIntervals = 4;
    RecordingEngine e;
    e.setPlan(plan);
    e.setNames({{"p", r.label1}, {"m", "On Task"}, {"f", r.label2}, {"d", "Tantrum"}, {"t", "Teacher praise"}},
               {{"p", "student"}, {"m", "student"}, {"f", "student"}, {"d", "student"}, {"t", "teacher_peer"}});
    e.start(r.start);
    Micros now = r.start;
    // Every pass is one second: the engine ticks first, then now moves on, so at pass s the
    // presses carry times around start plus s seconds.
    for (int s = 1; s <= 30; ++s) {
        e.tick();
        now += 1000000;
        if (!r.presses)
            continue;
        // Ten presses, at seconds 3, 6 and so on to 30. The extra 1234 microseconds give times
        // that are not whole milliseconds. At second 9 this press is made before the momentary one
        // but carries the later time, so calls do not arrive strictly in time order.
        if (s % 3 == 0)
            e.press("f", now + 1234);
        // Seconds 2 and 14 fall into the first and the second 10-second interval.
        if (s == 2 || s == 14)
            e.press("p", now);
        // Seconds 9 and 19 lie one second before the interval boundaries at 10 and 20.
        if (s == 9 || s == 19)
            e.press("m", now);
        // An odd number of presses: the first starts a run at 4.5 s, the second stops it at 11.5
        // s, and the third starts one at 17.5 s that is still open when end() is called.
        if (s == 4 || s == 11 || s == 17)
            e.press("d", now + 500000);
        if (s % 7 == 0)
            e.press("t", now);
    }
    e.end();
    return e.buildSessionSummary();
}

// Returns the path of the new file, or a null string if it cannot be opened or fully written. The
// file is closed when f goes out of scope on return, so buffered bytes are on disk before the
// caller reads them.
QString writeTemp(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Pastes raw JSON fragments into the envelope without checking or quoting them, which lets callers
// build broken files. A text value must therefore bring its own quotes: version "1" is a number,
// while "\"1\"" is a string.
QByteArray fileWith(const QByteArray &summaryJson, const QByteArray &version = "1",
                    const QByteArray &format = "\"corvanta-observation\"")
{
    return "{\"format\": " + format + ", \"version\": " + version + ", \"summary\": " + summaryJson + "}";
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without the suffix, which then runs once for each row, so the two names
// must be changed together.
class ObservationFileTest : public QObject {
    Q_OBJECT
private slots:
    // Saving and opening gives back results, narrative and every export byte for byte.
    void roundTripKeepsEveryExport_data()
    {
        QTest::addColumn<QVariantMap>("summary");
        QTest::newRow("recorded with composite peer") << recorded({});
        Recording target;
        target.composite = false;
        QTest::newRow("recorded, target only") << recorded(target);
        Recording none;
        none.presses = false;
        QTest::newRow("no events") << recorded(none);
        Recording nameless;
        nameless.studentName = std::nullopt;
        QTest::newRow("null student name") << recorded(nameless);
        Recording odd;
        // Quotes, a backslash and a character outside the basic plane need escaping or surrogate
        // pairs in JSON and careful handling in the RTF and CSV exports.
        odd.label1 = QStringLiteral("Out 😀 of \"Seat\" \\ 'x'");
        // The tab and the leading-equals formula text matter for the exports, where such
        // characters can have a meaning of their own.
        odd.label2 = QStringLiteral("يصرخ بصوت عال\t=SUM(A1)");
        odd.studentName = QStringLiteral("Zoë \"Z\" <o'Neil>");
        QTest::newRow("emoji, right-to-left and quotes") << recorded(odd);
        Recording late;
        // Seconds times 1,000,000 give about 3.25e16 microseconds, beyond 2^53, the limit up to
        // which a double holds every whole number exactly.
        late.start = Micros(32503680000) * 1000000 + 123456; // the year 3000, with microseconds
        QVariantMap far = recorded(late);
        // The largest signed 64-bit value, held as text: it must come back as text with every
        // digit.
        far.insert("sessionId", QStringLiteral("9223372036854775807"));
        // 5,000,000,000 is more than 2^32, so reading it through a 32-bit integer would change it
        // and the final byte comparison would fail.
        far.insert("cadenceStopAfterN", qint64(5000000000));
        QTest::newRow("64-bit timestamps") << far;
    }
    void roundTripKeepsEveryExport()
    {
        QFETCH(QVariantMap, summary);
        const QByteArray bytes = observation::toJson(summary, kSavedAt, kApp);
        QTemporaryDir dir;
        const QString path = writeTemp(dir, "a.corvanta", bytes);
        const observation::ReadResult read = observation::readFile(path);
        // Must come before *read.summary is used: QVERIFY2 leaves the test on failure, so the
        // optional is not dereferenced when nothing was read.
        QVERIFY2(read.ok(), qPrintable(read.error));

        // Both sides go through the same computation, so a difference below comes from the file
        // and not from the results code.
        const Results before = Results::compute(summary);
        const Results after = Results::compute(*read.summary);
        QCOMPARE(after.input.events.size(), before.input.events.size());
        QCOMPARE(after.narrative, before.narrative);
        QCOMPARE(buildFullTxt(after), buildFullTxt(before));
        QCOMPARE(buildRtf(buildFullTxt(after)), buildRtf(buildFullTxt(before)));
        QCOMPARE(buildEventCsv(after.input), buildEventCsv(before.input));
        QCOMPARE(ChartData::fromResults(after).description(), ChartData::fromResults(before).description());
        // Saving what was opened writes the same file again.
        QCOMPARE(observation::toJson(*read.summary, kSavedAt, kApp), bytes);
    }

    void fileLayout()
    {
        const QVariantMap summary = recorded({});
        const QByteArray bytes = observation::toJson(summary, kSavedAt, kApp);
        // The start is compared as text because parsing would hide the spacing, the line breaks
        // and the order of the header keys.
        QVERIFY(bytes.startsWith("{\n  \"format\": \"corvanta-observation\",\n  \"version\": 1,\n"
                                 "  \"savedAt\": \"2026-12-16T10:15:00.000\",\n"
                                 "  \"application\": \"Corvanta 1.0.0\",\n  \"summary\": {\n"));
        // The summary's keys in their order.
        const QJsonObject root = QJsonDocument::fromJson(bytes).object();
        // The count goes with the loop below: the loop finds the listed keys, and the count shows
        // that no others were written.
        QCOMPARE(root.value("summary").toObject().size(), 18);
        qsizetype at = 0;
        // The search resumes at the previous hit, so a key that is missing (-1) or out of order
        // fails next > at. The local map called summary does not hide the namespace here, because
        // a name before :: is looked up only among namespaces, types and templates.
        for (const QString &key : summary::kKeys) {
            const qsizetype next = bytes.indexOf("    \"" + key.toUtf8() + "\": ", at);
            QVERIFY2(next > at, qPrintable(key));
            at = next;
        }
        QVERIFY(bytes.contains("\"studentName\": \"Jordan A.\""));
        // A recording without a session id still writes the key, with null as its value.
        QVERIFY(bytes.contains("\"sessionId\": null"));
        // One second for each of the 30 ticks in recorded(), not the 40 seconds planned.
        QVERIFY(bytes.contains("\"elapsedSeconds\": 30,"));
        QVERIFY(bytes.contains("\"useCompositePeer\": true,"));
    }

    void suggestedName_data()
    {
        QTest::addColumn<QVariant>("initials");
        QTest::addColumn<QVariant>("startedAt");
        QTest::addColumn<QString>("name");
        // The name is built from the initials, the day, and the hour and minute without a colon;
        // 09:58:41.120 becomes 0958, the seconds being dropped and not rounded.
        QTest::newRow("initials and start")
            << QVariant("Jordan A.") << QVariant("2026-12-16T09:58:41.120") << "Jordan A. 2026-12-16 0958.corvanta";
        // Initials of spaces alone count as none. If either part is unusable the whole name falls
        // back to the fixed one, and no half-filled name is made.
        QTest::newRow("no initials") << QVariant("  ") << QVariant("2026-12-16T09:58:41.120") << "observation.corvanta";
        QTest::newRow("null initials") << QVariant() << QVariant("2026-12-16T09:58:41.120") << "observation.corvanta";
        QTest::newRow("no start") << QVariant("J.A.") << QVariant() << "observation.corvanta";
        QTest::newRow("unreadable start") << QVariant("J.A.") << QVariant("soon") << "observation.corvanta";
        // Nine forbidden characters each become one hyphen, so neighbouring letters stay apart.
        QTest::newRow("characters Windows forbids")
            << QVariant("a\\b/c:d*e?f\"g<h>i|j") << QVariant("2026-01-02T03:04:00.000")
            << "a-b-c-d-e-f-g-h-i-j 2026-01-02 0304.corvanta";
        QTest::newRow("control characters")
            << QVariant("A\tB\x01") << QVariant("2026-01-02T13:04:00.000") << "A-B- 2026-01-02 1304.corvanta";
    }
    void suggestedName()
    {
        QFETCH(QVariant, initials);
        QFETCH(QVariant, startedAt);
        QFETCH(QString, name);
        QCOMPARE(observation::suggestedFileName({{"studentInitials", initials}, {"startedAt", startedAt}}), name);
    }

    // Bytes that are no observation: one message each, nothing opens.
    void badContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Which of the two messages applies depends on how far the format can be recognised:
        // content that never shows the expected format is not an observation, while a file that
        // shows it and then breaks off or fails to parse is damaged.
        const QString notOne = "x.corvanta is not a Corvanta observation.";
        const QString damaged = "x.corvanta is damaged or incomplete and cannot be opened.";
        QTest::newRow("empty") << QByteArray() << notOne;
        QTest::newRow("plain text") << QByteArray("hello") << notOne;
        QTest::newRow("JSON array") << QByteArray("[1, 2]") << notOne;
        QTest::newRow("JSON string") << QByteArray("\"corvanta-observation\"") << notOne;
        QTest::newRow("not UTF-8") << fileWith("{\"studentName\": \"\xff\xfe\"}") << damaged;
        // The same bad bytes as in the row above, but with no format key, so the other message is
        // due.
        QTest::newRow("not UTF-8, no format") << QByteArray("{\"studentName\": \"\xff\xfe\"}") << notOne;
        // The first 60 bytes end right after "summary": and its space, so the input stops before
        // the summary value begins.
        QTest::newRow("cut short") << fileWith("{\"studentName\": \"Jordan").left(60) << damaged;
        // The format alone, with no version and no closing brace, is enough for the file to count
        // as a damaged observation.
        QTest::newRow("cut after the format") << QByteArray("{\n  \"format\": \"corvanta-observation\"") << damaged;
        QTest::newRow("a broken byte") << fileWith("{\"elapsedSeconds\": 1\x01}") << damaged;
        // The literal is split after \xBF because a hex escape takes in all hex digits that
        // follow, and the c of the format name is one. The mark is part of the value, so the
        // format no longer matches.
        QTest::newRow("a mark before the format value") << fileWith("{}", "1",
                                                                    "\"\xEF\xBB\xBF"
                                                                    "corvanta-observation\"")
                                                        << notOne;
        // The explicit length keeps the embedded zero bytes; without it the array would end at the
        // first one. The seven bytes are the six written here and the literal's own terminator.
        QTest::newRow("UTF-16") << QByteArray("{\0\"\0f\0", 7) << notOne;
        QTest::newRow("format missing") << QByteArray("{\"version\": 1, \"summary\": {}}") << notOne;
        QTest::newRow("another format") << fileWith("{}", "1", "\"corvanta-notes\"") << notOne;
        QTest::newRow("format not text") << fileWith("{}", "1", "7") << notOne;
        QTest::newRow("summary missing") << QByteArray("{\"format\": \"corvanta-observation\", \"version\": 1}")
                                         << notOne;
        QTest::newRow("summary a list") << fileWith("[]") << notOne;
        QTest::newRow("summary null") << fileWith("null") << notOne;
        QTest::newRow("version missing") << QByteArray("{\"format\": \"corvanta-observation\", \"summary\": {}}")
                                         << notOne;
        QTest::newRow("version as text") << fileWith("{}", "\"1\"") << notOne;
        QTest::newRow("version zero") << fileWith("{}", "0") << notOne;
        QTest::newRow("version fraction") << fileWith("{}", "1.5") << notOne;
        QTest::newRow("newer version") << fileWith("{}", "2") << "x.corvanta was saved by a newer version of Corvanta.";
        // The version is judged before the shape of the summary: a list would be refused as no
        // observation in version 1, but a later version may store something else. The number also
        // fits no integer type.
        QTest::newRow("much newer, other summary")
            << fileWith("[\"anything\"]", "1e300") << "x.corvanta was saved by a newer version of Corvanta.";
        // A list as summary would normally give the other message; here the nesting limit stops
        // the parser first, so the file counts as damaged.
        QTest::newRow("deep nesting") << fileWith(QByteArray(5000, '[') + QByteArray(5000, ']')) << damaged;
        QTest::newRow("trailing garbage") << fileWith("{}") + "}" << damaged;
        QTest::newRow("a second document") << fileWith("{}") + fileWith("{}") << damaged;
        QTest::newRow("a comma too many") << fileWith("{\"elapsedSeconds\": 1,}") << damaged;
        QTest::newRow("a key without quotes") << fileWith("{elapsedSeconds: 1}") << damaged;
        QTest::newRow("a word misspelt") << fileWith("{\"useCompositePeer\": ture}") << damaged;
    }

    // Nesting is allowed 200 levels deep, the file's own two levels included.
    void depthLimit_data()
    {
        QTest::addColumn<int>("lists");
        QTest::addColumn<bool>("opens");
        // 198 lists plus the root object and the summary object make 200 levels, which opens; 199
        // lists make 201, which is refused.
        QTest::newRow("at the limit") << 198 << true;
        QTest::newRow("one level more") << 199 << false;
    }
    void depthLimit()
    {
        QFETCH(int, lists);
        QFETCH(bool, opens);
        const QByteArray nested = QByteArray(lists, '[') + QByteArray(lists, ']');
        // The key "x" is not one of the summary's own, so the row also shows that the limit
        // applies inside values under unknown keys.
        const observation::ReadResult r = observation::fromJson(fileWith("{\"x\": " + nested + "}"), "x.corvanta");
        QCOMPARE(r.ok(), opens);
    }
    void badContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const observation::ReadResult r = observation::fromJson(bytes, "x.corvanta");
        QVERIFY(!r.ok());
        QCOMPARE(r.error, message);
    }

    // Files that cannot be read, each refused with its reason and never read whole.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing"
                                 << "The observation could not be opened: gone.corvanta: the file does not exist.";
        QTest::newRow("folder") << "folder"
                                << "The observation could not be opened: dir.corvanta: it is a folder.";
        // The messages carry the file name without its folder, hence "null" for the device.
        QTest::newRow("device") << "device"
                                << "The observation could not be opened: null: it is not a regular file.";
        QTest::newRow("too large")
            << "large"
            << "The observation could not be opened: big.corvanta: the file is too large (65.0 MiB; at most 64 MiB can "
               "be opened).";
        QTest::newRow("no permission") << "private"
                                       << "The observation could not be opened: private.corvanta: Permission denied.";
        QTest::newRow("a link to itself") << "loop"
                                          << "The observation could not be opened: loop.corvanta: it cannot be read.";
        QTest::newRow("a link to nothing")
            << "dangling"
            << "The observation could not be opened: dangling.corvanta: the file does not exist.";
    }
    void unreadableFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path;
        if (kind == "missing") {
            path = dir.filePath("gone.corvanta");
        } else if (kind == "folder") {
            path = dir.filePath("dir.corvanta");
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "device") {
            if (!QFileInfo::exists("/dev/null"))
                QSKIP("no /dev/null here");
            path = "/dev/null";
        } else if (kind == "large") {
            path = dir.filePath("big.corvanta");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 65 MiB is 68,157,440 bytes, just above the limit of 67,108,864, and gives the 65.0
            // in the message.
            QVERIFY(f.resize(qint64(65) * 1024 * 1024)); // sparse: costs no disk
        } else if (kind == "loop" || kind == "dangling") {
            path = dir.filePath(kind + ".corvanta");
            // The loop case links the path to itself, so following it never reaches a file. The
            // dangling case points to a name that is not created, and its message names the link
            // and not the target.
            if (!QFile::link(kind == "loop" ? path : dir.filePath("nothing"), path))
                QSKIP("no symbolic links here");
        } else if (kind == "private") {
            path = writeTemp(dir, "private.corvanta", fileWith("{}"));
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
            QFile probe(path);
            // Removing the permissions does not stop a privileged user from reading, so the probe
            // checks that the file is really closed to this user before the refusal is expected.
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads every file (root)");
        }
        const observation::ReadResult r = observation::readFile(path);
        QVERIFY(!r.ok());
        QCOMPARE(r.error, message);
    }

    // Files opened together come back in the order asked, each as it opens
    // alone, a file that cannot be opened in its place.
    void openFilesKeepsOrder_data()
    {
        QTest::addColumn<QString>("kinds"); // g: an observation, m: missing, b: not JSON
        QTest::newRow("none") << "";
        QTest::newRow("one") << "g";
        QTest::newRow("a pair") << "gg";
        QTest::newRow("a pair, the second missing") << "gm";
        QTest::newRow("a pair, the first damaged") << "bg";
        QTest::newRow("many, mixed") << "ggmgbgggmgg";
    }
    void openFilesKeepsOrder()
    {
        QFETCH(QString, kinds);
        QTemporaryDir dir;
        QStringList paths;
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const QString name = QStringLiteral("f%1.corvanta").arg(i);
            // The path is listed but no file is created, so the index in paths still matches the
            // letter in kinds.
            if (kinds[i] == u'm') {
                paths << dir.filePath(name);
                continue;
            }
            Recording r;
            r.label1 = QStringLiteral("Behaviour %1").arg(i); // tells the files apart
            // With "{" as the summary, the envelope's last brace closes the summary and leaves the
            // root object open, so the JSON is incomplete.
            paths << writeTemp(dir, name,
                               kinds[i] == u'g' ? observation::toJson(recorded(r), kSavedAt, kApp) : fileWith("{"));
        }
        const QList<observation::OpenResult> opened = observation::openFiles(paths);
        QCOMPARE(opened.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const observation::OpenResult alone = observation::openFile(paths[i]);
            // Only the letter g may give an input; a missing or damaged file must leave its place
            // empty without shifting the results after it.
            QCOMPARE(opened[i].input.has_value(), kinds[i] == u'g');
            QCOMPARE(opened[i].error, alone.error);
            QCOMPARE(opened[i].reason, alone.reason);
            if (opened[i].input) {
                // The label was made from the index, so a result that landed in another file's
                // place would show the wrong number.
                QCOMPARE(opened[i].input->displayName("p"), QStringLiteral("Behaviour %1").arg(i));
                QCOMPARE(opened[i].input->events.size(), alone.input->events.size());
            }
        }
    }

    // Escapes in texts and keys read as the characters they stand for; a broken
    // one makes the file damaged.
    void escapes_data()
    {
        QTest::addColumn<QByteArray>("spelled");
        QTest::addColumn<QString>("text"); // null: refused
        QTest::newRow("plain") << QByteArray("Jordan") << QString("Jordan");
        // Raw string literals pass the backslashes on to the JSON reader instead of letting the
        // C++ compiler interpret them.
        QTest::newRow("every short escape") << QByteArray(R"(\"\\\/\b\f\n\r\t)") << QString("\"\\/\b\f\n\r\t");
        QTest::newRow("a letter") << QByteArray(R"(Zo\u00EB)") << QString::fromUtf8("Zoë");
        // The two halves combine to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, a single character.
        QTest::newRow("a surrogate pair") << QByteArray(R"(\ud83d\ude00!)") << QString::fromUtf8("😀!");
        // The expected text is joined from parts because a zero inside a plain C string would end
        // it early.
        QTest::newRow("NUL") << QByteArray(R"(a\u0000b)") << QString("a") + QChar(0) + "b";
        QTest::newRow("a lone high surrogate") << QByteArray(R"(\ud800)") << QString();
        QTest::newRow("a lone low surrogate") << QByteArray(R"(x\udc00)") << QString();
        QTest::newRow("an unknown escape") << QByteArray(R"(\x41)") << QString();
        QTest::newRow("a short \\u") << QByteArray(R"(\u12)") << QString();
        // JSON allows control characters in a text only as escapes.
        QTest::newRow("a raw tab") << QByteArray("a\tb") << QString();
    }
    void escapes()
    {
        QFETCH(QByteArray, spelled);
        QFETCH(QString, text);
        const observation::ReadResult r =
            observation::fromJson(fileWith("{\"stud\\u0065ntName\": \"" + spelled + "\"}"), "x.corvanta");
        // isNull() and not isEmpty(), so that an empty text could still be a valid expected value.
        if (text.isNull()) {
            QCOMPARE(r.error, "x.corvanta is damaged or incomplete and cannot be opened.");
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.summary->value("studentName").toString(), text);
        // Written and read again, the text is the same.
        const observation::ReadResult again = observation::fromJson(observation::toJson(*r.summary, "t", "a"), "x");
        // Only the name is compared, so the save time and application passed to toJson() can be
        // arbitrary texts.
        QCOMPARE(again.summary->value("studentName").toString(), text);
    }

    // A byte-order mark may open the file; inside a text it is a character and stays.
    void byteOrderMarks()
    {
        const QByteArray bom = "\xEF\xBB\xBF";
        const observation::ReadResult atStart = observation::fromJson(bom + fileWith("{\"studentName\": \"A\"}"), "x");
        QVERIFY2(atStart.ok(), qPrintable(atStart.error));
        // The marks stand where a decoder that skips a leading mark would lose them: at the start
        // of a text, doubled, and directly after an escape, where a new stretch of plain
        // characters begins.
        const QByteArray inside =
            fileWith("{\"behaviorNames\": {\"b\": \"" + bom + "Out of seat\"}, \"studentName\": \"" + bom + bom +
                     "Zo\xC3\xAB\\n" + bom + "x\"}");
        const observation::ReadResult r = observation::fromJson(inside, "x");
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.summary->value("behaviorNames").toMap().value("b").toString(),
                 QString(QChar(0xFEFF)) + "Out of seat");
        QCOMPARE(r.summary->value("studentName").toString(),
                 QString(QChar(0xFEFF)) + QChar(0xFEFF) + QString::fromUtf8("Zoë\n") + QChar(0xFEFF) + "x");
        // And it is written back as it was read.
        const observation::ReadResult again = observation::fromJson(observation::toJson(*r.summary, "t", "a"), "x");
        QCOMPARE(again.summary->value("studentName"), r.summary->value("studentName"));
    }

    // Wrong types inside the summary read as missing, the way the results read them.
    void wrongTypesInsideTheSummaryOpen()
    {
        // Each entry has a type or a value its key cannot use. The file itself is valid JSON with
        // a summary object, so opening must succeed.
        const QByteArray bytes = fileWith(
            "{\"behaviorEvents\": \"x\", \"elapsedSeconds\": \"abc\", \"numIntervals\": -4, \"intervalSeconds\": 1e300,"
            " \"useCompositePeer\": \"yes\", \"behaviorNames\": [1], \"startedAt\": 12, \"studentInitials\": {}}");
        const observation::ReadResult r = observation::fromJson(bytes, "x.corvanta");
        QVERIFY2(r.ok(), qPrintable(r.error));
        const Results res = Results::compute(*r.summary);
        QVERIFY(!res.narrative.isEmpty());
        // The unusable length of 1e300 comes out as 10 seconds, and the negative interval count
        // below as 0.
        QCOMPARE(res.input.intervalSeconds, 10);
        QCOMPARE(res.input.numIntervals, 0);
        QVERIFY(res.input.events.isEmpty());
    }

    // The interval index as it may be spelled: read as the results read the
    // same event from a map, or refused where it is not JSON.
    void intervalIndexSpellings_data()
    {
        QTest::addColumn<QByteArray>("spelled");
        QTest::addColumn<bool>("json");
        // Valid JSON values around the edges: both sides of the 32-bit limit at 2147483647, a
        // number beyond 64 bits, fractions, an exponent, and values that are not numbers at all.
        for (const char *s : {"0", "7", "359", "123456789", "2147483647", "2147483648", "12345678901", "-1", "3.0",
                              "3.5", "1e2", "0.0", "null", "\"4\"", "true", "9999999999999999999999"})
            QTest::newRow(s) << QByteArray(s) << true;
        // JSON forbids a leading zero, a point without digits after it, a lone minus and a leading
        // plus, so these must refuse the whole file.
        for (const char *s : {"01", "007", "1.", "-", "+1"})
            QTest::newRow(s) << QByteArray(s) << false;
    }
    void intervalIndexSpellings()
    {
        QFETCH(QByteArray, spelled);
        QFETCH(bool, json);
        const QByteArray summary = "{\"behaviorEvents\": [{\"behaviorId\": \"f\", \"mode\": \"frequency\", "
                                   "\"intervalIndex\": " +
                                   spelled + ", \"timestamp\": \"2026-12-16T10:00:00.000\"}]}";
        const observation::ReadResult r = observation::fromJson(fileWith(summary), "x.corvanta");
        QCOMPARE(r.ok(), json);
        if (!json)
            return;
        // Qt's own JSON parser supplies the reference, so the expected index is not written down
        // per row: both maps pass through the same ResultsInput code and must agree.
        const QVariantMap reference = QJsonDocument::fromJson(summary).object().toVariantMap();
        const QList<EventFields> read = ResultsInput::fromSummary(*r.summary).events;
        const QList<EventFields> expected = ResultsInput::fromSummary(reference).events;
        QCOMPARE(read.size(), 1);
        QCOMPARE(expected.size(), 1);
        QCOMPARE(read[0].intervalIndex, expected[0].intervalIndex);
        QCOMPARE(read[0].method, Method::Frequency);
    }

    // Written to a device in pieces, the file is the same; a device that
    // refuses a write is reported.
    void writtenInPieces()
    {
        QVariantMap summary = recorded({});
        QVariantList events = summary.value("behaviorEvents").toList();
        QVERIFY(!events.isEmpty());
        // One event without a usual key and with two extra ones, inserted in reverse order to show
        // that the output follows the map's sorted keys.
        QVariantMap odd = events.first().toMap();
        odd.remove("behaviorLabel");
        odd.insert("zNote", QStringLiteral("late"));
        odd.insert("aNote", 3);
        events.append(odd);
        // A separate copy, so the loop adds the same block each time and the list grows evenly
        // instead of doubling.
        const QVariantList one = events;
        for (int i = 0; i < 4000; ++i) // a few pieces
            events += one;
        summary.insert("behaviorEvents", events);
        const QByteArray whole = observation::toJson(summary, kSavedAt, kApp);
        QVERIFY(whole.size() > 3 * 1024 * 1024);
        // Event keys first in their order, then the others in the map's order.
        const qsizetype at = whole.indexOf("\"aNote\"");
        // An event takes one line, so the text between the line breaks around the first "aNote" is
        // the whole event.
        const QByteArray line = whole.mid(whole.lastIndexOf('\n', at) + 1).split('\n').first().trimmed();
        QVERIFY2(line.startsWith("{\"behaviorId\": "), line.constData());
        // The trailing comma is expected because this is the first copy of the event and more
        // events follow it.
        QVERIFY2(line.endsWith(", \"aNote\": 3, \"zNote\": \"late\"},"), line.constData());
        QVERIFY(!line.contains("behaviorLabel"));
        const QList<qsizetype> order{line.indexOf("\"mode\""),      line.indexOf("\"action\""),
                                     line.indexOf("\"subject\""),   line.indexOf("\"intervalIndex\""),
                                     line.indexOf("\"timestamp\""), line.indexOf("\"aNote\"")};
        // indexOf() gives -1 for a missing key. In a sorted list a first position above 0 rules
        // that out for the rest too, so this checks presence and order together.
        QVERIFY2(std::is_sorted(order.begin(), order.end()) && order.first() > 0, line.constData());

        QByteArray pieces;
        QBuffer buffer(&pieces);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(observation::writeJson(buffer, summary, kSavedAt, kApp));
        QCOMPARE(pieces, whole);

        // A device with 1.5 MiB of room. The file is larger than 3 MiB, so it cannot fit whatever
        // the size of the pieces, and writeJson() has to report the failure.
        struct Full : QIODevice {
            qint64 room = 3 * 1024 * 1024 / 2; // refuses the second piece
            qint64 readData(char *, qint64) override { return -1; }
            qint64 writeData(const char *, qint64 n) override
            {
                // A write that does not fit is refused whole, with no partial count returned.
                if (n > room)
                    return -1;
                room -= n;
                return n;
            }
        } full;
        full.open(QIODevice::WriteOnly);
        QVERIFY(!observation::writeJson(full, summary, kSavedAt, kApp));
    }

    // Truncations and byte changes of a valid file: each opens or is refused
    // with a message, and whatever opens computes its results and exports.
    void fuzzedFilesOpenOrAreRefused()
    {
        const QByteArray valid = observation::toJson(recorded({}), kSavedAt, kApp);
        // The fixed seed gives the same sequence of changes on each run, so a failing input can be
        // reproduced.
        QRandomGenerator rng(20261216);
        int opened = 0, refused = 0;
        // The QVERIFY macros inside only return from this lambda, not from the test, which is why
        // both loops ask currentTestFailed() after the call.
        auto check = [&](const QByteArray &bytes) {
            const observation::ReadResult r = observation::fromJson(bytes, "f.corvanta");
            if (!r.ok()) {
                QVERIFY(!r.error.isEmpty());
                ++refused;
                return;
            }
            ++opened;
            const Results res = Results::compute(*r.summary);
            QVERIFY(!buildRtf(buildFullTxt(res)).isEmpty());
            QVERIFY(!buildEventCsv(res.input).isEmpty());
            // The text is not compared; the call only has to complete on whatever data was opened.
            ChartData::fromResults(res).description();
        };
        for (int i = 0; i < 1500; ++i) {
            // bounded() excludes its upper limit, so the result is at least one byte shorter than
            // the valid file and may be empty.
            check(valid.left(rng.bounded(valid.size())));
            if (QTest::currentTestFailed())
                return;
        }
        // Mostly characters with a meaning in JSON, so that changes hit the structure, numbers and
        // words; the last two bytes cannot stand alone in UTF-8.
        static const char pool[] = "{}[]\",:0123456789-.eE ntrufalse\\\xff\x80";
        for (int i = 0; i < 3000; ++i) {
            QByteArray b = valid;
            const int edits = 1 + rng.bounded(6);
            for (int k = 0; k < edits; ++k) {
                // The size is read anew for each edit because inserting and removing change it.
                const int at = rng.bounded(b.size());
                // One edit in four uses an arbitrary byte, the others a character from the pool;
                // the minus one leaves out the literal's terminating zero.
                const char c = rng.bounded(4) == 0 ? char(rng.bounded(256)) : pool[rng.bounded(int(sizeof pool) - 1)];
                switch (rng.bounded(3)) {
                case 0:
                    b[at] = c;
                    break;
                case 1:
                    b.insert(at, c);
                    break;
                default:
                    b.remove(at, 1);
                    break;
                }
            }
            check(b);
            if (QTest::currentTestFailed())
                return;
        }
        // Both outcomes have to occur, otherwise the changes were too mild or too destructive to
        // exercise both paths.
        QVERIFY(opened > 0);
        QVERIFY(refused > 0);
    }
};

// Runs the tests with a core application and no GUI. The include that follows is needed because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(ObservationFileTest)
#include "tst_observation_file.moc"
