#pragma once

#include "ui/common/page_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace fennick {

// The home page: opening a saved observation, observing one again, the recent list.
class HomeScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
    // The observations most recently saved or opened, as read from their files:
    // path, fileName, initials, date, readable, reason; detail (the line under the name) and spoken.
    Q_PROPERTY(QVariantList recent READ recent NOTIFY recentChanged)

public:
    explicit HomeScreenState(QObject *parent = nullptr) : PageState(parent) {}
    bool opening() const { return m_opening; }

    // Asks for a file with the open dialog, then opens it.
    Q_INVOKABLE void chooseObservation();
    // Asks for several observations with the open dialog; overTimeChosen when 2 to 50 are chosen.
    Q_INVOKABLE void chooseObservationsOverTime();
    // Reads the file off the UI thread; observationOpened on success, a message either way.
    Q_INVOKABLE void openObservation(const QString &path);
    // Asks for an observation file, then observes it again.
    Q_INVOKABLE void chooseObservationToObserveAgain();
    // Reads the file off the UI thread and sets up a new observation with its
    // plan; observeAgainReady with what the plan page opens with.
    Q_INVOKABLE void observeAgainFrom(const QString &path);

    QVariantList recent() const { return m_recent; }
    // Reads the list and its files off the UI thread.
    Q_INVOKABLE void refreshRecent();
    Q_INVOKABLE void removeRecent(const QString &path);
    Q_INVOKABLE void clearRecent();

signals:
    void openingChanged();
    void recentChanged();
    void observationOpened(const QVariantMap &summary, const QString &fileName);
    void overTimeChosen(const QStringList &paths);
    void observeAgainReady(const QVariantMap &planPage);
    // Fired once an open has finished or was cancelled, after its message (tests wait on it).
    void actionFinished();

protected:
    // The dates and the spoken lines of the recent list are in the language.
    void retranslate() override { refreshRecent(); }

private:
    void setOpening(bool on);
    // Reads the file off the UI thread; `use` gets its summary (still opening), or the reason is said.
    void readObservation(const QString &path, std::function<void(const QVariantMap &)> use);
    bool m_opening = false;
    QVariantList m_recent;
    int m_recentGeneration = 0;
};

} // namespace fennick
