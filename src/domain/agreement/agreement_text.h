#pragma once

#include "agreement.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What the agreement says in words: the header of each observation, the text
// that pastes into a document, the CSV. The tables and notes are the Report's.
namespace fennick::agreement {

// "10 s"
QString intervalLengthText(int seconds);

// The header card of one observation: label and value pairs.
QList<QPair<QString, QString>> headerOf(const Observation &observation);

// A plain-text report that pastes into a word processor's or spreadsheet's
// table: the header lines, then each table with tab-separated columns.
QString copyText(const Observation &first, const Observation &second, const Report &report);

// One row per behaviour, subject and measure; UTF-8 with a byte-order mark,
// CRLF line ends. Empty for a refused pair.
QByteArray csv(const Report &report);

} // namespace fennick::agreement
