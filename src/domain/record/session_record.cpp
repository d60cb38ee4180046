/*
 * Turns the observation plan into a summary map and back, and an event into its map, all under the
 * shared keys. toVariantMap and fromVariantMap mirror each other, so a new plan field belongs in
 * both. Most values are read back with Qt's own conversions, so a count written as the text "12"
 * gives 12. The key lists at the end give the keys a fixed order, which a QVariantMap, sorted by
 * key, does not keep.
 */
#include "session_record.h"

#include "domain/record/observer_notes.h"
#include "domain/record/record_keys.h"

namespace fennick {

namespace {
// No text becomes an invalid value, while an empty text stays a text; textOpt relies on this to
// tell the two apart.
QVariant optText(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
std::optional<QString> textOpt(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}
} // namespace

QVariantMap ObservationPlan::toVariantMap() const
{
    QVariantMap m;
    m.insert(key::SessionId, optText(sessionId));
    m.insert(key::StudentId, studentId);
    m.insert(key::StudentName, optText(studentName));
    m.insert(key::StudentInitials, studentInitials);
    m.insert(key::BehaviorIds, behaviorIds);
    m.insert(key::NumIntervals, numIntervals);
    m.insert(key::IntervalSeconds, intervalSeconds);
    m.insert(key::UseCompositePeer, useCompositePeer);
    m.insert(key::StudentModeByBehaviorId, studentModeByBehaviorId);
    m.insert(key::BehaviorDefinitions, behaviorDefinitions);
    // A missing target keeps its key with an invalid value, which fromVariantMap reads back as no
    // target, not as 0.
    m.insert(key::TargetIntervals, targetIntervals ? QVariant(*targetIntervals) : QVariant());
    m.insert(key::CadenceStopAfterN, cadenceStopAfterN);
    m.insert(key::SessionLimitMinutes, sessionLimitMinutes);
    // These four differ from the fields above: when empty, the key itself is left out.
    if (!setting.isEmpty())
        m.insert(key::Setting, setting);
    if (!observer.isEmpty())
        m.insert(key::Observer, observer);
    if (!reason.isEmpty())
        m.insert(key::Reason, reason);
    if (!phase.isEmpty())
        m.insert(key::Phase, phase);
    return m;
}

ObservationPlan ObservationPlan::fromVariantMap(const QVariantMap &m)
{
    ObservationPlan p;
    p.sessionId = textOpt(m.value(key::SessionId));
    p.studentId = m.value(key::StudentId).toString();
    p.studentName = textOpt(m.value(key::StudentName));
    p.studentInitials = m.value(key::StudentInitials).toString();
    p.behaviorIds = m.value(key::BehaviorIds).toStringList();
    p.numIntervals = m.value(key::NumIntervals).toInt();
    // 10 stands in only when the key is missing; a value that is present is converted.
    p.intervalSeconds = m.value(key::IntervalSeconds, 10).toInt();
    p.useCompositePeer = m.value(key::UseCompositePeer).toBool();
    p.studentModeByBehaviorId = m.value(key::StudentModeByBehaviorId).toMap();
    p.behaviorDefinitions = m.value(key::BehaviorDefinitions).toMap();
    const QVariant t = m.value(key::TargetIntervals);
    if (t.isValid() && !t.isNull())
        p.targetIntervals = t.toInt();
    // Both limits stay QVariants, so an unset one passes through without turning into a number.
    p.cadenceStopAfterN = m.value(key::CadenceStopAfterN);
    p.sessionLimitMinutes = m.value(key::SessionLimitMinutes);
    // These four are cleaned and cut to their limits on reading; the student's name and initials
    // above are taken as written.
    p.setting = notes::fieldOf(m, key::Setting);
    p.observer = notes::fieldOf(m, key::Observer);
    p.reason = notes::reasonOf(m);
    p.phase = notes::phaseOf(m);
    return p;
}

const QStringList BehaviorEvent::kMapKeys = {
    key::BehaviorId, key::BehaviorLabel, key::Mode, key::Action, key::Subject, key::IntervalIndex, key::Timestamp,
};

QVariantMap BehaviorEvent::toMap() const
{
    // The enums go in as their texts, under the same names readEvents looks for, so an event
    // written here can be read back into EventFields. readEvents does not take the label from such
    // a map.
    return {{key::BehaviorId, behaviorId},
            {key::BehaviorLabel, behaviorLabel},
            {key::Mode, textOf(method)},
            {key::Action, textOf(action)},
            {key::Subject, textOf(subject)},
            {key::IntervalIndex, intervalIndex},
            {key::Timestamp, formatTimestamp(timestamp)}};
}

namespace summary {
// The same keys in the same order as the first group in record_keys.h. The observer's optional
// keys, such as the setting or notes, are not in this list.
const QStringList kKeys = {
    key::SessionId,       key::StudentId,         key::StudentName,
    key::StudentInitials, key::BehaviorIds,       key::NumIntervals,
    key::IntervalSeconds, key::UseCompositePeer,  key::StudentModeByBehaviorId,
    key::TargetIntervals, key::CadenceStopAfterN, key::SessionLimitMinutes,
    key::StartedAt,       key::ElapsedSeconds,    key::BehaviorNames,
    key::BehaviorActors,  key::BehaviorEvents,    key::BehaviorDefinitions,
};
const QString kRecovery = key::Recovery;
} // namespace summary

} // namespace fennick
