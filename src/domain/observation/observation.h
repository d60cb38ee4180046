#pragma once

#include "domain/record/observation_record.h"

#include <QString>

namespace fennick::observation {

// One observation read from a file, as the agreement, the over-time page and
// the command line compare them.
struct Observation {
    record::ObservationRecord input;
    QString fileName;
    QString path; // where it was read from; empty when not known
};

} // namespace fennick::observation
