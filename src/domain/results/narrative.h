#pragma once

#include "domain/results/blocks.h"

namespace fennick::results {

QString studentShort(const ResultsInput &in);
// The plan's method of a student behaviour, else the first its events name;
// Unknown when neither names one.
Method inferMethodForBehavior(const ResultsInput &in, const QString &id);
QString prettyMethodShort(Method method);
QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals);

} // namespace fennick::results
