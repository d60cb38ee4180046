#pragma once

#include "domain/models/behavior.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The vocabulary of a recorded observation: what an event is (its method,
// action and subject) and whom a behaviour is about (its actor, with the
// behaviour). Inside the program they are enums; the summary map, the database
// and the exports carry them as text, spelled only here. The engine never
// records Unknown: it stands for a text from a summary or a file that names
// none of the others. One byte each: an opened observation holds them for every
// one of its events.
namespace fennick {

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

// The plan page's keys: the long key of each interval method
// ("partial_interval"…), the short key of the others.
QString planKeyOf(Method method);
// A plan page's key, long or short; any other text is Unknown.
Method methodFromPlanKey(const QString &key);
// The plan page's method columns, in table order.
struct PlanMethod {
    Method method;
    QString label;
};
QList<PlanMethod> planMethods();
// The second line of a live button: what a press does.
QString liveHintOf(Method method);

} // namespace fennick
