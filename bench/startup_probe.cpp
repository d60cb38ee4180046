/*
 * Chains three moments of a start: installProbe() puts a filter on the new application, the filter
 * hooks the first Qt Quick window it sees exposed, and that window's frame signal prints the
 * figure and asks the application to quit.
 */
#include "startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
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
