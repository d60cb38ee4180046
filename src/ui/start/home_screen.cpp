#include "home_screen.h"

#include "domain/observation_file.h"
#include "platform/platform.h"
#include "ui/common/page_support.h"
#include "ui/trends/over_time_screen.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace fennick {

void HomeScreenState::setOpening(bool on)
{
    if (m_opening == on)
        return;
    m_opening = on;
    emit openingChanged();
}

void HomeScreenState::chooseObservation()
{
    if (m_opening)
        return;
    askForObservations(
        *m_services, this, false, [this](const QStringList &paths) { openObservation(paths.first()); },
        [this] { emit actionFinished(); });
}

void HomeScreenState::chooseObservationsOverTime()
{
    askForObservations(
        *m_services, this, true,
        [this](const QStringList &paths) {
            const int n = int(paths.size());
            if (n < OverTimeScreenState::kMinFiles || n > OverTimeScreenState::kMaxFiles)
                say(QStringLiteral("Choose from %1 to %2 observations (%3 chosen).")
                        .arg(OverTimeScreenState::kMinFiles)
                        .arg(OverTimeScreenState::kMaxFiles)
                        .arg(n));
            else
                emit overTimeChosen(paths);
            emit actionFinished();
        },
        [this] { emit actionFinished(); });
}

void HomeScreenState::openObservation(const QString &path)
{
    if (m_opening)
        return;
    setOpening(true);
    // A large file takes a moment to parse: the window keeps drawing meanwhile.
    QtConcurrent::run([path] {
        return observation::readFile(path);
    }).then(this, [this, path](const observation::ReadResult &read) {
        setOpening(false);
        if (read.ok()) {
            const QString name = QFileInfo(path).fileName();
            emit observationOpened(*read.summary, name);
            say(QStringLiteral("Opened: ") + name);
        } else {
            say(read.error);
        }
        emit actionFinished();
    });
}

} // namespace fennick
