#pragma once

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

} // namespace fennick::results
