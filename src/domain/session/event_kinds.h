#pragma once

#include "domain/models/behavior.h"

#include <QString>
#include <QVariant>

namespace fennick {

// What a recorded event is, inside the program (the actor's kind is with the
// behaviour). The summary map, the database and the exports carry these as
// text; the conversions are here.
enum class Method { Frequency, Duration, Partial, Whole, Momentary };
enum class Action { Count, Start, Stop, Tap };
enum class Subject { Target, Composite };

QString textOf(Method method);
QString textOf(Action action);
QString textOf(Subject subject);

bool isIntervalMethod(Method method);
// A plan entry read as the live screen reads it: lower-cased and trimmed, the
// known short keys stand for themselves, anything else (a missing entry too)
// is partial interval.
Method methodFromPlanEntry(const QVariant &entry);
Subject subjectFromText(const QString &text);

} // namespace fennick
