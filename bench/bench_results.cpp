// Results benchmark: blocks + narrative + TXT + RTF for a large session, against
// the floor of reading every event's fields once. Usage: bench_results [repeats=5]
#include "domain/results/reports.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace fennick;

namespace {
// A two-hour session with every method: counts, duration runs and interval marks.
QVariantMap makeSummary(int events)
{
    const QString ids[] = {"f1", "f2", "d1", "p1", "w1", "m1", "t1"};
    const QString modes[] = {"frequency", "frequency", "duration", "partial", "whole", "momentary", "frequency"};
    QVariantList list;
    list.reserve(events);
    const QDateTime start(QDate(2025, 3, 3), QTime(9, 0));
    bool durationOn = false;
    for (int i = 0; i < events; ++i) {
        const int k = i % 7;
        const qint64 ms = qint64(i) * 7200000 / events;
        QString action = "count";
        if (modes[k] == "duration") {
            durationOn = !durationOn;
            action = durationOn ? "start" : "stop";
        } else if (modes[k] != "frequency") {
            action = "tap";
        }
        const int index = int(ms / 10000);
        list << QVariantMap{{"behaviorId", ids[k]},
                            {"behaviorLabel", ids[k]},
                            {"mode", modes[k]},
                            {"action", action},
                            {"subject", index % 2 ? "composite" : "target"},
                            {"intervalIndex", index},
                            {"timestamp", start.addMSecs(ms).toString("yyyy-MM-ddTHH:mm:ss.zzz")}};
    }
    QVariantMap names, actors;
    for (const QString &id : ids) {
        names.insert(id, "Behavior " + id);
        actors.insert(id, id == "t1" ? "teacher_peer" : "student");
    }
    return {{"studentInitials", "B.M."}, {"numIntervals", 360}, {"intervalSeconds", 10}, {"useCompositePeer", true},
            {"elapsedSeconds", 7200},    {"startedAt", start.toString("yyyy-MM-ddTHH:mm:ss.zzz")},
            {"behaviorNames", names},    {"behaviorActors", actors},
            {"studentModeByBehaviorId", QVariantMap{{"f1", "frequency"}, {"d1", "duration"}, {"p1", "partial"}}},
            {"behaviorEvents", list}};
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measure(int events, int repeats)
{
    const QVariantMap summary = makeSummary(events);
    std::vector<double> work, floor;
    qsizetype sink = 0;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        // The floor: read every event's fields from the same map list once.
        for (const QVariant &e : summary.value("behaviorEvents").toList()) {
            const QVariantMap m = e.toMap();
            sink += m.value("behaviorId").toString().size() + m.value("mode").toString().size() +
                    m.value("action").toString().size() + m.value("subject").toString().size() +
                    m.value("intervalIndex").toInt() + m.value("timestamp").toString().size();
        }
        floor.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const results::Results res = results::Results::compute(summary);
        const QString txt = results::buildFullTxt(res);
        const QString rtf = results::buildRtf(txt);
        sink += txt.size() + rtf.size();
        work.push_back(t.nsecsElapsed() / 1e6);
    }
    const double w = medianMs(work), f = medianMs(floor);
    std::printf("%7d events: results %.1f ms, floor %.1f ms, ratio %.2f (goal <= 5)%s\n", events, w, f, w / f,
                sink == 42 ? " " : "");
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    measure(10000, repeats);
    measure(100000, repeats);
    return 0;
}
