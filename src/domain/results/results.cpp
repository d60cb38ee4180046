#include "results.h"

namespace fennick::results {

Results Results::compute(const QVariantMap &summary)
{
    Results r;
    r.input = ResultsInput::fromSummary(summary);
    r.freq = computeFrequency(r.input);
    r.dur = computeDuration(r.input);
    r.intervals = computeIntervals(r.input);
    r.narrative = buildNarrative(r.input, r.freq, r.dur, r.intervals);
    return r;
}

} // namespace fennick::results
