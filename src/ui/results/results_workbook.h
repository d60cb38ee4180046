#pragma once

#include "domain/language/language.h"
#include "domain/results/results.h"
#include "platform/file_writer.h"

#include <QString>

// The results as an Excel workbook: "Summary" (the plan, the three tables with
// numbers as numbers, the narrative), "Events" (the event log, a row per event,
// times as numbers and date-times) and "Notes" when there are notes.
namespace fennick::results_workbook {

// Writes the workbook to `path`; empty on success, else why not.
QString write(const results::Results &r, const language::Texts &lang, const QString &path);
// The same, for a save through a dialog: works on copies, so it may run on any thread.
FileWriter writer(const results::Results &r, const language::Texts &lang);

} // namespace fennick::results_workbook
