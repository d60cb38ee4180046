#pragma once

#include "domain/results/results.h"

namespace fennick::results {

// "Recovered after an interruption: recording stopped at 10:14:32 AM, 12:31 into
// the session." for an observation recovered from its journal; else empty.
QString recoveryNotice(const ResultsInput &in, const language::Texts &lang = {});

// The plain-text report: the narrative and the three tables, in `lang`.
QString buildFullTxt(const Results &r, const language::Texts &lang = {});
// The same text as an RTF document.
QString buildRtf(const QString &fullTxt, const language::Texts &lang = {});

} // namespace fennick::results
