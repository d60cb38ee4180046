/*
 * Holds one live observation as plain state: tick() moves the clock, press() and addNote() fill
 * the lists, and buildSessionSummary() turns it all into a map. The plan and names come first, and
 * kindsOf() derives from them the method an id is recorded with, which press(), canPress() and
 * tick() follow. Interval marks go through markSlot() for their interval and subject, and leave a
 * key in m_markedIntervals that blocks a second one. Outside start() and end(), ticks, presses,
 * notes and undo() change nothing.
 */
#include "recording_engine.h"

#include "domain/models/behavior.h"
#include "domain/models/event_kinds.h"
#include "domain/models/interval_math.h"
#include "domain/record/record_keys.h"

#include <QCoreApplication>

namespace fennick {

namespace {
QString markKey(const QString &id, Subject subject, int index) { return intervals::markKey(id, subject, index); }

QString undoneWhat(const BehaviorEvent &e)
{
    switch (e.method) {
    case Method::Duration:
        return e.action == Action::Start ? QCoreApplication::translate("Undo", "duration start")
                                         : QCoreApplication::translate("Undo", "duration stop");
    case Method::Partial:
        return QCoreApplication::translate("Undo", "partial interval mark");
    case Method::Whole:
        return QCoreApplication::translate("Undo", "whole interval mark");
    case Method::Momentary:
        return QCoreApplication::translate("Undo", "momentary mark");
    case Method::Frequency:
    case Method::Unknown:
        break;
    }
    return QCoreApplication::translate("Undo", "count");
}
} // namespace

void RecordingEngine::setPlan(const ObservationPlan &plan)
{
    m_plan = plan;
    // The cached methods come from the previous plan's modes; kindsOf() works them out again when
    // next asked.
    m_kinds.clear();
    if (m_plan.intervalSeconds < 1) // every interval rule divides by it
        m_plan.intervalSeconds = 1;
}

void RecordingEngine::setNames(const QHash<QString, QString> &names, const QHash<QString, QString> &actors)
{
    m_behaviorNames = names;
    m_behaviorActors = actors;
    m_kinds.clear();
}

// ---- queries -------------------------------------------------------------

int RecordingEngine::currentIntervalIndex() const { return intervals::intervalIndex(m_elapsedSeconds, intervalLen()); }

bool RecordingEngine::isCompositeTurn() const
{
    return intervals::isCompositeTurn(m_plan.useCompositePeer, m_elapsedSeconds, intervalLen());
}

Subject RecordingEngine::currentSubjectForIntervals() const
{
    return intervals::subjectFor(m_plan.useCompositePeer, m_elapsedSeconds, intervalLen());
}

int RecordingEngine::secsToNextBoundary() const
{
    return intervals::secsToNextBoundary(m_elapsedSeconds, intervalLen());
}

bool RecordingEngine::inMomentaryWindow() const
{
    return intervals::inMomentaryWindow(m_running, m_elapsedSeconds, intervalLen());
}

// Worked out when an id is first asked about and kept until setPlan() or setNames() clears the
// cache. The reference points into the hash, where a later insertion may move the entries, so copy
// the field at once, as actorFor() and methodFor() do.
const RecordingEngine::Kinds &RecordingEngine::kindsOf(const QString &id) const
{
    auto it = m_kinds.constFind(id);
    if (it == m_kinds.cend()) {
        // An id without an actor counts as a student's. A teacher or peer behaviour is a count,
        // whatever mode the plan lists for it.
        const ActorKind actor = actorFromText(m_behaviorActors.value(id, textOf(ActorKind::Student)));
        const Method method = actor == ActorKind::TeacherPeer
                                  ? Method::Frequency
                                  : methodFromPlanEntry(m_plan.studentModeByBehaviorId.value(id));
        it = m_kinds.insert(id, Kinds{actor, method});
    }
    return *it;
}

ActorKind RecordingEngine::actorFor(const QString &id) const { return kindsOf(id).actor; }

QString RecordingEngine::displayName(const QString &id) const { return m_behaviorNames.value(id, id); }

Method RecordingEngine::methodFor(const QString &id) const { return kindsOf(id).method; }

int RecordingEngine::plannedTotalIntervals() const
{
    return intervals::plannedTotalIntervals(m_plan.numIntervals, m_plan.useCompositePeer);
}

bool RecordingEngine::hasAnyMomentaryTarget() const
{
    for (const QString &id : m_plan.behaviorIds)
        if (actorFor(id) == ActorKind::Student && methodFor(id) == Method::Momentary)
            return true;
    return false;
}

bool RecordingEngine::inGrace() const
{
    const int total = plannedTotalIntervals();
    // A total below 1 means no planned end, hence no grace. The product is taken in 64 bits
    // because a long plan could overflow an int. Ten intervals of 15 seconds reach the grace at
    // second 150.
    return total >= 1 && qint64(m_elapsedSeconds) >= qint64(total) * intervalLen();
}

RecordingEngine::MarkSlot RecordingEngine::markSlot(Method method) const
{
    if (!inGrace())
        return {true, currentSubjectForIntervals(), currentIntervalIndex()};
    // Marks past the plan would count more intervals than there are.
    const int last = plannedTotalIntervals() - 1;
    // With 10 planned intervals last is 9, so a momentary mark at second 151 goes to index 9
    // although the clock has left that interval. The subject follows the index, not the clock, or
    // the mark could land on the wrong turn.
    return {method == Method::Momentary, intervals::subjectForIndex(m_plan.useCompositePeer, last), last};
}

bool RecordingEngine::isMarked(const QString &id, const MarkSlot &slot) const
{
    return m_markedIntervals.contains(markKey(id, slot.subject, slot.index));
}

// Repeats the refusals of press() without changing any state, so a new rule in one belongs in the
// other too. Counts and durations pass whenever the session runs.
bool RecordingEngine::canPress(const QString &id) const
{
    if (!m_running)
        return false;
    const Method method = methodFor(id);
    if (isIntervalMethod(method)) {
        const MarkSlot slot = markSlot(method);
        if (!slot.open || isMarked(id, slot))
            return false;
    }
    if (method == Method::Momentary && !inMomentaryWindow())
        return false;
    return true;
}

bool RecordingEngine::asksForCompositeMark(const QString &id) const
{
    const Method method = methodFor(id);
    if (!m_running || !isIntervalMethod(method) || actorFor(id) != ActorKind::Student)
        return false;
    const MarkSlot slot = markSlot(method);
    // In the grace the clock's turn is that of an interval past the plan, so the last planned
    // interval's subject decides instead.
    const bool compositeSlot = inGrace() ? slot.subject == Subject::Composite : isCompositeTurn();
    return slot.open && !isMarked(id, slot) && compositeSlot;
}

void RecordingEngine::setNames(const BehaviorMap &library)
{
    QHash<QString, QString> names;
    QHash<QString, QString> actors;
    for (const QString &id : library.ids()) {
        const BehaviorDef *d = library.find(id);
        names.insert(id, d->label.isEmpty() ? id : d->label);
        actors.insert(id, d->actor);
    }
    setNames(names, actors);
}

QVariantMap RecordingEngine::buildSessionSummary() const
{
    QVariantMap names;
    for (auto it = m_behaviorNames.cbegin(); it != m_behaviorNames.cend(); ++it)
        names.insert(it.key(), it.value());
    QVariantMap actors;
    for (auto it = m_behaviorActors.cbegin(); it != m_behaviorActors.cend(); ++it)
        actors.insert(it.key(), it.value());
    QVariantList events;
    events.reserve(m_events.size());
    for (const BehaviorEvent &e : m_events)
        events << e.toMap();
    const QVariantMap plan = m_plan.toVariantMap();
    QVariantMap s;
    // These keys are present even where the plan has no value; the texts and notes further down
    // are left out when empty.
    for (const QString &k :
         {key::SessionId, key::StudentId, key::StudentName, key::StudentInitials, key::BehaviorIds, key::NumIntervals,
          key::IntervalSeconds, key::UseCompositePeer, key::StudentModeByBehaviorId, key::TargetIntervals,
          key::CadenceStopAfterN, key::SessionLimitMinutes, key::BehaviorDefinitions})
        s.insert(k, plan.value(k));
    s.insert(key::StartedAt, m_startedAt ? QVariant(formatTimestamp(*m_startedAt)) : QVariant());
    s.insert(key::ElapsedSeconds, m_elapsedSeconds);
    s.insert(key::BehaviorNames, names);
    s.insert(key::BehaviorActors, actors);
    s.insert(key::BehaviorEvents, events);
    if (!m_plan.setting.isEmpty())
        s.insert(key::Setting, m_plan.setting);
    if (!m_plan.observer.isEmpty())
        s.insert(key::Observer, m_plan.observer);
    if (!m_plan.reason.isEmpty())
        s.insert(key::Reason, m_plan.reason);
    if (!m_plan.phase.isEmpty())
        s.insert(key::Phase, m_plan.phase);
    if (!m_notes.isEmpty()) {
        QVariantList list;
        list.reserve(m_notes.size());
        for (const notes::Note &n : m_notes)
            list << n.toMap();
        s.insert(key::Notes, list);
    }
    return s;
}

// ---- operations ----------------------------------------------------------

bool RecordingEngine::start(Micros now)
{
    if (m_running)
        return false;
    m_running = true;
    m_startedAt = now;
    m_elapsedSeconds = 0;
    m_markedIntervals.clear();
    return true;
}

// Reports what the new second brought but doesn't stop the session: shouldEnd stays true on later
// ticks until the caller calls end().
RecordingEngine::TickOutcome RecordingEngine::tick()
{
    TickOutcome out;
    if (!m_running)
        return out;
    // Read before the clock moves, so that the opening is reported on the tick that goes from
    // closed to open and not repeated.
    const bool windowWasOpen = inMomentaryWindow();
    ++m_elapsedSeconds;
    out.ticked = true;
    const qint64 e = m_elapsedSeconds;
    const int l = intervalLen();
    const int total = plannedTotalIntervals();
    // Only boundaries that open a planned interval: the final one ends the plan.
    if (e % l == 0 && (total < 1 || e < qint64(total) * l)) {
        // At second 15 of 15-second intervals this is 15 / 15 + 1 = 2, the interval now beginning;
        // interval 1 is not announced.
        out.boundaryInterval = int(e / l) + 1;
        out.compositeTurn = isCompositeTurn();
    }
    if (!windowWasOpen && inMomentaryWindow() && hasAnyMomentaryTarget()) {
        const qint64 boundary = (e + 3) / l; // the window opens three seconds before it
        // With 10 intervals of 15 seconds, second 147 gives (147 + 3) / 15 = 10: the final
        // boundary still gets its window, an eleventh would not.
        out.windowOpened = total < 1 || boundary <= total;
    }
    const int grace = hasAnyMomentaryTarget() ? 3 : 0;
    // The same plan ends at second 153 with a momentary target and at 150 without one. With no
    // planned intervals it runs until end().
    out.shouldEnd = total > 0 && e >= qint64(total) * l + grace;
    return out;
}

void RecordingEngine::append(const QString &id, Method method, Action action, Subject subject, int index, Micros now)
{
    m_events.append(BehaviorEvent{id, displayName(id), method, action, subject, index, now});
}

RecordingEngine::Press RecordingEngine::press(const QString &id, Micros now)
{
    if (!m_running)
        return Press::Ignored;
    const Method method = methodFor(id);
    const int index = currentIntervalIndex();
    if (actorFor(id) == ActorKind::TeacherPeer || method == Method::Frequency) {
        append(id, Method::Frequency, Action::Count, Subject::Target, index, now);
        return Press::RecordedAndFlash;
    }
    if (method == Method::Duration) {
        // An id with no entry reads false, so its first press starts the timing and the next one
        // stops it.
        const bool nowRunning = !m_durationActive.value(id, false);
        m_durationActive.insert(id, nowRunning);
        append(id, Method::Duration, nowRunning ? Action::Start : Action::Stop, Subject::Target, index, now);
        return Press::Recorded;
    }
    if (method == Method::Momentary && !inMomentaryWindow())
        return Press::FlashOnly;
    const MarkSlot slot = markSlot(method);
    if (!slot.open)
        return Press::Ignored;
    // One mark for an id, subject and interval: a second press is ignored until undo() removes the
    // tap and its key.
    const QString key = markKey(id, slot.subject, slot.index);
    if (m_markedIntervals.contains(key))
        return Press::Ignored;
    m_markedIntervals.insert(key);
    append(id, method, Action::Tap, slot.subject, slot.index, now);
    return Press::RecordedAndFlash;
}

// Fixes the time before there is any text, so the note keeps this moment however much later
// addNote() is called with it.
notes::Note RecordingEngine::noteMoment(Micros now) const
{
    notes::Note n;
    n.sessionSeconds = m_elapsedSeconds;
    n.intervalIndex = currentIntervalIndex();
    n.timestamp = formatTimestamp(now);
    return n;
}

std::optional<notes::Note> RecordingEngine::addNote(notes::Note moment, const QString &text)
{
    if (!m_running || m_notes.size() >= notes::kMaxNotes)
        return std::nullopt;
    moment.text = notes::cleanLine(text, notes::kMaxNoteChars);
    if (moment.text.isEmpty())
        return std::nullopt;
    m_notes.append(moment);
    m_noteAfter.append(m_events.size());
    return moment;
}

// A note taken after 5 events stores 5 and is the latest while the list holds 5. A sixth event is
// undone first; then the sizes match again and the note is next. m_noteAfter must therefore stay
// in step with m_notes.
bool RecordingEngine::lastIsNote() const { return !m_notes.isEmpty() && m_noteAfter.constLast() == m_events.size(); }

std::optional<QString> RecordingEngine::undo()
{
    if (!m_running)
        return std::nullopt;
    if (lastIsNote()) {
        const notes::Note n = m_notes.takeLast();
        m_noteAfter.removeLast();
        return QCoreApplication::translate("Undo", "Undone: note at %1").arg(n.timeText());
    }
    if (m_events.isEmpty())
        return std::nullopt;
    const BehaviorEvent e = m_events.takeLast();
    // The key is rebuilt from the event's own subject and index, since the clock may have moved
    // on; left in place, it would keep that interval closed. Counts have no such state.
    if (e.action == Action::Tap)
        m_markedIntervals.remove(markKey(e.behaviorId, e.subject, e.intervalIndex));
    else if (e.method == Method::Duration)
        m_durationActive.insert(e.behaviorId, e.action == Action::Stop); // back to before the press
    const QString where =
        e.subject == Subject::Composite
            ? QCoreApplication::translate("Undo", "interval %1, composite peer").arg(e.intervalIndex + 1)
            : QCoreApplication::translate("Undo", "interval %1").arg(e.intervalIndex + 1);
    // One arg() call fills the three places in a single pass, so a label that itself contains %2
    // stays as it is.
    return QCoreApplication::translate("Undo", "Undone: %1, %2 (%3)").arg(e.behaviorLabel, undoneWhat(e), where);
}

bool RecordingEngine::end()
{
    if (!m_running)
        return false;
    m_running = false;
    return true;
}

} // namespace fennick
