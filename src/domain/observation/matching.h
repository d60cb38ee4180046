#pragma once

#include "domain/results/summary_input.h"

#include <QList>
#include <QString>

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
QList<PlannedBehavior> plannedBehaviors(const results::ResultsInput &in);

} // namespace fennick::matching
