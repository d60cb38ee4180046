#include "home_screen.h"

#include "domain/observation_file.h"
#include "platform/platform.h"
#include "ui/common/page_support.h"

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
        this, false, [this](const QStringList &paths) { openObservation(paths.first()); },
        [this] { emit actionFinished(); });
}

void HomeScreenState::openObservation(const QString &path)
{
    if (m_opening)
        return;
    setOpening(true);
    // A large file takes a moment to parse: the window keeps drawing meanwhile.
    QtConcurrent::run([path] { return observation::readFile(path); })
        .then(this, [this, path](const observation::ReadResult &read) {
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
