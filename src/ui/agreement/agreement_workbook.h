#pragma once

#include "domain/agreement/agreement.h"
#include "platform/file_writer.h"

#include <QString>

// Two observers' agreement as an Excel workbook: one sheet with both
// observations' headers and the tables, their figures as numbers (agreement
// 0.0 %, kappa 0.00), the figures under the usual minimum marked.
namespace fennick::agreement_workbook {

QString write(const agreement::Observation &first, const agreement::Observation &second,
              const agreement::Report &report, const QString &path);
FileWriter writer(const agreement::Observation &first, const agreement::Observation &second,
                  const agreement::Report &report);

} // namespace fennick::agreement_workbook
