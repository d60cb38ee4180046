/*
 * Keeps a session's parsed input together with the blocks and the narrative made from it.
 * setLanguage replaces only the narrative and its language code, so changing language needs no new
 * calculation.
 */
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
    language::Code language = language::Code::English; // the narrative's

    static Results compute(const QVariantMap &summary, const language::Texts &lang = {});
    // The narrative written again in `lang`.
    void setLanguage(const language::Texts &lang);
};

} // namespace fennick::results
