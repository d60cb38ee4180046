#pragma once

#include "domain/results/blocks.h"

namespace fennick::results {

QString studentShort(const ResultsInput &in);
QString prettyMethodShort(Method method);
QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals);

} // namespace fennick::results
