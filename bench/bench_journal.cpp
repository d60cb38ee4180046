// The journal of an observation in progress: how long a press takes to be on
// disk (written and flushed), and what writing it costs the UI thread's press.
//
//   bench_journal [presses] [gap-ms]
//
// Presses come `gap-ms` apart (default 1,000 presses, 20 ms: faster than any
// observer presses). Goal: the 99th percentile from press to flushed line at
// most 250 ms; the press with its journal line costs the UI thread about what
// the press alone does.
#include "domain/journal/journal.h"
#include "domain/session/recording_engine.h"
#include "platform/journal_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using namespace fennick;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

RecordingEngine engine()
{
    ObservationPlan p;
    p.studentId = "single_student";
    p.studentInitials = "B.N.";
    p.behaviorIds = {"a"};
    p.numIntervals = 1000;
    p.intervalSeconds = 10;
    p.studentModeByBehaviorId = {{"a", "frequency"}};
    RecordingEngine e;
    e.setPlan(p);
    e.setNames({{"a", "Calling out"}}, {{"a", "student"}});
    e.start(nowMicros());
    return e;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int presses = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int gapMs = argc > 2 ? std::max(0, atoi(argv[2])) : 20;
    QTemporaryDir dir;

    // Press to flushed line.
    std::vector<Clock::time_point> pressedAt(size_t(presses) + 1);
    std::vector<double> latency(size_t(presses), -1);
    std::mutex m;
    RecordingEngine e = engine();
    {
        journal::Writer writer(dir.filePath("bench.journal"), journal::headerLine(e.buildSessionSummary(), "bench"), {},
                               [&](qint64 lines) {
                                   const auto now = Clock::now();
                                   std::lock_guard g(m);
                                   // Line 1 is the header; press i is line i + 2.
                                   for (qint64 i = 0; i < lines - 1 && i < presses; ++i)
                                       if (latency[size_t(i)] < 0)
                                           latency[size_t(i)] = ms(now - pressedAt[size_t(i)]);
                               });
        for (int i = 0; i < presses; ++i) {
            {
                std::lock_guard g(m);
                pressedAt[size_t(i)] = Clock::now();
            }
            e.press("a", nowMicros());
            writer.append(journal::eventLine(e.events().constLast()));
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        }
        while (writer.linesOnDisk() < presses + 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("press to flushed line over %d presses %d ms apart: median %.2f ms, 99th percentile %.2f ms, "
                "worst %.2f ms (goal: 99th at most 250 ms)\n",
                presses, gapMs, percentile(latency, 0.5), percentile(latency, 0.99),
                *std::max_element(latency.begin(), latency.end()));

    // The UI thread's part of a press: the engine alone, and with its line handed to the writer.
    const int n = 100000;
    RecordingEngine bare = engine();
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i)
        bare.press("a", nowMicros());
    const double alone = ms(Clock::now() - t0) * 1000.0 / n;
    RecordingEngine kept = engine();
    double withJournal = 0;
    {
        journal::Writer writer(dir.filePath("cost.journal"), journal::headerLine(kept.buildSessionSummary(), "bench"),
                               {});
        t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            kept.press("a", nowMicros());
            writer.append(journal::eventLine(kept.events().constLast()));
        }
        withJournal = ms(Clock::now() - t0) * 1000.0 / n;
    }
    std::printf("UI thread per press: %.2f us alone, %.2f us with its journal line (%.2f us more)\n", alone,
                withJournal, withJournal - alone);
    return 0;
}
