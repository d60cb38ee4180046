#pragma once

#include "domain/record/observation_record.h"
#include "domain/results/blocks.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

namespace fennick::results {

struct Results {
    ResultsInput input;
    FrequencyBlock freq;
    DurationBlock dur;
    IntervalBlock intervals;
    QString narrative;

    static Results compute(const QVariantMap &summary);
};

} // namespace fennick::results
