// CPU cost of the live page while a session runs (three behaviours on three
// methods, composite peer on), with the sound cue off and on, against a
// Material window that updates one label per second, run in turn. Prints CPU
// seconds per minute and the ratios of the medians.
// Usage: bench_live_cpu [rounds] [seconds per run]
// Uses the offscreen platform unless QT_QPA_PLATFORM is set (e.g. under xvfb-run).
#include "app/services.h"
#include "ui/live/live_session_screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlApplicationEngine>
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
#include <vector>

Q_IMPORT_QML_PLUGIN(FennickPlugin)

namespace {
constexpr int kWarmUpSeconds = 5;

// Runs a window for `seconds` after a warm-up and prints the CPU it used.
int child(int argc, char **argv, bool page, bool cue, int seconds)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    if (page) {
        fennick::Services::init();
        engine.load(QUrl(QStringLiteral("qrc:/Fennick/FennickApp.qml")));
    } else {
        engine.load(QUrl(QStringLiteral("qrc:/FloorClock.qml")));
    }
    if (engine.rootObjects().isEmpty())
        return 2;
    if (page) {
        QObject *window = engine.rootObjects().first();
        auto *stack = window->property("stack").value<QQuickItem *>();
        const QVariantMap plan{{"studentId", "single_student"},
                               {"studentInitials", "B.M."},
                               {"behaviorIds", QStringList{"b-partial", "b-momentary", "b-frequency"}},
                               {"numIntervals", 1000},
                               {"intervalSeconds", 10},
                               {"useCompositePeer", true},
                               {"studentModeByBehaviorId", QVariantMap{{"b-partial", "partial"},
                                                                       {"b-momentary", "momentary"},
                                                                       {"b-frequency", "frequency"}}},
                               {"behaviorDefinitions", QVariantMap{}}};
        auto *context = new QQmlContext(qmlContext(stack), &app);
        context->setContextProperty(QStringLiteral("benchPlan"), plan);
        QQmlExpression push(context, stack,
                            QStringLiteral("push('qrc:/Fennick/LiveSessionScreen.qml', { plan: benchPlan })"));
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
        std::printf("CPU %.4f\n", cpu);
        std::fflush(stdout);
        std::_Exit(0); // the measurement is out; tearing down the window adds nothing to it
    });
    return app.exec();
}

double runChild(const QString &self, const char *mode, int seconds, const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(self, {QStringLiteral("--child"), QLatin1String(mode), QString::number(seconds)});
    p.waitForFinished((kWarmUpSeconds + seconds + 60) * 1000);
    const QByteArray out = p.readAllStandardOutput();
    const qsizetype at = out.indexOf("CPU ");
    if (at < 0) {
        std::fprintf(stderr, "%s run failed: %s\n", mode, p.readAllStandardError().constData());
        return -1;
    }
    return out.mid(at + 4, out.indexOf('\n', at) - at - 4).trimmed().toDouble();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]).startsWith("page"), QByteArray(argv[2]) == "page-cue",
                     atoi(argv[3]));

    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::max(5, atoi(argv[2])) : 60;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir home;
    std::vector<double> page, cue, floor;
    for (int i = 0; i < pairs; ++i) {
        const double a = runChild(self, "page", seconds, home.path());
        const double c = runChild(self, "page-cue", seconds, home.path());
        const double b = runChild(self, "floor", seconds, home.path());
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
