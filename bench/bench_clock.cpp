// Clock check: the engine's real one-second timer runs a session for a set time
// while another thread keeps a core busy; prints the session clock against the
// wall clock. Usage: bench_clock [seconds=120]
#include "domain/record/session_record.h"
#include "ui/live/live_session_screen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <thread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 120;

    std::atomic<bool> stop{false};
    std::thread busy([&] {
        volatile unsigned long x = 0;
        while (!stop.load(std::memory_order_relaxed))
            x = x * 2654435761u + 1;
    });

    fennick::ObservationPlan plan;
    plan.studentInitials = "bench";
    plan.numIntervals = 0; // never stops by itself
    plan.intervalSeconds = 10;
    fennick::LiveSessionScreenState engine;
    engine.setPlan(plan);

    QElapsedTimer wall;
    double worst = 0;
    QObject::connect(&engine, &fennick::LiveSessionScreenState::secondChanged, &app, [&] {
        if (!wall.isValid())
            return;
        const double drift = engine.elapsedSeconds() - wall.nsecsElapsed() / 1e9;
        if (engine.running() && std::abs(drift) > std::abs(worst))
            worst = drift;
    });
    wall.start();
    engine.startSession();
    QTimer::singleShot(seconds * 1000 + 500, &app, &QCoreApplication::quit);
    app.exec();
    stop = true;
    busy.join();
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    std::printf("wall clock %.3f s, session clock %d s, final difference %+.3f s, worst at a tick %+.3f s "
                "(goal: within 1 s)\n",
                wallSeconds, engine.elapsedSeconds(), engine.elapsedSeconds() - wallSeconds, worst);
    return 0;
}
