/*
 * Runs the calculation for one session summary: the input is parsed first, the three blocks are
 * computed from it, and the narrative comes last because it reads all four.
 */
#include "results.h"

namespace fennick::results {

Results Results::compute(const QVariantMap &summary, const language::Texts &lang)
{
    Results r;
    r.input = ResultsInput::fromSummary(summary);
    r.freq = computeFrequency(r.input);
    r.dur = computeDuration(r.input);
    r.intervals = computeIntervals(r.input);
    r.setLanguage(lang);
    return r;
}

void Results::setLanguage(const language::Texts &lang)
{
    narrative = buildNarrative(input, freq, dur, intervals, lang);
    // Set together with the text, since buildFullTxt compares it to decide whether the stored
    // narrative can be used.
    language = lang.code();
}

} // namespace fennick::results
