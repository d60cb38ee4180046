// Results benchmark: blocks + narrative + TXT + RTF for a large session, against
// the floor of reading every event's fields once; then saving the observation
// file and opening it from disk; then the agreement of two observers' files.
// Then 50 observations over time; then the results workbook against the event-log CSV.
// Usage: bench_results [repeats=5] [all|results|file|agreement|overtime|workbook]
#include "domain/agreement/agreement_text.h"
#include "domain/observation/observation_file.h"
#include "domain/results/event_csv.h"
#include "domain/results/reports.h"
#include "ui/results/results_workbook.h"
#include "ui/trends/over_time_screen.h"

#include <sys/resource.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace fennick;

namespace {
// A two-hour session with every method: counts, duration runs and interval marks.
QVariantMap makeSummary(int events)
{
    // The two arrays run in parallel: entry k of one belongs to entry k of the other. Events take
    // k = i % 7, so the seven behaviours come round in turn and get equal shares, give or take one
    // event.
    const QString ids[] = {"f1", "f2", "d1", "p1", "w1", "m1", "t1"};
    const QString modes[] = {"frequency", "frequency", "duration", "partial", "whole", "momentary", "frequency"};
    QVariantList list;
    list.reserve(events);
    const QDateTime start(QDate(2025, 3, 3), QTime(9, 0));
    // Kept across the loop so that d1's events alternate, beginning with a start. An odd number of
    // them leaves the last run open: 10,000 events hold 1,429 for d1, ending on a start, while
    // 100,000 hold 14,286, ending on a stop.
    bool durationOn = false;
    for (int i = 0; i < events; ++i) {
        const int k = i % 7;
        // Spreads the events evenly over 7,200,000 ms, which must agree with elapsedSeconds below.
        // The product needs 64 bits: near event 100,000 it is about 7.2e11. With 10,000 events
        // they lie 720 ms apart, and the last one still falls before the two hours are up.
        const qint64 ms = qint64(i) * 7200000 / events;
        QString action = "count";
        if (modes[k] == "duration") {
            durationOn = !durationOn;
            action = durationOn ? "start" : "stop";
        } else if (modes[k] != "frequency") {
            action = "tap";
        }
        // Ten-second intervals, matching intervalSeconds below. An event at 25,200 ms gets index 2
        // and so goes to the target; one at 36,000 ms gets index 3 and goes to the composite.
        const int index = int(ms / 10000);
        list << QVariantMap{{"behaviorId", ids[k]},
                            {"behaviorLabel", ids[k]},
                            {"mode", modes[k]},
                            {"action", action},
                            {"subject", index % 2 ? "composite" : "target"},
                            {"intervalIndex", index},
                            {"timestamp", start.addMSecs(ms).toString("yyyy-MM-ddTHH:mm:ss.zzz")}};
    }
    // Names and actors are keyed by behaviour id. Only t1 is given to teacher_peer, so the results
    // also have a behaviour that is not the student's.
    QVariantMap names, actors;
    for (const QString &id : ids) {
        names.insert(id, "Behavior " + id);
        actors.insert(id, id == "t1" ? "teacher_peer" : "student");
    }
    return {{"studentInitials", "B.M."},
            {"numIntervals", 360},
            {"intervalSeconds", 10},
            {"useCompositePeer", true},
            {"elapsedSeconds", 7200},
            {"startedAt", start.toString("yyyy-MM-ddTHH:mm:ss.zzz")},
            {"behaviorNames", names},
            {"behaviorActors", actors},
            {"behaviorIds", QStringList(std::begin(ids), std::end(ids))},
            {"studentModeByBehaviorId", QVariantMap{{"f1", "frequency"}, {"d1", "duration"}, {"p1", "partial"}}},
            {"behaviorEvents", list}};
}

// Takes its own copy, so sorting leaves the caller's timings in order. The list must not be empty.
// An even count gives the upper of the two middle values: four timings return the third smallest.
double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times the whole chain from summary to RTF against one plain pass over the events, on the same
// summary, which is built once outside the timing.
void measure(int events, int repeats)
{
    const QVariantMap summary = makeSummary(events);
    std::vector<double> work, floor;
    // Collects something from each result so that the compiler cannot drop the timed work as
    // unused. The comparison with 42 in the printf makes the sum matter to the output; at most it
    // adds a blank at the end of the line.
    qsizetype sink = 0;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        // The floor: read every event's fields from the same map list once.
        for (const QVariant &e : summary.value("behaviorEvents").toList()) {
            // Converting the event to a map and looking fields up by name are part of the floor,
            // since any reader of this list has to pay for them.
            const QVariantMap m = e.toMap();
            sink += m.value("behaviorId").toString().size() + m.value("mode").toString().size() +
                    m.value("action").toString().size() + m.value("subject").toString().size() +
                    m.value("intervalIndex").toInt() + m.value("timestamp").toString().size();
        }
        floor.push_back(t.nsecsElapsed() / 1e6);
        // Restarting here keeps the floor's time out of the results' time.
        t.restart();
        const results::Results res = results::Results::compute(summary);
        const QString txt = results::buildFullTxt(res);
        const QString rtf = results::buildRtf(txt);
        sink += txt.size() + rtf.size();
        work.push_back(t.nsecsElapsed() / 1e6);
    }
    // The ratio is taken between the two medians, not round by round, so a single slow round on
    // either side hardly moves it.
    const double w = medianMs(work), f = medianMs(floor);
    std::printf("%7d events: results %.1f ms, floor %.1f ms, ratio %.2f (goal <= 5)%s\n", events, w, f, w / f,
                sink == 42 ? " " : "");
}
// Both costs stay 0 when a write or read fails and measureFile returns early; main tests for that
// before it divides.
struct FileCosts {
    double openMsPerEvent = 0;
    double saveMsPerEvent = 0;
};

// Opening a saved observation (read, parse, compute) against computing the same
// summary in memory; saving it (JSON and the write) against building its TXT report.
FileCosts measureFile(int events, int repeats)
{
    const QVariantMap summary = makeSummary(events);
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.corvanta");
    std::vector<double> compute, open, save, txt;
    qsizetype sink = 0;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        {
            // The inner block makes the results go out of scope before the clock is read, so
            // freeing them is counted too. The other timed blocks here do the same, which keeps
            // the ratios fair.
            const results::Results res = results::Results::compute(summary);
            sink += res.narrative.size();
        }
        compute.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        {
            // Computes the results afresh, so that the report, like the save below, is timed from
            // the bare summary.
            const results::Results res = results::Results::compute(summary);
            sink += results::buildFullTxt(res).size();
        }
        txt.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        {
            // As the results page saves it: written to the file as it is made.
            QSaveFile f(path);
            // QSaveFile writes to a temporary file and puts it in place on commit, so the commit
            // belongs inside the timing. The file is also complete under its final name before the
            // reading step of the same round opens it.
            if (!f.open(QIODevice::WriteOnly) ||
                !observation::writeJson(f, summary, "2025-03-03T11:00:00.000", "Corvanta bench") || !f.commit()) {
                std::printf("could not write %s\n", qPrintable(path));
                return {};
            }
        }
        save.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        {
            const observation::ReadResult read = observation::readFile(path);
            if (!read.ok()) {
                std::printf("%s\n", qPrintable(read.error));
                return {};
            }
            // The summary may be dereferenced only after the ok() check above.
            const results::Results res = results::Results::compute(*read.summary);
            sink += res.narrative.size();
        }
        open.push_back(t.nsecsElapsed() / 1e6);
    }
    const double c = medianMs(compute), o = medianMs(open), s = medianMs(save), x = medianMs(txt);
    std::printf("%7d events: open from disk %.1f ms, compute in memory %.1f ms, ratio %.2f (goal <= 1.5)\n"
                "               save %.1f ms (%.1f MB), TXT report %.1f ms, ratio %.2f (goal <= 1.5)%s\n",
                events, o, c, o / c, s, QFileInfo(path).size() / 1e6, x, s / x, sink == 42 ? " " : "");
    // Milliseconds per event, so that runs of different sizes can be compared: 500 ms for 100,000
    // events is 0.005, which main prints as 5 us.
    return {o / events, s / events};
}
// The agreement of two observation files of one session (the second misses
// every fifth event), read from disk and compared, against opening one of them
// and computing its results. The agreement reads its two files at once; one
// after the other is shown for comparison.
double measureAgreement(int events, int repeats)
{
    const QVariantMap first = makeSummary(events);
    QVariantMap second = first;
    QVariantList list = second.value("behaviorEvents").toList();
    // Goes from the back so that a removal shifts only entries already passed. With ten events it
    // removes index 9, then 4, and leaves eight.
    for (qsizetype i = list.size() - 1; i >= 0; i -= 5)
        list.removeAt(i);
    // The list above is a copy, so the shortened one has to be put back. The first summary keeps
    // all its events.
    second.insert("behaviorEvents", list);
    QTemporaryDir dir;
    const QStringList paths{dir.filePath("first.corvanta"), dir.filePath("second.corvanta")};
    // Both files are written before any timing starts; a failure returns 0 as the cost per event.
    for (int k = 0; k < 2; ++k) {
        QSaveFile f(paths[k]);
        if (!f.open(QIODevice::WriteOnly) ||
            !observation::writeJson(f, k == 0 ? first : second, "2025-03-03T11:00:00.000", "Corvanta bench") ||
            !f.commit()) {
            std::printf("could not write %s\n", qPrintable(paths[k]));
            return 0;
        }
    }
    std::vector<double> compute, agree, sequential;
    qsizetype sink = 0;
    // Shared by both ways of reading, so that their timings differ only in how the files are
    // opened. The CSV text is built as well, making the measured work end in output and not just
    // in a report in memory.
    auto compareAndWrite = [&](const QList<observation::OpenResult> &opened) {
        const agreement::Report report = agreement::compare(*opened[0].input, *opened[1].input);
        sink += report.intervalRows.size() + agreement::csv(report).size();
    };
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        {
            // Unlike the baseline in measureFile, this one includes reading from disk, so the
            // ratio shows what a second file and the comparison add.
            const observation::ReadResult read = observation::readFile(paths[0]);
            sink += results::Results::compute(*read.summary).narrative.size();
        }
        compute.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        compareAndWrite(observation::openFiles(paths));
        agree.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        compareAndWrite({observation::openFile(paths[0]), observation::openFile(paths[1])});
        sequential.push_back(t.nsecsElapsed() / 1e6);
    }
    const double c = medianMs(compute), a = medianMs(agree), s = medianMs(sequential);
    std::printf("%7d events: agreement %.1f ms, results of one %.1f ms, ratio %.2f (goal <= 1.5); "
                "files read one after the other %.1f ms, ratio %.2f%s\n",
                events, a, c, a / c, s, s / c, sink == 42 ? " " : "");
    return a / events;
}
// Opening saved observations and building the over-time page model, against
// computing the results of the same summaries in memory.
double measureOverTime(int files, int events, int repeats)
{
    QTemporaryDir dir;
    QStringList paths;
    QList<QVariantMap> summaries;
    for (int i = 0; i < files; ++i) {
        QVariantMap s = makeSummary(events);
        // Gives each observation its own day, from 3 March 2025 for file 0 to 21 April for file
        // 49. Only the start moves; the events keep the timestamps makeSummary gave them.
        s.insert("startedAt", QDateTime(QDate(2025, 3, 3).addDays(i), QTime(9, 0)).toString("yyyy-MM-ddTHH:mm:ss.zzz"));
        paths << dir.filePath(QStringLiteral("day %1.corvanta").arg(i));
        // The file closes at the end of each pass, which flushes it before the timed part opens
        // it.
        QFile f(paths.last());
        if (!f.open(QIODevice::WriteOnly) || f.write(observation::toJson(s, "2025-03-03T11:00:00.000", "bench")) < 0)
            return 0;
        summaries << s;
    }
    std::vector<double> compute, open;
    qsizetype sink = 0;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        // The baseline covers all the summaries in one timing, as the call below opens all the
        // paths in one go.
        for (const QVariantMap &s : summaries)
            sink += results::Results::compute(s).narrative.size();
        compute.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        sink += OverTimeScreenState::open(paths).cards.size();
        open.push_back(t.nsecsElapsed() / 1e6);
    }
    const double c = medianMs(compute), o = medianMs(open);
    std::printf(
        "%7d observations of %d events: open and build %.1f ms, their results %.1f ms, ratio %.2f (goal <= 1.5)%s\n",
        files, events, o, c, o / c, sink == 42 ? " " : "");
    // Cost per observation, which main compares between 10 and 50 files.
    return o / files;
}
// The peak resident memory so far, in MB.
double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark: it never falls when memory is
    // freed.
    return usage.ru_maxrss / 1024.0;
}

// The results workbook of a record against its event-log CSV, both written to
// disk; and how much the peak memory grows while the workbook is written.
void measureWorkbook(int events, int repeats)
{
    // Computed once, before the peak is first read, so the record's own memory is not counted as
    // growth.
    const results::Results r = results::Results::compute(makeSummary(events));
    QTemporaryDir dir;
    std::vector<double> csv, book;
    // The workbooks first, so that the peak's growth is theirs alone.
    const double peakBefore = peakMb();
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        // A non-empty return ends the measurement without printing a line.
        if (!results_workbook::write(r, {}, dir.filePath("results.xlsx")).isEmpty())
            return;
        book.push_back(t.nsecsElapsed() / 1e6);
    }
    // Shows only what goes beyond the earlier peak. If an earlier part already reached 300 MB and
    // the workbook needs 280 MB in all, this reads 0, so the figure says most when the workbook
    // part is run alone.
    const double growth = peakMb() - peakBefore;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        QSaveFile f(dir.filePath("events.csv"));
        if (!f.open(QIODevice::WriteOnly) || f.write(results::buildEventCsv(r.input)) < 0 || !f.commit())
            return;
        csv.push_back(t.nsecsElapsed() / 1e6);
    }
    const double c = medianMs(csv), b = medianMs(book);
    std::printf("%7d events: workbook %.1f ms (%.1f MB), event-log CSV %.1f ms, ratio %.2f (goal <= 3); "
                "peak memory grew %.1f MB while writing it\n",
                events, b, QFileInfo(dir.filePath("results.xlsx")).size() / 1e6, c, b / c, growth);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 and is raised to 1, which keeps the timing lists from
    // being empty when medianMs reads them.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // A name that matches no part runs nothing and still returns 0.
    const QString part = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("all");
    const bool all = part == QLatin1String("all");
    if (all || part == QLatin1String("results")) {
        measure(10000, repeats);
        measure(100000, repeats);
    }
    if (all || part == QLatin1String("file")) {
        const FileCosts small = measureFile(10000, repeats);
        const FileCosts large = measureFile(100000, repeats);
        // The small run's cost is the divisor, so the line is left out when it is 0. As an
        // example, 5 us against 6 us per event differ by 20 %.
        if (small.openMsPerEvent > 0)
            std::printf(
                "opening per event: 10,000 events %.2f us, 100,000 events %.2f us, differ by %.0f %% (goal <= 20)\n",
                small.openMsPerEvent * 1000, large.openMsPerEvent * 1000,
                std::abs(large.openMsPerEvent / small.openMsPerEvent - 1) * 100);
        if (small.saveMsPerEvent > 0)
            std::printf(
                "saving per event: 10,000 events %.2f us, 100,000 events %.2f us, differ by %.0f %% (goal <= 20)\n",
                small.saveMsPerEvent * 1000, large.saveMsPerEvent * 1000,
                std::abs(large.saveMsPerEvent / small.saveMsPerEvent - 1) * 100);
    }
    if (all || part == QLatin1String("agreement")) {
        const double agreeSmall = measureAgreement(10000, repeats);
        const double agreeLarge = measureAgreement(100000, repeats);
        std::printf("agreement per event: 10,000 events %.2f us, 100,000 events %.2f us, differ by %.0f %%\n",
                    agreeSmall * 1000, agreeLarge * 1000, std::abs(agreeLarge / agreeSmall - 1) * 100);
    }
    if (all || part == QLatin1String("overtime")) {
        // Both runs use 2,000 events per file, so a difference per observation comes from the
        // number of files.
        const double few = measureOverTime(10, 2000, repeats);
        const double many = measureOverTime(50, 2000, repeats);
        std::printf("over time per observation: 10 files %.2f ms, 50 files %.2f ms, differ by %.0f %%\n", few, many,
                    std::abs(many / few - 1) * 100);
    }
    if (all || part == QLatin1String("workbook")) {
        // The smaller record goes first: after the larger one the peak would already be raised and
        // could hide the smaller one's growth.
        measureWorkbook(10000, repeats);
        measureWorkbook(100000, repeats);
    }
    return 0;
}
