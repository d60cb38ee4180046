#include "session_record.h"

#include "domain/record/observer_notes.h"

namespace fennick {

namespace {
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
    m.insert(QStringLiteral("sessionId"), optText(sessionId));
    m.insert(QStringLiteral("studentId"), studentId);
    m.insert(QStringLiteral("studentName"), optText(studentName));
    m.insert(QStringLiteral("studentInitials"), studentInitials);
    m.insert(QStringLiteral("behaviorIds"), behaviorIds);
    m.insert(QStringLiteral("numIntervals"), numIntervals);
    m.insert(QStringLiteral("intervalSeconds"), intervalSeconds);
    m.insert(QStringLiteral("useCompositePeer"), useCompositePeer);
    m.insert(QStringLiteral("studentModeByBehaviorId"), studentModeByBehaviorId);
    m.insert(QStringLiteral("behaviorDefinitions"), behaviorDefinitions);
    m.insert(QStringLiteral("targetIntervals"), targetIntervals ? QVariant(*targetIntervals) : QVariant());
    m.insert(QStringLiteral("cadenceStopAfterN"), cadenceStopAfterN);
    m.insert(QStringLiteral("sessionLimitMinutes"), sessionLimitMinutes);
    if (!setting.isEmpty())
        m.insert(notes::kSetting, setting);
    if (!observer.isEmpty())
        m.insert(notes::kObserver, observer);
    if (!phase.isEmpty())
        m.insert(notes::kPhase, phase);
    return m;
}

ObservationPlan ObservationPlan::fromVariantMap(const QVariantMap &m)
{
    ObservationPlan p;
    p.sessionId = textOpt(m.value(QStringLiteral("sessionId")));
    p.studentId = m.value(QStringLiteral("studentId")).toString();
    p.studentName = textOpt(m.value(QStringLiteral("studentName")));
    p.studentInitials = m.value(QStringLiteral("studentInitials")).toString();
    p.behaviorIds = m.value(QStringLiteral("behaviorIds")).toStringList();
    p.numIntervals = m.value(QStringLiteral("numIntervals")).toInt();
    p.intervalSeconds = m.value(QStringLiteral("intervalSeconds"), 10).toInt();
    p.useCompositePeer = m.value(QStringLiteral("useCompositePeer")).toBool();
    p.studentModeByBehaviorId = m.value(QStringLiteral("studentModeByBehaviorId")).toMap();
    p.behaviorDefinitions = m.value(QStringLiteral("behaviorDefinitions")).toMap();
    const QVariant t = m.value(QStringLiteral("targetIntervals"));
    if (t.isValid() && !t.isNull())
        p.targetIntervals = t.toInt();
    p.cadenceStopAfterN = m.value(QStringLiteral("cadenceStopAfterN"));
    p.sessionLimitMinutes = m.value(QStringLiteral("sessionLimitMinutes"));
    p.setting = notes::fieldOf(m, notes::kSetting);
    p.observer = notes::fieldOf(m, notes::kObserver);
    p.phase = notes::phaseOf(m);
    return p;
}

const QStringList BehaviorEvent::kMapKeys = {
    QStringLiteral("behaviorId"), QStringLiteral("behaviorLabel"), QStringLiteral("mode"),
    QStringLiteral("action"),     QStringLiteral("subject"),       QStringLiteral("intervalIndex"),
    QStringLiteral("timestamp"),
};

QVariantMap BehaviorEvent::toMap() const
{
    return {{QStringLiteral("behaviorId"), behaviorId},
            {QStringLiteral("behaviorLabel"), behaviorLabel},
            {QStringLiteral("mode"), textOf(method)},
            {QStringLiteral("action"), textOf(action)},
            {QStringLiteral("subject"), textOf(subject)},
            {QStringLiteral("intervalIndex"), intervalIndex},
            {QStringLiteral("timestamp"), formatTimestamp(timestamp)}};
}

namespace summary {
const QStringList kKeys = {
    QStringLiteral("sessionId"),       QStringLiteral("studentId"),         QStringLiteral("studentName"),
    QStringLiteral("studentInitials"), QStringLiteral("behaviorIds"),       QStringLiteral("numIntervals"),
    QStringLiteral("intervalSeconds"), QStringLiteral("useCompositePeer"),  QStringLiteral("studentModeByBehaviorId"),
    QStringLiteral("targetIntervals"), QStringLiteral("cadenceStopAfterN"), QStringLiteral("sessionLimitMinutes"),
    QStringLiteral("startedAt"),       QStringLiteral("elapsedSeconds"),    QStringLiteral("behaviorNames"),
    QStringLiteral("behaviorActors"),  QStringLiteral("behaviorEvents"),    QStringLiteral("behaviorDefinitions"),
};
const QString kRecovery = QStringLiteral("recovery");
} // namespace summary

} // namespace fennick
