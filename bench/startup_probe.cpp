#include "startup_probe.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace fennick::bench {

void probeFirstFrame(QObject *engineObject)
{
    auto *engine = qobject_cast<QQmlApplicationEngine *>(engineObject);
    QObject::connect(engine, &QQmlApplicationEngine::objectCreated, engine, [](QObject *obj, const QUrl &) {
        auto *window = qobject_cast<QQuickWindow *>(obj);
        if (!window)
            return;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
            static bool done = false;
            if (done)
                return;
            done = true;
            rusage ru{};
            getrusage(RUSAGE_SELF, &ru);
            std::printf("FRAME %ld\n", ru.ru_maxrss);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }, Qt::DirectConnection);
    });
}

} // namespace fennick::bench
