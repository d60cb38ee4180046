// CPU cost of the live page while a session runs (three behaviours on three
// methods, composite peer on), with the sound cue off and on, against a
// Material window that updates one label per second, run in turn. Prints CPU
// seconds per minute and the ratios of the medians.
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
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(FennickPlugin)

namespace {
constexpr int kWarmUpSeconds = 5;

// Runs a window for `seconds` after a warm-up and prints the CPU it used.
int child(int argc, char **argv, bool page, bool cue, bool choose, int seconds)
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
    QTimer::singleShot(kWarmUpSeconds * 1000, &app, [&] { startCpu = std::clock(); });
    QTimer::singleShot((kWarmUpSeconds + seconds) * 1000, &app, [&] {
        const double cpu = double(std::clock() - startCpu) / CLOCKS_PER_SEC;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("CPU %.4f\nMEM %ld\n", cpu, usage.ru_maxrss);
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
    double cpu = -1;
    double megabytes = 0;
};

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
    const qsizetype at = out.indexOf("CPU ");
    if (at < 0) {
        std::fprintf(stderr, "%s run failed: %s\n", mode, p.readAllStandardError().constData());
        return {};
    }
    const qsizetype mem = out.indexOf("MEM ");
    return {out.mid(at + 4, out.indexOf('\n', at) - at - 4).trimmed().toDouble(),
            mem < 0 ? 0 : out.mid(mem + 4, out.indexOf('\n', mem) - mem - 4).trimmed().toDouble() / 1024.0};
}

// The live page with the start-up choice against the floor on its default
// OpenGL, then both on the software renderer.
int compareRenderers(const QString &self, int pairs, int seconds, const QString &home)
{
    const QMap<QString, QString> software{{"CORVANTA_RENDERER", "software"}};
    const QMap<QString, QString> floorSoftware{{"QT_QUICK_BACKEND", "software"}};
    std::vector<double> autoCpu, floorCpu, swCpu, floorSwCpu, autoMem, floorMem, swMem, floorSwMem;
    for (int i = 0; i < pairs; ++i) {
        const Usage a = runChild(self, "page-choose", seconds, home);
        const Usage f = runChild(self, "floor", seconds, home);
        const Usage s = runChild(self, "page-choose", seconds, home, software);
        const Usage fs = runChild(self, "floor", seconds, home, floorSoftware);
        if (a.cpu < 0 || f.cpu < 0 || s.cpu < 0 || fs.cpu < 0)
            return 1;
        const double k = 60.0 / seconds;
        autoCpu.push_back(a.cpu * k);
        floorCpu.push_back(f.cpu * k);
        swCpu.push_back(s.cpu * k);
        floorSwCpu.push_back(fs.cpu * k);
        autoMem.push_back(a.megabytes);
        floorMem.push_back(f.megabytes);
        swMem.push_back(s.megabytes);
        floorSwMem.push_back(fs.megabytes);
        std::printf("run %d: live page (start-up choice) %.3f CPU s/min %.0f MB, floor (OpenGL) %.3f %.0f MB; "
                    "software: live page %.3f %.0f MB, floor %.3f %.0f MB\n",
                    i + 1, autoCpu.back(), a.megabytes, floorCpu.back(), f.megabytes, swCpu.back(), s.megabytes,
                    floorSwCpu.back(), fs.megabytes);
        std::fflush(stdout);
    }
    const double ac = median(autoCpu), fc = median(floorCpu), sc = median(swCpu), fsc = median(floorSwCpu);
    std::printf("median CPU: start-up choice / OpenGL floor %.2f (goal at most 1.0); software / software floor %.2f "
                "(goal at most 1.5)\n",
                fc > 0 ? ac / fc : 0.0, fsc > 0 ? sc / fsc : 0.0);
    std::printf("median memory: start-up choice %.0f MB / OpenGL floor %.0f MB = %.2f; software %.0f MB / software "
                "floor %.0f MB = %.2f (goal at most 1.3 under the same renderer)\n",
                median(autoMem), median(floorMem), median(autoMem) / std::max(1.0, median(floorMem)), median(swMem),
                median(floorSwMem), median(swMem) / std::max(1.0, median(floorSwMem)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]).startsWith("page"), QByteArray(argv[2]) == "page-cue",
                     QByteArray(argv[2]) == "page-choose", atoi(argv[3]));

    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::max(5, atoi(argv[2])) : 60;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir home;
    if (app.arguments().contains(QStringLiteral("--renderers")))
        return compareRenderers(self, pairs, seconds, home.path());
    std::vector<double> page, cue, floor;
    for (int i = 0; i < pairs; ++i) {
        const double a = runChild(self, "page", seconds, home.path()).cpu;
        const double c = runChild(self, "page-cue", seconds, home.path()).cpu;
        const double b = runChild(self, "floor", seconds, home.path()).cpu;
        if (a < 0 || b < 0 || c < 0)
            return 1;
        page.push_back(a * 60.0 / seconds);
        cue.push_back(c * 60.0 / seconds);
        floor.push_back(b * 60.0 / seconds);
        std::printf("run %d: live page %.3f, with the sound cue %.3f, floor %.3f CPU s/min\n", i + 1, page.back(),
                    cue.back(), floor.back());
        std::fflush(stdout);
    }
    const double p = median(page), c = median(cue), f = median(floor);
    std::printf("median: live page %.3f, with the sound cue %.3f, floor %.3f CPU s/min; "
                "ratio %.2f, with the sound cue %.2f (goal: at most 1.5)\n",
                p, c, f, f > 0 ? p / f : 0.0, f > 0 ? c / f : 0.0);
    return 0;
}
