#pragma once

#include "domain/models/behavior.h"
#include "domain/record/observer_notes.h"
#include "domain/record/session_record.h"
#include "domain/time_util.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace fennick {

// The rules of one live observation: the session clock, intervals and turns,
// the momentary window, what a press records, the automatic stop, undo and the
// summary. No timers and no UI: the live page drives tick() once a second and
// hands in the wall-clock time of each press.
class RecordingEngine {
public:
    void setPlan(const ObservationPlan &plan);
    const ObservationPlan &plan() const { return m_plan; }
    // Display names and actors of the planned behaviours, as loaded.
    void setNames(const QHash<QString, QString> &names, const QHash<QString, QString> &actors);
    // The same from the library's behaviours (an unnamed one goes by its id).
    void setNames(const BehaviorMap &library);
    const QHash<QString, QString> &behaviorNames() const { return m_behaviorNames; }
    const QHash<QString, QString> &behaviorActors() const { return m_behaviorActors; }

    // State
    bool running() const { return m_running; }
    std::optional<Micros> startedAt() const { return m_startedAt; }
    int elapsedSeconds() const { return m_elapsedSeconds; }
    bool durationActive(const QString &id) const { return m_durationActive.value(id, false); }
    const QSet<QString> &markedIntervals() const { return m_markedIntervals; }
    const QList<BehaviorEvent> &events() const { return m_events; }
    const QList<notes::Note> &notes() const { return m_notes; }

    // Queries
    int intervalLen() const { return m_plan.intervalSeconds; }
    int currentIntervalIndex() const;
    bool isCompositeTurn() const;
    Subject currentSubjectForIntervals() const;
    int secsToNextBoundary() const;
    bool inMomentaryWindow() const;
    Method methodFor(const QString &id) const;
    ActorKind actorFor(const QString &id) const;
    QString displayName(const QString &id) const;
    int plannedTotalIntervals() const;
    bool hasAnyMomentaryTarget() const;
    // The seconds after the final boundary that the momentary window still covers.
    bool inGrace() const;
    // Whether a press of this behaviour can record now.
    bool canPress(const QString &id) const;
    // Whether the button asks for a composite-peer mark now.
    bool asksForCompositeMark(const QString &id) const;
    QVariantMap buildSessionSummary() const;

    // Operations. start() and end() return false when they change nothing.
    bool start(Micros now);
    struct TickOutcome {
        bool ticked = false;
        int boundaryInterval = 0; // a planned interval began: its number from 1, else 0
        bool compositeTurn = false;
        bool windowOpened = false; // the momentary window before a boundary opened
        bool shouldEnd = false;    // the planned intervals (and the grace) are over
    };
    TickOutcome tick();
    enum class Press { Ignored, FlashOnly, Recorded, RecordedAndFlash };
    Press press(const QString &id, Micros now);
    // The session time and interval a note taken now belongs to.
    notes::Note noteMoment(Micros now) const;
    // Keeps a note taken at `moment` with `text` (cleaned); nothing when the
    // text is empty, the session is not running or holds kMaxNotes already.
    std::optional<notes::Note> addNote(notes::Note moment, const QString &text);
    // Takes back the most recent event or note, whichever came last; its
    // description, or nothing.
    std::optional<QString> undo();
    // Whether undo() would take back a note.
    bool lastIsNote() const;
    bool end();

private:
    // Where an interval press of this method lands now: in the grace after the
    // final boundary a momentary mark belongs to the last planned interval and
    // partial or whole marks have no interval left (open is false).
    struct MarkSlot {
        bool open = true;
        Subject subject = Subject::Target;
        int index = 0;
    };
    MarkSlot markSlot(Method method) const;
    bool isMarked(const QString &id, const MarkSlot &slot) const;
    void append(const QString &id, Method method, Action action, Subject subject, int index, Micros now);

    ObservationPlan m_plan;
    bool m_running = false;
    std::optional<Micros> m_startedAt;
    int m_elapsedSeconds = 0;
    QHash<QString, QString> m_behaviorNames;
    QHash<QString, QString> m_behaviorActors;
    // Each id's actor and method as the plan and the names give them: asked
    // for every button at every tick, made once.
    struct Kinds {
        ActorKind actor;
        Method method;
    };
    const Kinds &kindsOf(const QString &id) const;
    mutable QHash<QString, Kinds> m_kinds;
    QHash<QString, bool> m_durationActive;
    QSet<QString> m_markedIntervals;
    QList<BehaviorEvent> m_events;
    QList<notes::Note> m_notes;
    // For each note, how many events came before it: the order of the two lists.
    QList<qsizetype> m_noteAfter;
};

} // namespace fennick
