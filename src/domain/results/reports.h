#pragma once

#include "domain/results/results.h"

namespace fennick::results {

// The plain-text report: the narrative and the three tables.
QString buildFullTxt(const Results &r);
// The same text as an RTF document.
QString buildRtf(const QString &fullTxt);

} // namespace fennick::results
