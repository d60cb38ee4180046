/*
 * Backs the home page by opening saved observations off the UI thread and keeping the list of
 * recent ones. The open requests pass through readObservation, which holds m_opening true from the
 * start of the read until the failure branch or the caller's callback clears it, so one file is
 * opened at a time. A successful read also records the path in the settings and rebuilds the
 * recent list. Results return through continuations bound to this object, so members change on its
 * own thread. The recent list is never edited in place: each change goes to the settings first,
 * then refreshRecent reads everything again.
 */
#include "home_screen.h"

#include "domain/observation/observation_file.h"
#include "domain/trends/trends.h"
#include "platform/platform.h"
#include "ui/common/observe_again.h"
#include "ui/common/page_support.h"
#include "ui/start/recent_observations.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace fennick {

void HomeScreenState::setOpening(bool on)
{
    // Bindings hear of real changes only, so clearing a flag that is already clear is harmless.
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
            // Both limits are allowed: with limits of 2 and 50, a choice of 2 or 50 passes on,
            // while 1 or 51 only gets the message.
            if (n < trends::kMinObservations || n > trends::kMaxObservations)
                say(tr("Choose from %1 to %2 observations (%3 chosen).")
                        .arg(trends::kMinObservations)
                        .arg(trends::kMaxObservations)
                        .arg(n));
            else
                emit overTimeChosen(paths);
            emit actionFinished();
        },
        [this] { emit actionFinished(); });
}

void HomeScreenState::readObservation(const QString &path, std::function<void(const QVariantMap &)> use)
{
    if (m_opening)
        return;
    // Set before the worker starts, so a second request made during the read meets the check
    // above. On success it is still set when `use` runs, and `use` has to clear it on every path
    // or no later file can be opened.
    setOpening(true);
    // A large file takes a moment to parse: the window keeps drawing meanwhile.
    QtConcurrent::run([path] {
        return observation::readFile(path);
    }).then(this, [this, path, use](const observation::ReadResult &read) {
        if (!read.ok()) {
            setOpening(false);
            say(read.error);
            emit actionFinished();
            return;
        }
        // Only a file that was read gets here, so a failed open leaves the remembered list as it
        // was.
        m_services->settings().rememberObservation(path);
        refreshRecent();
        use(*read.summary);
    });
}

void HomeScreenState::openObservation(const QString &path)
{
    readObservation(path, [this, path](const QVariantMap &summary) {
        setOpening(false);
        const QString name = QFileInfo(path).fileName();
        emit observationOpened(summary, name);
        say(tr("Opened: %1").arg(name));
        emit actionFinished();
    });
}

void HomeScreenState::chooseObservationToObserveAgain()
{
    if (m_opening)
        return;
    askForObservations(
        *m_services, this, false, [this](const QStringList &paths) { observeAgainFrom(paths.first()); },
        [this] { emit actionFinished(); });
}

void HomeScreenState::observeAgainFrom(const QString &path)
{
    readObservation(path, [this](const QVariantMap &summary) {
        // The page counts as opening until one of the two callbacks runs, which is why each of
        // them clears the flag before its signal.
        observeAgain(
            *m_services, this, record::ObservationRecord::fromSummary(summary),
            [this](const QVariantMap &page) {
                setOpening(false);
                emit observeAgainReady(page);
            },
            [this] {
                setOpening(false);
                emit actionFinished();
            });
    });
}

void HomeScreenState::refreshRecent()
{
    if (!m_services)
        return;
    // Refreshes can overlap and finish in any order. If number 1 ends after number 2 has started,
    // it finds the counter at 2 and drops its entries, so old data cannot replace newer data.
    const int generation = ++m_recentGeneration;
    // The settings and the files are read on a worker: the home page is the first thing drawn.
    QtConcurrent::run([services = m_services] {
        const QStringList paths = services->settings().recentObservations();
        QList<recent::Entry> entries;
        for (const QString &path : paths)
            entries << recent::describe(path);
        return entries;
    }).then(this, [this, generation](const QList<recent::Entry> &entries) {
        if (generation != m_recentGeneration)
            return; // a later refresh is on its way
        // Nothing was shown and nothing is to be shown, so no signal is sent. An empty result
        // after a filled list still goes on and clears it.
        if (entries.isEmpty() && m_recent.isEmpty())
            return;
        m_recent.clear();
        for (const recent::Entry &e : entries) {
            // The line under the name, and what a screen reader says of the entry.
            QStringList known;
            // Empty parts are left out so that no separator dangles: initials without a date give
            // just the initials.
            for (const QString &part : {e.initials, e.date})
                if (!part.isEmpty())
                    known << part;
            const QString detail = e.readable ? known.join(QStringLiteral(" · ")) : e.reason;
            const QString spoken = e.readable ? tr("Open %1, %2, %3").arg(e.fileName, e.initials, e.date)
                                              : tr("%1: %2").arg(e.fileName, e.reason);
            m_recent << QVariantMap{{QStringLiteral("path"), e.path},         {QStringLiteral("fileName"), e.fileName},
                                    {QStringLiteral("initials"), e.initials}, {QStringLiteral("date"), e.date},
                                    {QStringLiteral("readable"), e.readable}, {QStringLiteral("reason"), e.reason},
                                    {QStringLiteral("detail"), detail},       {QStringLiteral("spoken"), spoken}};
        }
        emit recentChanged();
    });
}

void HomeScreenState::removeRecent(const QString &path)
{
    // The settings hold the list that counts. Every occurrence of exactly this path goes, and the
    // entry leaves the page once the refresh has read the rest.
    QStringList paths = m_services->settings().recentObservations();
    paths.removeAll(path);
    m_services->settings().setRecentObservations(paths);
    refreshRecent();
}

void HomeScreenState::clearRecent()
{
    m_services->settings().setRecentObservations({});
    refreshRecent();
}

} // namespace fennick
