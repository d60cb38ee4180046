#pragma once

#include "domain/language/language.h"
#include "domain/results/chart_data.h"
#include "domain/results/results.h"
#include "ui/results/results_table_model.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <optional>

// What the results page and the printed results show, in one language: the
// page in the interface's, the reports in the one chosen for them.
namespace fennick::results_report {

// The session summary: label and value.
QList<QPair<QString, QString>> summaryPairs(const results::ResultsInput &in, const language::Texts &lang);
// The interval, frequency and duration tables, in page order; only those with rows.
QList<ResultsTable> tables(const results::Results &r, const language::Texts &lang);
// Durations still running when the session ended; empty when none.
QString notCountedText(const results::ResultsInput &in, const language::Texts &lang);
// The PDF, on Letter or A4 by the system's locale unless `pageSize` is given.
QByteArray pdf(const results::Results &r, const results::ChartData &chart, const language::Texts &lang,
               const std::optional<QPageSize> &pageSize = std::nullopt);
// The family's one-page summary as a PDF, on the paper of the results PDF.
QByteArray familyPdf(const results::Results &r, const language::Texts &lang,
                     const std::optional<QPageSize> &pageSize = std::nullopt);

} // namespace fennick::results_report
