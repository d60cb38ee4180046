#include "common/test_support.h"
#include "data/repositories/behavior_repo.h"
#include "domain/results/chart_data.h"
#include "domain/results/event_csv.h"
#include "platform/platform.h"
#include "ui/live/live_session_screen.h"
#include "ui/results/results_screen.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPromise>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace fennick;
using namespace fennick::results;
using namespace fennick::test;

namespace {
// The UTF-8 byte order mark, which comes once, ahead of the header.
const QByteArray kBom("\xEF\xBB\xBF");
// Rows end in CRLF, the header included, so an expected document can be put together by plain
// concatenation.
const QByteArray kHeader("Behavior,Actor,Method,Action,Subject,Interval,Session time,Timestamp\r\n");

// Builds one event. The label is simply the id; where a summary also has behaviorNames, the
// expected output shows that name instead, as with "p" and "Off, task". An empty `ts` stands for
// an event without a time.
QVariantMap ev(const QString &id, const QString &mode, const QString &action, const QString &subject, int index,
               const QString &ts)
{
    return {{"behaviorId", id},   {"behaviorLabel", id},    {"mode", mode},   {"action", action},
            {"subject", subject}, {"intervalIndex", index}, {"timestamp", ts}};
}

// The numbers are picked for easy results. Over 4 intervals "m" is tapped in two for the target
// (50 %) and in one for the composite peer (25 %). Over 120 seconds "f" is counted three times
// (1.50 per minute) and "g" once (0.50). Changing an event, numIntervals or elapsedSeconds changes
// the chart expectations below.
QVariantMap bothMethodsSummary()
{
    return {{"numIntervals", 4},
            {"intervalSeconds", 10},
            {"useCompositePeer", true},
            {"elapsedSeconds", 120},
            {"startedAt", "2025-03-03T10:00:00.000"},
            {"behaviorNames", QVariantMap{{"m", "Out of Seat"}, {"f", "Call Out"}, {"g", "Praise"}}},
            {"behaviorActors", QVariantMap{{"m", "student"}, {"f", "student"}, {"g", "teacher_peer"}}},
            {"behaviorEvents", QVariantList{ev("m", "momentary", "tap", "target", 0, "2025-03-03T10:00:09.000"),
                                            ev("m", "momentary", "tap", "composite", 1, "2025-03-03T10:00:11.000"),
                                            ev("m", "momentary", "tap", "target", 2, "2025-03-03T10:00:21.000"),
                                            ev("f", "frequency", "count", "target", 0, "2025-03-03T10:00:02.000"),
                                            ev("f", "frequency", "count", "target", 0, "2025-03-03T10:00:03.000"),
                                            ev("f", "frequency", "count", "target", 1, "2025-03-03T10:00:14.000"),
                                            ev("g", "frequency", "count", "target", 1, "2025-03-03T10:00:15.000")}}};
}
} // namespace

// The database and the services are members, so they live through all tests of the class; state
// left in them by one test is still there for the next.
class EventLogAndChartTest : public QObject {
    Q_OBJECT
    TempDb m_db;
    // Built from m_db.db, so it must stay declared after m_db: members are initialised in order of
    // declaration and destroyed in reverse.
    TestServices m_services{m_db.db};

private slots:
    // Runs before each test and each data row. Only the announcements are cleared, which lets the
    // export tests compare the whole list; the dialog answer and the clipboard keep their last
    // values.
    void init() { m_services.said.clear(); }

    // Two rules are tested alone and together. A comma, quote or line break puts the field in
    // quotes, with inner quotes doubled. A first character that a spreadsheet could take for the
    // start of a formula gets an apostrophe in front.
    void csvFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Out of Seat"
                               << "Out of Seat";
        QTest::newRow("comma") << "Calls out, loudly"
                               << "\"Calls out, loudly\"";
        QTest::newRow("quote doubled") << "Says \"no\""
                                       << "\"Says \"\"no\"\"\"";
        QTest::newRow("line break") << "two\nlines"
                                    << "\"two\nlines\"";
        QTest::newRow("CRLF break") << "a\r\nb"
                                    << "\"a\r\nb\"";
        QTest::newRow("formula =") << "=SUM(A1:A9)"
                                   << "'=SUM(A1:A9)";
        // Both rules at once, and their order shows: the apostrophe goes inside the quotes, so it
        // is added before the quoting.
        QTest::newRow("formula + with comma") << "+1,2"
                                              << "\"'+1,2\"";
        QTest::newRow("formula -") << "-2"
                                   << "'-2";
        QTest::newRow("formula @") << "@cmd"
                                   << "'@cmd";
        // A tab at the start calls for the apostrophe but, unlike a carriage return, not for
        // quotes.
        QTest::newRow("leading tab") << "\tx"
                                     << "'\tx";
        // A carriage return triggers both rules: it is guarded as a first character and quoted as
        // a line break.
        QTest::newRow("leading CR") << "\rx"
                                    << "\"'\rx\"";
        // Only the first character counts, so an equals sign further on changes nothing.
        QTest::newRow("inner = is fine") << "a=b"
                                         << "a=b";
        // The documents below print an em dash for a missing value, so it must pass through
        // without the guard that a minus sign gets.
        QTest::newRow("em dash is not minus") << "—"
                                              << "—";
        QTest::newRow("emoji") << "Hand 🖐️"
                               << "Hand 🖐️";
        QTest::newRow("empty") << ""
                               << "";
    }
    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(csvField(text), field);
    }

    void csvDocuments_data()
    {
        QTest::addColumn<QVariantMap>("summary");
        QTest::addColumn<QByteArray>("body"); // after BOM and header
        // Without events the document is still valid: the mark and the header alone.
        QTest::newRow("no events") << QVariantMap{{"startedAt", "2025-03-03T10:00:00.000"}} << QByteArray();
        // Interval indexes start at 0 and are printed from 1. Session time is the timestamp minus
        // startedAt in whole seconds: 10:01:15.250 less 10:00:00.000 is 75.25 s, shown as 01:15.
        // "p" has no entry in behaviorActors and is listed as Student.
        QTest::newRow("composite subjects and a teacher/peer count")
            << QVariantMap{{"startedAt", "2025-03-03T10:00:00.000"},
                           {"behaviorNames", QVariantMap{{"p", "Off, task"}, {"t", "=Praise"}}},
                           {"behaviorActors", QVariantMap{{"t", "teacher_peer"}}},
                           {"behaviorEvents",
                            QVariantList{ev("p", "partial", "tap", "target", 0, "2025-03-03T10:00:04.000"),
                                         ev("p", "partial", "tap", "composite", 1, "2025-03-03T10:01:15.250"),
                                         ev("t", "frequency", "count", "target", 1, "2025-03-03T10:01:16.000")}}}
            << QByteArray(
                   "\"Off, task\",Student,Partial interval,tap,Target,1,00:04,2025-03-03T10:00:04.000\r\n"
                   "\"Off, task\",Student,Partial interval,tap,Composite peer,2,01:15,2025-03-03T10:01:15.250\r\n"
                   "'=Praise,Teacher/Peer,Frequency counting,count,Target,2,01:16,2025-03-03T10:01:16.000\r\n");
        // With no startedAt there is nothing to subtract from, so the session time is a dash (the
        // bytes E2 80 94), while the timestamp is copied as written, with all six decimals.
        QTest::newRow("duration start and stop, emoji, no start time")
            << QVariantMap{{"behaviorNames", QVariantMap{{"d", "Crying 😢"}}},
                           {"behaviorEvents",
                            QVariantList{ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:01.000123"),
                                         ev("d", "duration", "stop", "target", 0, "2025-03-03T10:00:09.000")}}}
            << QByteArray("Crying \xF0\x9F\x98\xA2,Student,Duration recording,start,Target,1,\xE2\x80\x94,"
                          "2025-03-03T10:00:01.000123\r\n"
                          "Crying \xF0\x9F\x98\xA2,Student,Duration recording,stop,Target,1,\xE2\x80\x94,"
                          "2025-03-03T10:00:09.000\r\n");
        // The Method column reads a method as the narrative does: trimmed, any case.
        QTest::newRow("methods with spaces and capitals")
            << QVariantMap{{"behaviorNames", QVariantMap{{"p", "P"}}},
                           {"behaviorEvents", QVariantList{ev("p", " Partial", "tap", "target", 0, ""),
                                                           ev("p", "MOMENTARY ", "tap", "target", 1, ""),
                                                           ev("p", "sometimes", "tap", "target", 2, "")}}}
            << QByteArray("P,Student,Partial interval,tap,Target,1,\xE2\x80\x94,\xE2\x80\x94\r\n"
                          "P,Student,Momentary time sampling,tap,Target,2,\xE2\x80\x94,\xE2\x80\x94\r\n"
                          "P,Student,Observation method,tap,Target,3,\xE2\x80\x94,\xE2\x80\x94\r\n");
        // An action or subject that is no key is shown as written; a missing one as a dash.
        QTest::newRow("actions and subjects as written")
            << QVariantMap{{"behaviorNames", QVariantMap{{"f", "F"}}},
                           {"behaviorEvents", QVariantList{ev("f", "frequency", "Count", "Target ", 0, ""),
                                                           ev("f", "frequency", "", "", 1, "")}}}
            << QByteArray("F,Student,Frequency counting,Count,Target ,1,\xE2\x80\x94,\xE2\x80\x94\r\n"
                          "F,Student,Frequency counting,\xE2\x80\x94,\xE2\x80\x94,2,\xE2\x80\x94,\xE2\x80\x94\r\n");
    }
    void csvDocuments()
    {
        QFETCH(QVariantMap, summary);
        QFETCH(QByteArray, body);
        // Compares bytes rather than text, so the mark, the CRLF endings and the UTF-8 encoding
        // are all covered.
        QCOMPARE(buildEventCsv(record::ObservationRecord::fromSummary(summary)), kBom + kHeader + body);
    }

    // A recorded session's CSV, read back by Python's csv module, gives the same rows.
    void recordedSessionReadsBackInPython()
    {
        // Needs an outside program, so the test is skipped, not failed, on a machine without it.
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        TempDb db;
        TestServices services(db.db);
        BehaviorRepo repo(db.db);
        // Holds everything that needs quoting, namely quotes, a comma and a line break, plus a
        // character outside the basic plane.
        const QString awkward = "Says \"no\", then\nleaves 😀";
        const BehaviorDef a = await(repo.add("student", awkward, std::nullopt));
        const BehaviorDef b = await(repo.add("teacher_peer", "@Redirect", std::nullopt));
        ObservationPlan plan;
        plan.studentId = "single_student";
        plan.behaviorIds = {a.id, b.id};
        // Short intervals: 5 seconds each, so a few ticks are enough to get from the target's
        // interval to the composite peer's.
        plan.numIntervals = 2;
        plan.intervalSeconds = 5;
        plan.useCompositePeer = true;
        // Only the student behaviour is given a method; the teacher/peer one is recorded as
        // frequency counting, as its row shows.
        plan.studentModeByBehaviorId = {{a.id, "partial"}};
        LiveSessionScreenState live;
        live.setServices(&services.services);
        live.setPlan(plan);
        // The names are resolved in the background, and the session is started only once they are
        // there, since the CSV must show the labels.
        live.resolveBehaviorNames();
        QVERIFY(waitFor([&] { return !live.loadingNames(); }));
        QSignalSpy ended(&live, &LiveSessionScreenState::sessionEnded);
        live.startSession();
        // Both presses fall in the first interval. The six ticks then pass the 5-second boundary,
        // so the third press lands in interval 2, which belongs to the composite peer.
        live.pressBehavior(a.id);
        live.pressBehavior(b.id);
        for (int i = 0; i < 6; ++i)
            live.tick();
        live.pressBehavior(a.id);
        live.endSessionAndNavigate();
        QCOMPARE(ended.size(), 1);
        const record::ObservationRecord in = record::ObservationRecord::fromSummary(ended.first().first().toMap());
        const QByteArray csv = buildEventCsv(in);

        QTemporaryDir dir;
        const QString path = dir.filePath("results.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(csv);
        // Closing flushes the buffered bytes; Python opens the file by its path and has to find it
        // complete.
        f.close();
        QProcess py;
        // newline='' leaves the line breaks inside quoted fields to the csv module, and utf-8-sig
        // removes the byte order mark, which would otherwise stick to "Behavior". The path is
        // passed as an argument, so it needs no escaping in the script.
        py.start(python, {"-c",
                          "import csv, json, sys\n"
                          "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                          "    print(json.dumps(list(csv.reader(f))))\n",
                          path});
        QVERIFY(py.waitForFinished(30000));
        QCOMPARE(py.exitCode(), 0);
        const QJsonArray rows = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
        // The header and one row for each of the three presses; the line break inside the label
        // must not produce an extra row.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toVariant().toStringList(), QStringList({"Behavior", "Actor", "Method", "Action", "Subject",
                                                                  "Interval", "Session time", "Timestamp"}));
        // The first six columns are fixed by the plan and the presses. The two time columns depend
        // on when the test runs, so they are left out here.
        QCOMPARE(rows[1].toVariant().toStringList().mid(0, 6),
                 QStringList({awkward, "Student", "Partial interval", "tap", "Target", "1"}));
        // The apostrophe is part of the field's content, not of the CSV quoting, so it is still
        // there after parsing.
        QCOMPARE(rows[2].toVariant().toStringList().mid(0, 6),
                 QStringList({"'@Redirect", "Teacher/Peer", "Frequency counting", "count", "Target", "1"}));
        QCOMPARE(rows[3].toVariant().toStringList().mid(0, 6),
                 QStringList({awkward, "Student", "Partial interval", "tap", "Composite peer", "2"}));
        // Row 3 is event 2, because the header takes row 0. The engine's own timestamp is the
        // reference for the last column.
        QCOMPARE(rows[3].toVariant().toStringList().at(7),
                 live.engine().events().at(2).toMap().value("timestamp").toString());
    }

    void exportCsvGoesThroughTheSaveDialog()
    {
        QTemporaryDir dir;
        m_services.saveDialog.answer = dir.filePath("log.csv");
        ResultsScreenState s(bothMethodsSummary(), m_services.services);
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::Csv);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(m_services.saveDialog.lastSuggested, QStringLiteral("results.csv"));
        QCOMPARE(m_services.saveDialog.lastGroups.first().label, QStringLiteral("CSV"));
        QCOMPARE(m_services.saveDialog.lastGroups.first().extensions, QStringList{"csv"});
        QCOMPARE(m_services.said, QStringList({"Saved: " + *m_services.saveDialog.answer}));
        QFile f(*m_services.saveDialog.answer);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must hold exactly the bytes the screen builds, so that writing adds or converts
        // nothing.
        QCOMPARE(f.readAll(), s.buildEventCsv());
    }

    void chartBarsForBothMethods()
    {
        ResultsScreenState s(bothMethodsSummary(), m_services.services);
        const ChartData &c = s.chart();
        // Only "m" uses an interval method, so it is the only group here; the two frequency
        // behaviours go to the rate groups.
        QCOMPARE(c.intervalGroups.size(), 1);
        const ChartGroup &g = c.intervalGroups.first();
        QCOMPARE(g.name, QStringLiteral("Out of Seat"));
        QCOMPARE(g.bars.size(), 2);
        QCOMPARE(g.bars[0].series, ChartSeries::Target);
        // Target taps in intervals 0 and 2 out of 4.
        QCOMPARE(g.bars[0].fraction, 0.5);
        QCOMPARE(g.bars[0].valueText, QStringLiteral("50.0 %"));
        QCOMPARE(g.bars[1].series, ChartSeries::Composite);
        QCOMPARE(g.bars[1].fraction, 0.25);
        // Rates by name; the highest fills the bar.
        QCOMPARE(c.rateGroups.size(), 2);
        QCOMPARE(c.rateGroups[0].name, QStringLiteral("Call Out"));
        // Three counts in 120 seconds: 3 / 2 minutes.
        QCOMPARE(c.rateGroups[0].bars.first().valueText, QStringLiteral("1.50 / min"));
        QCOMPARE(c.rateGroups[0].bars.first().fraction, 1.0);
        // Rate bars are scaled to the highest rate, not to a fixed maximum: 0.50 / 1.50 is a
        // third.
        QCOMPARE(c.rateGroups[1].bars.first().fraction, 1.0 / 3.0);
        QCOMPARE(s.chartDescription(),
                 QStringLiteral("Percent of intervals. Out of Seat: target 50.0 %, composite peer 25.0 %. "
                                "Rate per minute. Call Out: 1.50 / min; Praise: 0.50 / min."));
        // The model QML draws: one row per bar, headings and names once.
        ResultsChartModel *m = s.chartModel();
        // Two interval bars followed by two rate bars, so rows 0 and 1 are "Out of Seat", row 2 is
        // "Call Out" and row 3 is "Praise".
        QCOMPARE(m->rowCount(), 4);
        auto at = [m](int row, int role) { return m->data(m->index(row), role).toString(); };
        QCOMPARE(at(0, ResultsChartModel::SectionTitleRole), QStringLiteral("Percent of intervals"));
        QCOMPARE(at(0, ResultsChartModel::GroupNameRole), QStringLiteral("Out of Seat"));
        // The second bar of a group has an empty name, so the heading is not drawn again beside
        // it.
        QCOMPARE(at(1, ResultsChartModel::GroupNameRole), QString());
        auto kind = [m](int row) { return m->data(m->index(row), ResultsChartModel::KindRole).toInt(); };
        QCOMPARE(kind(0), int(ResultsChartModel::TargetBar));
        QCOMPARE(kind(1), int(ResultsChartModel::CompositeBar));
        QCOMPARE(at(2, ResultsChartModel::SectionTitleRole), QStringLiteral("Rate per minute"));
        QCOMPARE(kind(3), int(ResultsChartModel::RateBar));
        // The text beside a bar: series and value for intervals, the value alone for a rate.
        QCOMPARE(at(1, ResultsChartModel::LabelRole), QStringLiteral("Composite peer  25.0 %"));
        QCOMPARE(at(2, ResultsChartModel::LabelRole), QStringLiteral("1.50 / min"));
    }

    void noChartWithoutBars_data()
    {
        QTest::addColumn<QVariantMap>("summary");
        QTest::newRow("no events") << QVariantMap{{"numIntervals", 4}};
        // Start and stop events give neither a percentage of intervals nor a rate, so a log made
        // only of durations has no bars.
        QTest::newRow("durations only") << QVariantMap{
            {"behaviorEvents", QVariantList{ev("d", "duration", "start", "target", 0, "2025-03-03T10:00:01.000"),
                                            ev("d", "duration", "stop", "target", 0, "2025-03-03T10:00:05.000")}}};
        // With numIntervals at 0 there is no total to take a percentage of, so the tap yields no
        // bar. The timestamp "x" is no time at all and must do no harm either.
        QTest::newRow("intervals without a plan") << QVariantMap{
            {"numIntervals", 0}, {"behaviorEvents", QVariantList{ev("p", "partial", "tap", "target", 0, "x")}}};
    }
    void noChartWithoutBars()
    {
        QFETCH(QVariantMap, summary);
        ResultsScreenState s(summary, m_services.services);
        QVERIFY(!s.hasChart());
        QCOMPARE(s.chartModel()->rowCount(), 0);
    }

    // Exports the chart and then copies it from the same screen, so the clipboard image can be
    // measured against the saved file.
    void chartImageIsFixedWidthAndDrawn()
    {
        ResultsScreenState s(bothMethodsSummary(), m_services.services);
        QTemporaryDir dir;
        m_services.saveDialog.answer = dir.filePath("chart.png");
        QSignalSpy done(&s, &ResultsScreenState::actionFinished);
        s.exportAs(ResultsScreenState::ExportFormat::ChartPng);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 5000);
        QCOMPARE(m_services.saveDialog.lastSuggested, QStringLiteral("chart.png"));
        QCOMPARE(m_services.said, QStringList({"Saved: " + *m_services.saveDialog.answer}));
        QImage saved;
        QVERIFY(saved.load(*m_services.saveDialog.answer, "PNG"));
        // The width is fixed, while the height is only given a lower bound, since it depends on
        // what is drawn.
        QCOMPARE(saved.width(), 1200);
        QVERIFY(saved.height() > 200);
        // Not blank: the target bar's indigo and dark text are there.
        int indigo = 0, dark = 0;
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x) {
                // Each comparison adds 0 or 1. Indigo must match exactly, which works because PNG
                // is lossless, though blended edge pixels are not counted; dark takes any pixel
                // with a lightness under 80 of 255, so smoothed text counts as well.
                const QColor c = saved.pixelColor(x, y);
                indigo += c == QColor(0x3F, 0x51, 0xB5);
                dark += c.lightness() < 80;
            }
        // The thresholds are far below what a drawn chart should give, so small changes in font or
        // layout do not break the test.
        QVERIFY(indigo > 1000);
        QVERIFY(dark > 200);

        s.copyChart();
        // The spy has counted the export already, so the copy is the second signal.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 5000);
        QCOMPARE(m_services.clipboard.image.size(), saved.size());
        // The export's message is still in the list, so only the last one is compared.
        QCOMPARE(m_services.said.last(), QStringLiteral("Chart copied to clipboard."));
    }
};

QTEST_MAIN(EventLogAndChartTest)
#include "tst_event_log_and_chart.moc"
