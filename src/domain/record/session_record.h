#pragma once

#include "domain/models/event_kinds.h"
#include "domain/time_util.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace fennick {

// The values the live page is constructed with. Fixed for the life of the page.
struct ObservationPlan {
    std::optional<QString> sessionId;
    QString studentId;
    std::optional<QString> studentName;
    QString studentInitials;
    QStringList behaviorIds;
    int numIntervals = 0;
    int intervalSeconds = 10;
    bool useCompositePeer = false;
    QVariantMap studentModeByBehaviorId; // id -> short method key
    QVariantMap behaviorDefinitions;     // id -> trimmed definition or ""
    std::optional<int> targetIntervals;
    QVariant cadenceStopAfterN;
    QVariant sessionLimitMinutes;
    // Where and by whom; empty when not given (and then left out of the summary).
    QString setting;
    QString observer;
    QString reason;
    // The phase this observation belongs to; empty when not given.
    QString phase;

    // The hand-over as a plain map (QML builds the plan this way).
    QVariantMap toVariantMap() const;
    static ObservationPlan fromVariantMap(const QVariantMap &m);
};

struct BehaviorEvent {
    QString behaviorId;
    QString behaviorLabel;
    Method method = Method::Frequency;
    Action action = Action::Count;
    Subject subject = Subject::Target;
    int intervalIndex = 0;
    Micros timestamp = 0;

    static const QStringList kMapKeys;
    QVariantMap toMap() const;
};

namespace summary {
// The eighteen keys of the session summary, in their order.
extern const QStringList kKeys;
// Present only in an observation recovered from its journal: when recording stopped.
extern const QString kRecovery;
} // namespace summary

} // namespace fennick
