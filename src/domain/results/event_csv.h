#pragma once

#include "domain/results/results.h"

#include <QByteArray>
#include <QString>

namespace fennick::results {

// One spreadsheet field: quoted when it holds a comma, quote or line break
// (quotes doubled), and led by an apostrophe when a spreadsheet would read it
// as a formula.
QString csvField(const QString &text);

// An event's actor and subject as the event log names them.
QString actorText(const QString &actor);
QString subjectText(const EventFields &e);

// The raw event log: a header row, then one row per recorded event in
// recording order. CRLF line ends, UTF-8 with a byte-order mark.
QByteArray buildEventCsv(const ResultsInput &in);

} // namespace fennick::results
