#pragma once

#include "domain/trends/trends.h"
#include "platform/file_writer.h"

#include <QString>

// One student's observations over time as an Excel workbook: "Observations"
// (a row per observation and behaviour), "Phases" (level and trend of each
// phase) and "Charts" (each behaviour's figures beside a native line chart
// drawn from them, the goal a series of its own).
namespace fennick::over_time_workbook {

QString write(const trends::Overview &overview, const QString &path);
FileWriter writer(const trends::Overview &overview);

} // namespace fennick::over_time_workbook
