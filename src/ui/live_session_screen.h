#pragma once

#include "data/db/database.h"
#include "domain/session/session_record.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace fennick {

class BehaviorRepo;

// The recording engine of the live page: clock, presses, flashes, automatic
// stop and the end of the session. The page only draws what it exposes.
class LiveSessionScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap plan READ planMap WRITE setPlanMap NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY changed)
    Q_PROPERTY(bool loadingNames READ loadingNames NOTIFY changed)
    Q_PROPERTY(QString namesError READ namesError NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool compositeTurn READ isCompositeTurn NOTIFY changed)
    Q_PROPERTY(QString turnLabel READ turnLabel NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
    Q_PROPERTY(QString sessionText READ sessionText NOTIFY changed)
    Q_PROPERTY(QString intervalsText READ intervalsText NOTIFY changed)
    Q_PROPERTY(QString badgeAccessibleName READ badgeAccessibleName NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool confirmPending READ confirmPending NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    // Off until switched on; then on for the rest of the program's run.
    Q_PROPERTY(bool soundCue READ soundCue WRITE setSoundCue NOTIFY soundCueChanged)
    // What the page lays out: the sections with their button ids. It changes only
    // when the buttons themselves change, so a press in progress is never torn
    // down by the clock; the buttons read their look through buttonInfo().
    Q_PROPERTY(QVariantList sectionLayout READ sectionLayout NOTIFY layoutChanged)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit LiveSessionScreenState(QObject *parent = nullptr);
    ~LiveSessionScreenState() override;

    // Where the engine gets its database; tests replace it.
    using DatabaseOpener = std::function<DbHandle()>;
    static void setDatabaseOpener(DatabaseOpener opener);

    void setPlan(const ObservationPlan &plan);
    const ObservationPlan &plan() const { return m_plan; }
    QVariantMap planMap() const { return m_plan.toVariantMap(); }
    void setPlanMap(const QVariantMap &m) { setPlan(ObservationPlan::fromVariantMap(m)); }

    // State
    bool running() const { return m_running; }
    std::optional<Micros> startedAt() const { return m_startedAt; }
    int elapsedSeconds() const { return m_elapsedSeconds; }
    bool loadingNames() const { return m_loadingNames; }
    QString namesError() const { return m_namesError.value_or(QString()); }
    bool hasNamesError() const { return m_namesError.has_value(); }
    const QHash<QString, QString> &behaviorNames() const { return m_behaviorNames; }
    const QHash<QString, QString> &behaviorActors() const { return m_behaviorActors; }
    bool durationActive(const QString &id) const { return m_durationActive.value(id, false); }
    bool isFlashing(const QString &id) const { return m_flashing.contains(id); }
    const QSet<QString> &markedIntervals() const { return m_markedIntervals; }
    const QList<BehaviorEvent> &events() const { return m_events; }
    bool tickerActive() const { return m_ticker && m_ticker->isActive(); }
    bool confirmPending() const { return m_confirmPending; }
    Q_INVOKABLE int eventCount() const { return int(m_events.size()); }

    // Queries
    int intervalLen() const { return m_plan.intervalSeconds; }
    int currentIntervalIndex() const;
    bool isCompositeTurn() const;
    QString currentSubjectForIntervals() const;
    int secsToNextBoundary() const;
    bool inMomentaryWindow() const;
    Q_INVOKABLE QString modeFor(const QString &id) const;
    QString actorFor(const QString &id) const;
    QString displayName(const QString &id) const;
    int plannedTotalIntervals() const;
    bool hasAnyMomentaryTarget() const;
    QVariantMap buildSessionSummary() const;
    bool isButtonEnabled(const QString &id) const;
    // The seconds after the final boundary that the momentary window still covers.
    bool inGrace() const;

    // Drawn texts
    QString title() const;
    QString turnLabel() const;
    QString countdownText() const;
    QString sessionText() const;
    QString intervalsText() const;
    QString badgeAccessibleName() const { return turnLabel() + QStringLiteral(", next boundary in ") + countdownText(); }
    QVariantList sections() const;
    QVariantList sectionLayout() const { return m_layout; }
    int revision() const { return m_revision; }
    Q_INVOKABLE QVariantMap buttonInfo(const QString &id) const;
    // Behaviour ids in the order the page shows their buttons.
    QStringList buttonOrder() const;
    // Names of the running durations, in button order.
    QStringList stillTiming() const;

    // Sizes of the page: compact when the shortest side of the window is below 600.
    Q_INVOKABLE static QVariantMap metrics(qreal windowWidth, qreal windowHeight);
    Q_INVOKABLE static int buttonMinWidth(qreal sectionWidth);

    // Operations
    Q_INVOKABLE void resolveBehaviorNames();
    Q_INVOKABLE void startSession();
    Q_INVOKABLE void tick();
    Q_INVOKABLE void pressBehavior(const QString &id);
    // Keys 1 to 9 press the buttons in the order shown; a disabled button ignores its key.
    Q_INVOKABLE void pressKey(int number);
    Q_INVOKABLE void confirmEndSession();
    Q_INVOKABLE void answerEndConfirmation(bool endSession);
    // Takes back the most recent event of the running session, says what it
    // was in a message bar, and returns that text (empty: nothing to undo).
    Q_INVOKABLE QString undo();
    bool canUndo() const { return m_running && !m_events.isEmpty(); }
    static bool soundCue();
    void setSoundCue(bool on);
    Q_INVOKABLE void toggleSoundCue() { setSoundCue(!soundCue()); }
    void endSessionAndNavigate();

signals:
    void changed();
    void layoutChanged();
    // The page shows the end confirmation and answers with answerEndConfirmation().
    void confirmEndRequested(const QString &text);
    // The session ended: the page replaces itself with the results page.
    void sessionEnded(const QVariantMap &summary);
    // "End Session" confirmed before any session was started: the page goes back.
    void leaveRequested();
    // A new interval began (numbered from 1, as on the interval chip).
    void intervalBoundary(int intervalNumber, bool compositeTurn);
    // The momentary window before a boundary opened: time to look up.
    void momentaryWindowOpening();
    void soundCueChanged();

private:
    // Where an interval press of this method lands now: in the grace after the
    // final boundary a momentary mark belongs to the last planned interval and
    // partial or whole marks have no interval left (open is false).
    struct MarkSlot {
        bool open = true;
        QString subject;
        int index = 0;
    };
    MarkSlot markSlot(const QString &mode) const;
    bool isMarked(const QString &id, const MarkSlot &slot) const;

    // Every state change goes through here: the page redraws from it.
    void touch();
    QVariantList sectionsWith(bool buttonDetails) const;
    void maybeAutoStop();
    void emitCues(bool windowWasOpen);
    void flashOnce(const QString &id);
    void append(const QString &id, const QString &mode, const QString &action, const QString &subject, int index);
    void navigateToResults();

    ObservationPlan m_plan;
    bool m_running = false;
    std::optional<Micros> m_startedAt;
    int m_elapsedSeconds = 0;
    QTimer *m_ticker = nullptr;
    QHash<QString, QString> m_behaviorNames;
    QHash<QString, QString> m_behaviorActors;
    bool m_loadingNames = false;
    std::optional<QString> m_namesError;
    QHash<QString, bool> m_durationActive;
    QSet<QString> m_flashing;
    QHash<QString, QTimer *> m_flashTimers;
    QSet<QString> m_markedIntervals;
    QList<BehaviorEvent> m_events;
    bool m_confirmPending = false;
    int m_revision = 0;
    QVariantList m_layout;
    std::unique_ptr<BehaviorRepo> m_repo;
};

} // namespace fennick
