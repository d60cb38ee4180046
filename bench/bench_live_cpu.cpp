// CPU cost of the live page while a session runs (three behaviours on three
// methods, composite peer on, its journal on), with the sound cue off and on,
// against a Material window that updates one label per second, run in turn.
// The fair floor also appends a line to a file and syncs it to disk once a
// second on a thread of its own, as the journal does; the plain floor writes
// nothing. Prints CPU seconds per minute, frames per minute, the journal
// thread's share and the ratios of the medians.
// Usage: bench_live_cpu [rounds] [seconds per run] [--renderers]
// Uses the offscreen platform unless QT_QPA_PLATFORM is set (e.g. under xvfb-run).
// With --renderers (run it under xvfb-run with QT_QPA_PLATFORM=xcb): the live page
// with the start-up renderer choice against the floor with its default OpenGL,
// and both with the software renderer; CPU and peak memory.
#include "app/app_window.h"
#include "app/services.h"
#include "platform/renderer.h"
#include "ui/live/live_session_screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(FennickPlugin)

namespace {
constexpr int kWarmUpSeconds = 5;

// CPU seconds used so far by this process's threads named "journal".
double journalThreadSeconds()
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "journal")
            continue;
        QFile stat(tasks.filePath(tid + QStringLiteral("/schedstat"))); // nanoseconds on the CPU
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return total;
}

// What the journal does while nobody presses: one short line a second, on disk
// before the next, on a thread of its own.
void startDurableWrites(const QString &folder)
{
    const QByteArray path = (folder + QStringLiteral("/floor.journal")).toLocal8Bit();
    std::thread([path] {
        pthread_setname_np(pthread_self(), "journal");
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
        if (fd < 0)
            return;
        for (qint64 second = 0;; ++second) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const QByteArray line = QByteArrayLiteral("{\"t\":\"tick\",\"s\":") + QByteArray::number(second) +
                                    QByteArrayLiteral(",\"at\":\"2025-03-03T09:00:00.000+01:00\"}\n");
            if (::write(fd, line.constData(), size_t(line.size())) != line.size() || ::fdatasync(fd) != 0)
                return;
        }
    }).detach();
}

// Runs a window for `seconds` after a warm-up and prints the CPU it used.
int child(int argc, char **argv, bool page, bool cue, bool choose, bool durable, int seconds)
{
    QGuiApplication app(argc, argv);
    if (choose)
        fennick::renderer::applyAtStartup(); // as the app does at start-up
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    if (page) {
        fennick::Services::init();
        fennick::loadAppWindow(engine, QStringLiteral("app/FennickApp.qml"));
    } else {
        engine.load(QUrl(QStringLiteral("qrc:/FloorClock.qml")));
    }
    if (engine.rootObjects().isEmpty())
        return 2;
    if (durable)
        startDurableWrites(QDir::homePath());
    std::atomic<int> frames{0};
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first()))
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&frames] {
                ++frames;
                // FENNICK_FRAME_LOG=1: each frame's time on standard error, to tell which change drew which frame
                static const bool log = qEnvironmentVariableIsSet("FENNICK_FRAME_LOG");
                if (log)
                    std::fprintf(stderr, "frame %d at %lld ms\n", int(frames),
                                 qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count() %
                                        100000));
            },
            Qt::DirectConnection);
    if (page) {
        QObject *window = engine.rootObjects().first();
        auto *stack = window->property("stack").value<QQuickItem *>();
        const QVariantMap plan{
            {"studentId", "single_student"},
            {"studentInitials", "B.M."},
            {"behaviorIds", QStringList{"b-partial", "b-momentary", "b-frequency"}},
            {"numIntervals", 1000},
            {"intervalSeconds", 10},
            {"useCompositePeer", true},
            {"studentModeByBehaviorId",
             QVariantMap{{"b-partial", "partial"}, {"b-momentary", "momentary"}, {"b-frequency", "frequency"}}},
            {"behaviorDefinitions", QVariantMap{}}};
        auto *context = new QQmlContext(qmlContext(stack), &app);
        context->setContextProperty(QStringLiteral("benchPlan"), plan);
        QQmlExpression push(context, stack, QStringLiteral("window.show('live', { plan: benchPlan }, false)"));
        push.evaluate();
        QTimer::singleShot(500, &app, [stack, cue] {
            auto *live = stack->findChild<fennick::LiveSessionScreenState *>(QStringLiteral("liveState"));
            if (!live) {
                std::fprintf(stderr, "no live page\n");
                QCoreApplication::exit(3);
                return;
            }
            live->setSoundCue(cue);
            live->startSession();
        });
    }
    std::clock_t startCpu = 0;
    int startFrames = 0;
    double startJournal = 0;
    QTimer::singleShot(kWarmUpSeconds * 1000, &app, [&] {
        startCpu = std::clock();
        startFrames = frames;
        startJournal = journalThreadSeconds();
    });
    QTimer::singleShot((kWarmUpSeconds + seconds) * 1000, &app, [&] {
        const double cpu = double(std::clock() - startCpu) / CLOCKS_PER_SEC;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("CPU %.4f\nMEM %ld\nFRAMES %d\nJOURNAL %.6f\n", cpu, usage.ru_maxrss, frames - startFrames,
                    journalThreadSeconds() - startJournal);
        std::fflush(stdout);
        std::_Exit(0); // the measurement is out; tearing down the window adds nothing to it
    });
    return app.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Usage {
    double cpu = -1; // seconds in the run
    double megabytes = 0;
    double frames = 0;
    double journal = 0; // the journal thread's CPU seconds
};

double field(const QByteArray &out, const char *name)
{
    const QByteArray key = QByteArray(name) + ' ';
    const qsizetype at = out.indexOf(key);
    if (at < 0)
        return 0;
    return out.mid(at + key.size(), out.indexOf('\n', at) - at - key.size()).trimmed().toDouble();
}

Usage runChild(const QString &self, const char *mode, int seconds, const QString &home,
               const QMap<QString, QString> &extraEnv = {})
{
    // Each run ends with its session unsaved, which leaves its journal; the
    // next run would open the recovery dialog over the page it measures.
    QDir(home + QStringLiteral("/.local/share")).removeRecursively();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.remove("XDG_DATA_HOME");
    for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it)
        env.insert(it.key(), it.value());
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(self, {QStringLiteral("--child"), QLatin1String(mode), QString::number(seconds)});
    p.waitForFinished((kWarmUpSeconds + seconds + 60) * 1000);
    const QByteArray out = p.readAllStandardOutput();
    if (!out.contains("CPU ")) {
        std::fprintf(stderr, "%s run failed: %s\n", mode, p.readAllStandardError().constData());
        return {};
    }
    return {field(out, "CPU"), field(out, "MEM") / 1024.0, field(out, "FRAMES"), field(out, "JOURNAL")};
}

// Per-minute medians of one kind of run.
struct Series {
    std::vector<double> cpu, megabytes, frames, journal;
    void add(const Usage &u, int seconds)
    {
        const double k = 60.0 / seconds;
        cpu.push_back(u.cpu * k);
        megabytes.push_back(u.megabytes);
        frames.push_back(u.frames * k);
        journal.push_back(u.journal * k);
    }
    double cpuMedian() const { return median(cpu); }
};

double ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// The live page with the start-up choice against the fair floor on its default
// OpenGL, then both on the software renderer.
int compareRenderers(const QString &self, int pairs, int seconds, const QString &home)
{
    const QMap<QString, QString> software{{"CORVANTA_RENDERER", "software"}};
    const QMap<QString, QString> floorSoftware{{"QT_QUICK_BACKEND", "software"}};
    Series autoPage, floorGl, swPage, floorSw;
    for (int i = 0; i < pairs; ++i) {
        const Usage a = runChild(self, "page-choose", seconds, home);
        const Usage f = runChild(self, "floor-journal", seconds, home);
        const Usage s = runChild(self, "page-choose", seconds, home, software);
        const Usage fs = runChild(self, "floor-journal", seconds, home, floorSoftware);
        if (a.cpu < 0 || f.cpu < 0 || s.cpu < 0 || fs.cpu < 0)
            return 1;
        autoPage.add(a, seconds);
        floorGl.add(f, seconds);
        swPage.add(s, seconds);
        floorSw.add(fs, seconds);
        std::printf("run %d: live page (start-up choice) %.3f CPU s/min %.0f MB %.0f frames/min, fair floor (OpenGL) "
                    "%.3f %.0f MB %.0f; software: live page %.3f %.0f MB %.0f, fair floor %.3f %.0f MB %.0f\n",
                    i + 1, autoPage.cpu.back(), a.megabytes, autoPage.frames.back(), floorGl.cpu.back(), f.megabytes,
                    floorGl.frames.back(), swPage.cpu.back(), s.megabytes, swPage.frames.back(), floorSw.cpu.back(),
                    fs.megabytes, floorSw.frames.back());
        std::fflush(stdout);
    }
    std::printf("median CPU: start-up choice / OpenGL fair floor %.2f (goal at most 1.0); software / software fair "
                "floor %.2f (goal at most 1.3)\n",
                ratio(autoPage.cpuMedian(), floorGl.cpuMedian()), ratio(swPage.cpuMedian(), floorSw.cpuMedian()));
    std::printf("median frames per minute: start-up choice %.0f, OpenGL floor %.0f; software %.0f, software floor "
                "%.0f\n",
                median(autoPage.frames), median(floorGl.frames), median(swPage.frames), median(floorSw.frames));
    const double am = median(autoPage.megabytes), fm = median(floorGl.megabytes), sm = median(swPage.megabytes),
                 fsm = median(floorSw.megabytes);
    std::printf("median memory: start-up choice %.0f MB / OpenGL floor %.0f MB = %.2f; software %.0f MB / software "
                "floor %.0f MB = %.2f (goal at most 1.3 under the same renderer)\n",
                am, fm, ratio(am, fm), sm, fsm, ratio(sm, fsm));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        const QByteArray mode(argv[2]);
        return child(argc, argv, mode.startsWith("page"), mode == "page-cue", mode == "page-choose",
                     mode == "floor-journal", atoi(argv[3]));
    }

    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::max(5, atoi(argv[2])) : 60;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir home;
    if (app.arguments().contains(QStringLiteral("--renderers")))
        return compareRenderers(self, pairs, seconds, home.path());
    Series page, cue, fair, plain;
    for (int i = 0; i < pairs; ++i) {
        const Usage a = runChild(self, "page", seconds, home.path());
        const Usage c = runChild(self, "page-cue", seconds, home.path());
        const Usage f = runChild(self, "floor-journal", seconds, home.path());
        const Usage b = runChild(self, "floor", seconds, home.path());
        if (a.cpu < 0 || b.cpu < 0 || c.cpu < 0 || f.cpu < 0)
            return 1;
        page.add(a, seconds);
        cue.add(c, seconds);
        fair.add(f, seconds);
        plain.add(b, seconds);
        std::printf("run %d: CPU s/min (frames/min): live page %.3f (%.0f), with the sound cue %.3f (%.0f), fair floor "
                    "%.3f (%.0f), plain floor %.3f (%.0f); journal thread %.4f on the page, %.4f on the floor\n",
                    i + 1, page.cpu.back(), page.frames.back(), cue.cpu.back(), cue.frames.back(), fair.cpu.back(),
                    fair.frames.back(), plain.cpu.back(), plain.frames.back(), page.journal.back(),
                    fair.journal.back());
        std::fflush(stdout);
    }
    const double p = page.cpuMedian(), c = cue.cpuMedian(), f = fair.cpuMedian(), b = plain.cpuMedian();
    std::printf("median CPU s/min: live page %.3f, with the sound cue %.3f, fair floor %.3f, plain floor %.3f\n", p, c,
                f, b);
    std::printf("against the fair floor: %.2f, with the sound cue %.2f (goal: at most 1.3); against the plain floor: "
                "%.2f, %.2f\n",
                ratio(p, f), ratio(c, f), ratio(p, b), ratio(c, b));
    std::printf(
        "median frames per minute: live page %.0f, with the sound cue %.0f, fair floor %.0f, plain floor %.0f\n",
        median(page.frames), median(cue.frames), median(fair.frames), median(plain.frames));
    const double pj = median(page.journal);
    std::printf("journal thread: %.4f CPU s/min on the page (%.1f %% of its CPU), %.4f on the fair floor\n", pj,
                p > 0 ? 100.0 * pj / p : 0.0, median(fair.journal));
    return 0;
}
