/*
 * Reads and changes single entries of a session summary. Each edit works on its own copy of the
 * map and returns it, so the caller's summary stays as it was until the result is stored. Giving
 * nothing removes the key instead of storing an empty value. The goals share one map under a
 * single key, by behaviour name.
 */
#include "record_edits.h"

#include "domain/field_values.h"
#include "domain/record/observer_notes.h"
#include "domain/record/record_keys.h"

namespace fennick::record {

namespace {
// Behaviours are matched by name as the agreement matches them.
QString folded(const QString &name) { return name.trimmed().toCaseFolded(); }
} // namespace

std::optional<double> goalOf(const QVariantMap &summary, const QString &name, double ceiling)
{
    const QVariant goals = summary.value(key::Goals);
    if (goals.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = goals.toMap();
    const QString wanted = folded(name);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Several keys may fold to the same name, so the search goes on past an unusable one: with
        // ceiling 100, a goal of 120 is skipped.
        if (folded(it.key()) != wanted || !isFieldNumber(it.value()))
            continue;
        const double v = it.value().toDouble();
        if (v >= 0 && v <= ceiling)
            return v;
    }
    return std::nullopt;
}

QVariantMap withGoal(QVariantMap summary, const QString &name, std::optional<double> goal)
{
    const QVariant old = summary.value(key::Goals);
    QVariantMap goals = old.typeId() == QMetaType::QVariantMap ? old.toMap() : QVariantMap();
    const QString wanted = folded(name);
    // Removes every spelling of the name before inserting, or "off task" would remain beside a new
    // "Off Task". erase() returns the next entry, so the loop must not advance again.
    for (auto it = goals.begin(); it != goals.end();)
        it = folded(it.key()) == wanted ? goals.erase(it) : std::next(it);
    if (goal)
        goals.insert(name.trimmed(), *goal);
    if (goals.isEmpty())
        summary.remove(key::Goals);
    else
        summary.insert(key::Goals, goals);
    return summary;
}

QVariantMap withPhase(QVariantMap summary, const QString &phase)
{
    // Cleaned before the test, so a phase of only spaces removes the key.
    const QString cleaned = notes::cleanLine(phase, notes::kMaxPhaseChars);
    if (cleaned.isEmpty())
        summary.remove(key::Phase);
    else
        summary.insert(key::Phase, cleaned);
    return summary;
}

QVariantMap withTeacherView(QVariantMap summary, notes::TeacherView view)
{
    if (view == notes::TeacherView::NotAsked)
        summary.remove(key::TeacherView);
    else
        summary.insert(key::TeacherView, notes::teacherViewKey(view));
    return summary;
}

} // namespace fennick::record
