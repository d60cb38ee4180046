#pragma once

#include "domain/language/language.h"
#include "domain/results/blocks.h"

namespace fennick::results {

// The student as the narrative names them: initials, else the name.
QString studentShort(const ResultsInput &in, const language::Texts &lang = {});
// A method as the reports name it; the CSVs keep the English name.
QString prettyMethodShort(Method method, const language::Texts &lang = {});
// The narrative, in `lang` (English by default).
QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals, const language::Texts &lang = {});

} // namespace fennick::results
