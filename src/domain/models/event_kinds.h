#pragma once

#include "domain/models/behavior.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace fennick {

// What a recorded event is, inside the program (the actor's kind is with the
// behaviour). The summary map, the database and the exports carry these as
// text; the conversions are here. The engine never records Unknown: it stands
// for a text from a summary or a file that names none of the others. One byte
// each: an opened observation holds them for every one of its events.
enum class Method : quint8 { Frequency, Duration, Partial, Whole, Momentary, Unknown };
enum class Action : quint8 { Count, Start, Stop, Tap, Unknown };
enum class Subject : quint8 { Target, Composite, Unknown };

// The key of each; Unknown has none (empty text).
QString textOf(Method method);
QString textOf(Action action);
QString textOf(Subject subject);
// The subjects as reports, tables and charts name them: the only place they are spelled.
inline const QString kTargetName = QStringLiteral("Target");
inline const QString kCompositePeerName = QStringLiteral("Composite peer");

// A key read exactly (no trimming, letter case counts); any other text is Unknown.
Method methodFromKey(const QString &key);
Action actionFromKey(const QString &key);
Subject subjectFromKey(const QString &key);
// A method as a text names it when read loosely: trimmed and lower-cased.
// Nothing for a blank text; Unknown for one that names no method.
std::optional<Method> methodNamedBy(const QString &text);

bool isIntervalMethod(Method method);
// A plan entry read as the live screen reads it: lower-cased and trimmed, the
// known short keys stand for themselves, anything else (a missing entry too)
// is partial interval.
Method methodFromPlanEntry(const QVariant &entry);
// A subject key as the interval rules give it; any other text is the target.
Subject subjectFromText(const QString &text);

} // namespace fennick
