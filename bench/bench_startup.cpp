// Start-up benchmark: time from process start to the first frame of the home
// page, and peak resident memory, for the app and for a minimal Material window
// (the floor), run alternately. Usage: bench_startup [runs]
// Uses the offscreen platform unless QT_QPA_PLATFORM is set (e.g. under xvfb-run).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
struct Sample {
    double ms;
    long kib;
};

std::optional<Sample> runOnce(const QString &binary, const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(binary, {});
    QByteArray out;
    while (p.waitForReadyRead(30000)) {
        out += p.readAllStandardOutput();
        const qsizetype at = out.indexOf("FRAME ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            const double ms = t.nsecsElapsed() / 1e6;
            const long kib = out.mid(at + 6, out.indexOf('\n', at) - at - 6).trimmed().toLong();
            p.waitForFinished(10000);
            return Sample{ms, kib};
        }
    }
    p.kill();
    p.waitForFinished();
    return std::nullopt;
}

template <typename T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir home;
    // One start to create the database, so that every measured start opens an existing file.
    runOnce(PROBE_APP, home.path());
    runOnce(PROBE_FLOOR, home.path());

    std::vector<double> appMs, floorMs;
    std::vector<long> appKib, floorKib;
    for (int i = 0; i < runs; ++i) {
        const bool appFirst = i % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool isApp = (k == 0) == appFirst;
            auto s = runOnce(isApp ? PROBE_APP : PROBE_FLOOR, home.path());
            if (!s) {
                std::fprintf(stderr, "no first frame from %s\n", isApp ? "the app" : "the floor");
                return 1;
            }
            (isApp ? appMs : floorMs).push_back(s->ms);
            (isApp ? appKib : floorKib).push_back(s->kib);
        }
    }
    const double am = median(appMs), fm = median(floorMs);
    const long ak = median(appKib), fk = median(floorKib);
    std::printf("runs: %d each, alternating\n", runs);
    std::printf("first frame  app %.1f ms   floor %.1f ms   ratio %.2f (goal <= 1.15)\n", am, fm, am / fm);
    std::printf("peak memory  app %ld KiB   floor %ld KiB   ratio %.2f (goal <= 1.1)\n", ak, fk, double(ak) / fk);
    return 0;
}
