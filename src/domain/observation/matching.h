#pragma once

#include "domain/record/observation_record.h"

#include <QList>
#include <QString>
#include <utility>

// How behaviours of different observations are recognised as the same one:
// by display name (trimmed, case-folded) and method.
namespace fennick::matching {

struct PlannedBehavior {
    QString id;
    QString name; // as this observation spells it
    QString key;  // trimmed, case-folded name
    Method method = Method::Unknown;
    int occurrence = 0; // how many earlier behaviours of this plan share key and method
};

// The plan's behaviours in plan order, each with the method the results read
// for it; a teacher/peer behaviour is frequency.
QList<PlannedBehavior> plannedBehaviors(const record::ObservationRecord &in);

// What makes behaviours of different observations one: the folded name, the
// method, and which of the plan's behaviours with both it is.
QString identityOf(const PlannedBehavior &p);

// Two plans' behaviours side by side. Behaviours without a method take no part.
struct Pairing {
    QList<qsizetype> partner; // per behaviour of the first: the same one in the second, or -1
    // Left over with the same name under another method: (first, second).
    QList<std::pair<qsizetype, qsizetype>> differentMethods;
    QList<qsizetype> onlyFirst;
    QList<qsizetype> onlySecond;
};
Pairing pair(const QList<PlannedBehavior> &first, const QList<PlannedBehavior> &second);

} // namespace fennick::matching
