#pragma once

#include "trends.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What the over-time page says in words and writes as CSV: the figures as
// text, the dates, the phases' lines. The computing is trends.h's.
namespace fennick::trends {

// A value as the page shows it ("30.0 %", "2.5×", "02:30"), or as the CSV holds it (no units).
QString pageText(Measure::Format format, const std::optional<double> &value);
QString csvText(Measure::Format format, const std::optional<double> &value);

// What a goal is measured in, as the page asks for it ("% of intervals", "per minute", "% of session").
QString goalUnit(const Card &card);
// A value of the card's chart with its unit: "42.0 %", "1.25 per min".
QString chartValueText(const Card &card, double value);
// The format of what a card's chart shows.
Measure::Format chartFormat(Method method);
// A level or goal with its unit: "42.0 %", "1.25 per min".
QString valueText(Measure::Format format, double v);
// A slope with its sign: "+4.2 % per observation"; one that rounds to nothing is "+0.0".
QString slopeText(Measure::Format format, double v);
// The observation's date as a table row shows it, and as the chart's axis does.
QString dateText(const record::ObservationRecord &in);
QString shortDate(const record::ObservationRecord &in);

// One row per observation, behaviour and measure, in page order; UTF-8 with a
// byte-order mark, CRLF line ends.
QByteArray csv(const Overview &overview);

} // namespace fennick::trends
