#pragma once

#include "domain/models/behavior.h"
#include "domain/record/observation_record.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace fennick::record {

// The plan of a finished observation, to observe the same again: what the
// plan page opens with, before the student and the behaviours are stored.
struct PlanAgain {
    QString student; // cleaned; empty when the observation names no student
    // The plan's behaviours in its order, each once, as the library would take them.
    QList<BehaviorDef> behaviors;
    // Per behaviour, the method it was planned with; nothing when none.
    QList<std::optional<QVariant>> methods;
    // Interval count and length, composite peer, setting, observer, phase and limits.
    QVariantMap initial;
};
PlanAgain planAgain(const record::ObservationRecord &in);

} // namespace fennick::record
