#pragma once

#include "domain/language/language.h"
#include "domain/time_util.h"

#include <QString>

namespace fennick::results {

// What the tables and the report show for a missing value.
inline const QString kDash = QStringLiteral("—");

// Fixed point from the exact binary value, ties rounded half up (away from zero):
// 6.25 reads 6.3 with one decimal, where printf would give 6.2.
QString formatFixed(double value, int decimals);
QString rateText(double perMinute);
QString pctText(double pct);
QString fmtMinSec(qint64 seconds);
QString fmtDateTime(Micros t);

// The same in a report's language: English exactly as above; Spanish with its
// locale's decimal sign and its dates ("18 de diciembre de 2026, 2:05 p. m.").
QString localNumber(const QString &number, const language::Texts &lang);
QString rateText(double perMinute, const language::Texts &lang);
QString pctText(double pct, const language::Texts &lang);
QString fmtDateTime(Micros t, const language::Texts &lang);
QString fmtClockTime(const QDateTime &t, const language::Texts &lang, bool seconds);

} // namespace fennick::results
