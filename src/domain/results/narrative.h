#pragma once

#include "domain/results/blocks.h"

namespace fennick::results {

QString studentShort(const ResultsInput &in);
QString inferMethodForBehavior(const ResultsInput &in, const QString &id);
QString prettyMethodShort(const QString &key);
QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals);

} // namespace fennick::results
