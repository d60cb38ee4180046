#include "startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

void reportFirstFrame()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // FENNICK_PROBE_SMAPS=FILE: the process's memory map at the first frame, to tell where the megabytes go.
    if (const QByteArray out = qgetenv("FENNICK_PROBE_SMAPS"); !out.isEmpty()) {
        QFile from(QStringLiteral("/proc/self/smaps"));
        QFile to(QString::fromLocal8Bit(out));
        if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
            to.write(from.readAll());
    }
    std::printf("FRAME %ld\n", ru.ru_maxrss);
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Sees the first expose of a Qt Quick window and waits for its first frame.
class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                // The direct connection reports on whichever thread swaps the frame, without
                // waiting for the GUI event loop.
                QObject::connect(window, &QQuickWindow::frameSwapped, window, reportFirstFrame, Qt::DirectConnection);
                qApp->removeEventFilter(this);
            }
        }
        // False lets the event go on to its receiver, so the program still behaves as usual.
        return false;
    }
};

void installProbe() { qApp->installEventFilter(new FirstFrameProbe(qApp)); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
