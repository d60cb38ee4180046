#pragma once

#include "domain/record/observer_notes.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// The edits of an observation after it was recorded, each a new summary that
// the atomic save writes back: the phase and goals from the over-time page, the
// teacher's view from the results page.
namespace fennick::record {

// The goal an observation's summary holds for a behaviour named `name` (matched trimmed and
// case-folded), when it is a number from 0 to `ceiling`.
std::optional<double> goalOf(const QVariantMap &summary, const QString &name, double ceiling);
// The summary with the goal for `name` set (a value) or removed (none); other goals stay.
QVariantMap withGoal(QVariantMap summary, const QString &name, std::optional<double> goal);
// The summary with its phase set, or removed when `phase` is empty.
QVariantMap withPhase(QVariantMap summary, const QString &phase);
// The summary with the teacher's view, or without one when it was not asked.
QVariantMap withTeacherView(QVariantMap summary, notes::TeacherView view);

} // namespace fennick::record
