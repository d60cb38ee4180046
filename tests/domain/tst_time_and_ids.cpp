/*
 * Checks that moments counted in microseconds survive the trip to text and back, and that ids are
 * plain clock readings. formatTimestamp is held against literal texts and against QDateTime,
 * parseTimestamp against known moments, and TimestampParser against parseTimestamp, which serves
 * as its reference. Slots ending in _data fill a table, and Qt Test then calls the slot of the
 * same name once for each row. One test changes the process's TZ variable, which is shared state,
 * so it puts the old value back at its end.
 */
#include "data/repositories/ids.h"
#include "domain/time_util.h"

#include <QRegularExpression>
#include <QtTest>
#include <ctime>

using namespace fennick;

class TimeAndIdsTest : public QObject {
    Q_OBJECT
private slots:
    // A fraction that is a whole number of milliseconds gets three digits, any other gets six:
    // 250000 gives .250, while 250001 gives .250001.
    void formatsThreeOrSixFractionDigits_data()
    {
        QTest::addColumn<int>("micros");
        QTest::addColumn<QString>("fraction");
        QTest::newRow("whole second") << 0 << ".000";
        QTest::newRow("milliseconds only") << 250000 << ".250";
        QTest::newRow("microseconds") << 250001 << ".250001";
        QTest::newRow("one microsecond") << 1 << ".000001";
    }
    void formatsThreeOrSixFractionDigits()
    {
        QFETCH(int, micros);
        QFETCH(QString, fraction);
        // Built from local wall time because the text carries no zone designator; the expected
        // string is then the same in whichever zone the test runs.
        const QDateTime local(QDate(2025, 3, 3), QTime(14, 5, 9), Qt::LocalTime);
        const Micros t = fromMillis(local.toMSecsSinceEpoch()) + micros;
        const QString text = formatTimestamp(t);
        QCOMPARE(text, QStringLiteral("2025-03-03T14:05:09") + fraction);
        QCOMPARE(parseTimestamp(text), std::optional<Micros>(t)); // round trip keeps microseconds
        TimestampParser fast;
        QCOMPARE(fast.parse(text), std::optional<Micros>(t));
    }

    // The timestamp is written without QDateTime's formatter (the journal writes
    // one a second); it must read exactly as QDateTime would write it, across a
    // change of the zone's offset, in zones with odd offsets, and before 1970.
    void timestampsMatchTheLocalClockAcrossOffsetChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("fromMs"); // UTC
        QTest::newRow("Berlin, spring forward")
            << QByteArray("Europe/Berlin") << qint64(1711846800000); // 2024-03-31 01:00Z
        QTest::newRow("New York, fall back")
            << QByteArray("America/New_York") << qint64(1699160400000); // 2023-11-05 05:00Z
        // Centred on 2023-04-01 15:00Z, when the offset drops from +11:00 to +10:30 and the clock
        // goes from 02:00 back to 01:30.
        QTest::newRow("Lord Howe, half-hour shift") << QByteArray("Australia/Lord_Howe") << qint64(1680361200000);
        QTest::newRow("Kathmandu, +05:45") << QByteArray("Asia/Kathmandu") << qint64(1577836800000);
        // 400 days before the epoch, so the counts are negative and have to be split into seconds
        // and fraction by rounding down, not towards zero.
        QTest::newRow("UTC before 1970") << QByteArray("UTC") << qint64(-86400000LL * 400);
        // Centred on local midnight of 10000-01-01: the first half of the window has four-digit
        // years, the second half five.
        QTest::newRow("Madrid, year 10000") << QByteArray("Europe/Madrid") << qint64(253402297200000);
    }
    void timestampsMatchTheLocalClockAcrossOffsetChanges()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, fromMs);
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library takes up a changed TZ when tzset runs, so the call follows each change of
        // the variable.
        tzset();
        // Two hours either side, in steps that land on every part of a second.
        for (qint64 ms = fromMs - 7200000; ms <= fromMs + 7200000; ms += 61237) {
            for (const Micros micros : {Micros(0), Micros(417)}) {
                const Micros t = fromMillis(ms) + micros;
                QString expected = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime)
                                       .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
                if (micros != 0)
                    expected += QStringLiteral("417");
                QCOMPARE(formatTimestamp(t), expected);
                if (expected.size() == 23 + (micros != 0 ? 3 : 0)) // the reader takes four-digit years
                    QCOMPARE(parseTimestamp(expected), std::optional<Micros>(t));
            }
        }
        // A null result means that TZ was not set at all, which differs from set but empty, so it
        // is removed instead of being written back.
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
    }

    void parsesIsoVariants_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("local no fraction") << "2025-03-03T14:05:09" << true;
        QTest::newRow("space separator") << "2025-03-03 14:05:09.5" << true;
        QTest::newRow("utc") << "2025-03-03T14:05:09Z" << true;
        QTest::newRow("offset") << "2025-03-03T14:05:09+02:00" << true;
        QTest::newRow("nine digits cut") << "2025-03-03T14:05:09.123456789" << true;
        QTest::newRow("date only") << "2025-03-03" << true;
        QTest::newRow("garbage") << "yesterday" << false;
        QTest::newRow("bad month") << "2025-13-03T10:00:00" << false;
        QTest::newRow("empty") << "" << false;
    }
    void parsesIsoVariants()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(parseTimestamp(text).has_value(), valid);
        TimestampParser fast;
        QCOMPARE(fast.parse(text), parseTimestamp(text));
    }

    // One parser for a whole event log: the hour it remembers never leaks into
    // a text of another hour, day, or a refused one.
    void oneParserForManyTexts()
    {
        // The order matters: a refused text stands between two good ones of the same hour, and the
        // day changes while the hour stays. 0x0661 and 0x0662 are Arabic-Indic digits, which
        // QChar::isDigit accepts although they are not ASCII.
        const QStringList texts{"2025-03-03T10:59:59.999",
                                "2025-03-03T11:00:00.000",
                                "2025-03-03T11:30:15.250",
                                "2025-03-03T25:00:00.000", // no such hour
                                "2025-03-03T11:30:16.000",
                                "2025-03-04T11:30:16.000", // the next day, same hour
                                "2025-03-03T10:00:01.000123",
                                "2025-03-03T10:60:00.000", // no such minute
                                QString("2025-03-03T10:%1%2:00.000").arg(QChar(0x0661), QChar(0x0662)),
                                "2025-03-03T10:00:01.000123"};
        TimestampParser fast;
        for (const QString &text : texts)
            QVERIFY2(fast.parse(text) == parseTimestamp(text), qPrintable(text));
    }

    void zoneDesignatorsAreHonoured()
    {
        QCOMPARE(*parseTimestamp(QStringLiteral("1970-01-01T00:00:01.5Z")), Micros(1500000));
        QCOMPARE(*parseTimestamp(QStringLiteral("1970-01-01T02:00:00+02:00")), Micros(0));
    }

    void uidIsMicrosecondsAsDigits()
    {
        // Reading the clock on both sides brackets the id without assuming how long uid() takes;
        // equal values are allowed.
        const Micros before = nowMicros();
        const QString id = Ids::uid();
        const Micros after = nowMicros();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+$")).match(id).hasMatch());
        QVERIFY(id.toLongLong() >= before && id.toLongLong() <= after);
    }
};

QTEST_GUILESS_MAIN(TimeAndIdsTest)
#include "tst_time_and_ids.moc"
