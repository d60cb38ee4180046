#pragma once

#include "domain/language/language.h"
#include "domain/results/chart_data.h"

#include <QImage>

namespace fennick {

// The results chart as a picture of a fixed width, so it looks the same in
// every report whatever the window size. Labels are written at the bars, so
// it reads in black and white too.
QImage renderChartImage(const results::ChartData &chart, int width = 1200,
                        const language::Texts &lang = language::Texts());

} // namespace fennick
