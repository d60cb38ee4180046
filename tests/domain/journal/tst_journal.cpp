/*
 * Checks that a session can be rebuilt from its journal, which is a header line followed by JSON
 * lines for events, undos and the clock. recordSession supplies the bytes, the offset at which
 * each line ends and the summary expected there; journal::recover runs on prefixes of those bytes,
 * and saved() makes both summaries comparable. Handwritten and randomly damaged journals must give
 * either a summary or a reason. Recovered summaries also go through Results::compute, so recover
 * has to hand out only what that can take.
 */
#include "common/journal_recording.h"
#include "domain/journal/journal.h"
#include "domain/observation/json_writer.h"
#include "domain/observation/observation_file.h"
#include "domain/results/reports.h"
#include "domain/results/results.h"
#include "domain/session/recording_engine.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {

// What a summary saves as: equal bytes mean equal results, reports and files.
QByteArray saved(QVariantMap summary)
{
    // Both sides of a comparison pass through here, so the note about the interruption cannot make
    // them differ. The parameter is a copy; the caller's summary keeps its entry.
    summary.remove("recovery");
    // The fixed texts make the bytes depend on the summary alone.
    return observation::toJson(summary, "2026-12-17T10:00:00.000", "Corvanta test");
}

} // namespace

class JournalTest : public QObject {
    Q_OBJECT

private slots:
    void recoveredAtEveryLineIsTheSessionEndedThere_data()
    {
        QTest::addColumn<bool>("composite");
        QTest::addColumn<bool>("namesFirst");
        QTest::addColumn<bool>("ended");
        QTest::newRow("target only, running") << false << true << false;
        QTest::newRow("composite peer, running") << true << true << false;
        QTest::newRow("composite peer, ended") << true << true << true;
        QTest::newRow("names loaded after Start") << true << false << true;
    }
    void recoveredAtEveryLineIsTheSessionEndedThere()
    {
        QFETCH(bool, composite);
        QFETCH(bool, namesFirst);
        QFETCH(bool, ended);
        const Recording r = recordSession(composite, namesFirst, ended);
        // lineEnds[i] counts the bytes through the newline of line i + 1. With ends at 120 and
        // 170, left(170) holds two whole lines and must match summaries[1]. The first round has
        // the header alone, which is already a recoverable session.
        for (qsizetype i = 0; i < r.lineEnds.size(); ++i) {
            const journal::Recovery got = journal::recover(r.journal.left(r.lineEnds[i]));
            // Checked before the summary is dereferenced below.
            QVERIFY2(got.ok(), qPrintable(QString("line %1: %2").arg(i + 1).arg(got.reason)));
            QCOMPARE(saved(*got.summary), saved(r.summaries[i]));
            QCOMPARE(got.elapsedSeconds, r.summaries[i].value("elapsedSeconds").toInt());
        }
        const journal::Recovery last = journal::recover(r.journal);
        QCOMPARE(last.ended, ended);
        QCOMPARE(last.eventCount, r.engine.events().size());
        // The duration that was timing at the cut is left out, and said so.
        const results::Results results = results::Results::compute(*last.summary);
        QCOMPARE(results::openDurationNames(results.input).size(), 1);
        QVERIFY(results::recoveryNotice(results.input)
                    .startsWith("Recovered after an interruption: recording stopped at "));
        // Holds for every row, so each variant of recordSession has to stop at 11 seconds; a
        // change to its timing must be matched here.
        QVERIFY(results::recoveryNotice(results.input).endsWith(", 00:11 into the session."));
    }

    // A crash can stop a write anywhere: what follows the last newline is left out.
    // The clock's line, written directly, is the writer's line for its map.
    void clockLineIsTheWritersLine_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<qint64>("millis");
        QTest::addColumn<bool>("ended");
        QTest::newRow("a second in") << 1 << qint64(1'800'000'001'000) << false;
        QTest::newRow("the end") << 3600 << qint64(1'800'003'600'123) << true;
        // One day before the epoch, where the milliseconds are negative.
        QTest::newRow("before 1970") << 0 << qint64(-86'400'000) << false;
        // The first moment of the year 10000 in UTC, where the year no longer fits four digits.
        QTest::newRow("past 9999") << 59 << qint64(253'402'300'800'000) << true;
    }
    void clockLineIsTheWritersLine()
    {
        QFETCH(int, elapsed);
        QFETCH(qint64, millis);
        QFETCH(bool, ended);
        const Micros now = fromMillis(millis);
        // QVariantMap sorts its keys, so they reach jsonLine() as at, elapsed, end. "end" is left
        // out, not written as false, while the session runs.
        QVariantMap m{{"at", formatTimestamp(now)}, {"elapsed", elapsed}};
        if (ended)
            m.insert("end", true);
        QCOMPARE(journal::clockLine(elapsed, now, ended), observation::jsonLine(m));
    }
    void bytesCutAnywhere()
    {
        const Recording r = recordSession(true, true, false);
        // Starts at no bytes and includes the full length. Every cut is recovered from the
        // beginning, so the cost grows with the square of the journal's size; keep the recording
        // short.
        for (qsizetype cut = 0; cut <= r.journal.size(); ++cut) {
            const journal::Recovery got = journal::recover(r.journal.left(cut));
            qsizetype whole = 0;
            // Counts the lines whose newline survived the cut. With ends at 120 and 170, a cut at
            // 169 leaves one whole line and expects summaries[0]; a cut at 170 leaves two.
            while (whole < r.lineEnds.size() && r.lineEnds[whole] <= cut)
                ++whole;
            // Without a complete header there is nothing to recover, even if only its newline is
            // missing.
            if (whole == 0) {
                QVERIFY(!got.ok());
                continue;
            }
            QVERIFY2(got.ok(), qPrintable(got.reason));
            QCOMPARE(saved(*got.summary), saved(r.summaries[whole - 1]));
        }
    }

    void hostileJournals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray header = "{\"format\": \"corvanta-journal\", \"version\": 1, \"summary\": {\"studentName\": "
                                  "\"A\", \"numIntervals\": 3, \"intervalSeconds\": 10}}\n";
        QTest::newRow("empty") << QByteArray() << "the journal holds no observation";
        QTest::newRow("garbage") << QByteArray("\x01\x02garbage\n") << "it is not a Corvanta journal";
        QTest::newRow("an observation file")
            << QByteArray("{\"format\": \"corvanta-observation\", \"version\": 1}\n") << "it is not a Corvanta journal";
        QTest::newRow("newer version") << QByteArray("{\"format\": \"corvanta-journal\", \"version\": 2, "
                                                     "\"summary\": {}}\n")
                                       << "it was written by a newer version of Corvanta";
        QTest::newRow("version as text")
            << QByteArray("{\"format\": \"corvanta-journal\", \"version\": \"1\", \"summary\": {}}\n")
            << "it is not a Corvanta journal";
        QTest::newRow("summary as a list")
            << QByteArray("{\"format\": \"corvanta-journal\", \"version\": 1, \"summary\": []}\n")
            << "it is not a Corvanta journal";
        QTest::newRow("undo with nothing to undo") << header + "{\"undo\": true}\n"
                                                   << "line 2 of the journal is damaged";
        QTest::newRow("huge elapsed") << header + "{\"elapsed\": 1e300}\n"
                                      << "line 2 of the journal is damaged";
        // Above 2147483647, the largest int, so it must be refused and not wrapped round.
        QTest::newRow("elapsed past an int") << header + "{\"elapsed\": 99999999999}\n"
                                             << "line 2 of the journal is damaged";
        QTest::newRow("clock going back") << header + "{\"elapsed\": 5}\n{\"elapsed\": 4}\n"
                                          << "line 3 of the journal is damaged";
        QTest::newRow("a line that is not an object") << header + "[1, 2]\n"
                                                      << "line 2 of the journal is damaged";
        // The byte 0xFF cannot occur in UTF-8.
        QTest::newRow("broken byte") << header + "{\"behaviorId\": \"a\xff\"}\n"
                                     << "line 2 of the journal is damaged";
        // The parser has to give up at some depth instead of using up the stack.
        QTest::newRow("deep nesting") << header + QByteArray(100000, '[') + "\n"
                                      << "line 2 of the journal is damaged";
        QByteArray big = header;
        // One byte over the limit, filled with spaces. The excess is too small to show, so the
        // message gives the size as 64.0 MiB.
        big.resize(journal::kMaxBytes + 1, ' ');
        QTest::newRow("oversized") << big << "the journal is too large (64.0 MiB; at most 64 MiB can be read)";
    }
    void hostileJournals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const journal::Recovery got = journal::recover(bytes);
        QVERIFY(!got.ok());
        QCOMPARE(got.reason, reason);
    }

    // Events of any shape and numbers of any size are read as a file's are.
    void oddButReadableLines()
    {
        // Wrong types and wild numbers are tolerated in the header and in events; only the clock
        // line is strict. Its value here is the largest int, still accepted, and its unreadable
        // time does no harm.
        const QByteArray bytes = "{\"format\": \"corvanta-journal\", \"version\": 1, \"summary\": {\"numIntervals\": "
                                 "1e308, \"intervalSeconds\": -5, \"behaviorIds\": \"x\", \"startedAt\": 7}}\n"
                                 "{\"behaviorId\": 12, \"mode\": null, \"intervalIndex\": 1e300}\n"
                                 "{}\n"
                                 "{\"elapsed\": 2147483647, \"at\": \"nonsense\"}\n";
        const journal::Recovery got = journal::recover(bytes);
        QVERIFY2(got.ok(), qPrintable(got.reason));
        // The empty object counts as an event; the clock line does not.
        QCOMPARE(got.eventCount, 2);
        const results::Results results = results::Results::compute(*got.summary);
        // The length comes from the clock line, not from the planned intervals, which are absurd
        // here.
        QCOMPARE(results.input.sessionSeconds, 2147483647);
        const journal::Listing l = journal::describe(got);
        QCOMPARE(l.events, QStringLiteral("2 events"));
    }

    // Random damage to a real journal: an answer every time, never a crash.
    void boundedFuzz()
    {
        const QByteArray good = recordSession(true, true, false).journal;
        // A fixed seed repeats the same damage in each run, so a failing round can be reproduced.
        QRandomGenerator random(20261217);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = good;
            // One to eight edits, each made on the result of the one before.
            const int edits = 1 + random.bounded(8);
            for (int e = 0; e < edits; ++e) {
                const qsizetype at = random.bounded(int(bytes.size()));
                switch (random.bounded(5)) {
                case 0:
                    bytes[at] = char(random.bounded(256));
                    break;
                case 1:
                    bytes.remove(at, random.bounded(40));
                    break;
                case 2:
                    // mid() returns a copy, so inserting a piece of the array into itself is fine.
                    // This can repeat or splice parts of lines.
                    bytes.insert(at, bytes.mid(random.bounded(int(bytes.size())), random.bounded(80)));
                    break;
                case 3:
                    // Too many digits for a 64-bit integer; it may land inside a number, a key or
                    // a text.
                    bytes.insert(at, "99999999999999999999999");
                    break;
                default:
                    bytes.truncate(at);
                    break;
                }
                // Removing or truncating can leave nothing, and then there is no position for the
                // next edit to pick.
                if (bytes.isEmpty())
                    break;
            }
            const journal::Recovery got = journal::recover(bytes);
            // Either outcome is right, as damage inside a text can still leave a readable line.
            // What counts is that a recovered summary survives the report code and that a refusal
            // gives a reason.
            if (got.ok()) {
                const results::Results results = results::Results::compute(*got.summary);
                (void)results::buildFullTxt(results);
                (void)journal::describe(got);
            } else {
                QVERIFY(!got.reason.isEmpty());
            }
        }
    }
};

// Runs without a display, as nothing here opens a window.
QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"
