#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The methods, actions and subjects as text: the only place they are spelled.
namespace fennick::method {

inline const QString Frequency = QStringLiteral("frequency");
inline const QString Duration = QStringLiteral("duration");
inline const QString Partial = QStringLiteral("partial");
inline const QString Whole = QStringLiteral("whole");
inline const QString Momentary = QStringLiteral("momentary");

// The long keys of the plan screen.
inline const QString PartialLong = QStringLiteral("partial_interval");
inline const QString WholeLong = QStringLiteral("whole_interval");
inline const QString MomentaryLong = QStringLiteral("momentary_time_sampling");

// The plan screen's method list: key and column label, in table order.
struct PlanMethod {
    QString key;
    QString label;
};
const QList<PlanMethod> &planMethods();

// A plan screen's long key as its short key; any other text as it is.
QString normalizeMethod(const QString &key);
// A short key as the plan screen's key (its long key where it has one).
QString planScreenKey(const QString &shortKey);
// Partial, whole or momentary, by their short keys exactly.
bool isIntervalMethod(const QString &shortKey);

// Reads a plan entry as the live screen does: lower-cased, trimmed; the known
// short keys stand for themselves, everything else (a missing entry too) is "partial".
QString readPlanMethod(const QVariant &entry);

// The second line of a live button.
QString methodLabelFor(const QString &shortKey);

} // namespace fennick::method

// What an event did and whose it is, as the summary, the database and the
// exports spell them.
namespace fennick::action {
inline const QString Count = QStringLiteral("count");
inline const QString Start = QStringLiteral("start");
inline const QString Stop = QStringLiteral("stop");
inline const QString Tap = QStringLiteral("tap");
} // namespace fennick::action

namespace fennick::subject {
inline const QString Target = QStringLiteral("target");
inline const QString Composite = QStringLiteral("composite");
} // namespace fennick::subject
