/*
 * Turns students and behaviour definitions into column maps for storage and back from rows, and
 * keeps behaviours by id in order of first insertion. Both readers pass text columns through one
 * typed check that tells an absent value from one of the wrong kind. Students are read strictly,
 * so a bad row throws; behaviours are read leniently, with fallbacks for missing ids, times and
 * flags, though a non-text value in a text column still throws.
 */
#include "behavior.h"
#include "record_fields.h"
#include "student.h"

namespace fennick {

namespace fields {
std::optional<QString> optionalText(const QVariant &v, const char *field)
{
    if (isAbsent(v))
        return std::nullopt;
    // Nothing is converted: a number in a text column throws rather than turning into its digits.
    if (v.typeId() != QMetaType::QString)
        throw TypeError(QStringLiteral("Field %1 holds a %2 where text was expected")
                            .arg(QLatin1String(field), QLatin1String(v.typeName())));
    return v.toString();
}
} // namespace fields

namespace {
// An invalid variant stands for no value, which isAbsent recognises when the row is read back.
QVariant textOrNull(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }
} // namespace

ColumnMap Student::toMap() const
{
    return {{QStringLiteral("student_id"), studentId},
            {QStringLiteral("initials"), initials},
            {QStringLiteral("grade"), textOrNull(grade)},
            {QStringLiteral("notes"), textOrNull(notes)},
            {QStringLiteral("created_at"), formatTimestamp(createdAt)}};
}

Student Student::fromMap(const QVariantMap &row)
{
    // Only absence is refused here; an empty text is present and passes.
    auto required = [&](const char *key) {
        auto v = fields::optionalText(row.value(QLatin1String(key)), key);
        if (!v)
            throw TypeError(QStringLiteral("Field %1 is missing").arg(QLatin1String(key)));
        return *v;
    };
    Student s;
    s.studentId = required("student_id");
    s.initials = required("initials");
    s.grade = fields::optionalText(row.value(QStringLiteral("grade")), "grade");
    s.notes = fields::optionalText(row.value(QStringLiteral("notes")), "notes");
    const QString created = required("created_at");
    const auto t = parseTimestamp(created);
    if (!t)
        throw TypeError(QStringLiteral("created_at is not a date-time: %1").arg(created));
    s.createdAt = *t;
    return s;
}

ColumnMap BehaviorDef::toMap() const
{
    return {{QStringLiteral("behavior_id"), id},
            {QStringLiteral("student_id"), studentId},
            {QStringLiteral("label"), label},
            {QStringLiteral("operational_definition"), textOrNull(operationalDefinition)},
            {QStringLiteral("created_at"), formatTimestamp(createdAt)},
            {QStringLiteral("is_built_in"), isBuiltIn ? 1 : 0},
            {QStringLiteral("actor"), actor}};
}

namespace {
bool isIntegerType(int t)
{
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong ||
           t == QMetaType::Short || t == QMetaType::UShort || t == QMetaType::Long || t == QMetaType::ULong;
}
} // namespace

// A row lacking a text column gives an empty text instead of an error.
BehaviorDef BehaviorDef::fromMap(const QVariantMap &row)
{
    BehaviorDef d;
    auto id = fields::optionalText(row.value(QStringLiteral("behavior_id")), "behavior_id");
    // The fallback to "id" needs behavior_id to be absent; a present but empty behavior_id is
    // kept.
    if (!id)
        id = fields::optionalText(row.value(QStringLiteral("id")), "id");
    d.id = id.value_or(QString());
    d.studentId = fields::optionalText(row.value(QStringLiteral("student_id")), "student_id").value_or(QString());
    d.label = fields::optionalText(row.value(QStringLiteral("label")), "label").value_or(QString());

    auto def = fields::optionalText(row.value(QStringLiteral("operational_definition")), "operational_definition");
    if (def && !def->trimmed().isEmpty())
        d.operationalDefinition = def; // kept as stored, not trimmed

    const QVariant created = row.value(QStringLiteral("created_at"));
    // The current time stands unless the row gives a usable one, so unparsable text or another
    // type leaves it in place.
    d.createdAt = nowMicros();
    if (!fields::isAbsent(created)) {
        if (created.typeId() == QMetaType::QString) {
            if (auto t = parseTimestamp(created.toString()))
                d.createdAt = *t;
        } else if (isIntegerType(created.typeId())) {
            // Whole numbers count as milliseconds, while createdAt holds microseconds: 1000 means
            // one second.
            d.createdAt = fromMillis(created.toLongLong());
        }
    }

    const QVariant builtIn = row.value(QStringLiteral("is_built_in"));
    // Integers, booleans and text are all accepted. Text is true only as "1" or "true" in any
    // letter case, so "yes" gives false; any other type leaves the default.
    if (!fields::isAbsent(builtIn)) {
        if (isIntegerType(builtIn.typeId()))
            d.isBuiltIn = builtIn.toLongLong() != 0;
        else if (builtIn.typeId() == QMetaType::Bool)
            d.isBuiltIn = builtIn.toBool();
        else if (builtIn.typeId() == QMetaType::QString)
            d.isBuiltIn = builtIn.toString() == QLatin1String("1") ||
                          builtIn.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }

    const QString actor =
        fields::optionalText(row.value(QStringLiteral("actor")), "actor").value_or(QString()).trimmed();
    // A blank actor, spaces included, becomes the student.
    d.actor = actor.isEmpty() ? textOf(ActorKind::Student) : actor;
    return d;
}

// Inserting a known id replaces its definition but keeps its place in m_ids, so no id is listed
// twice.
void BehaviorMap::insert(const BehaviorDef &def)
{
    if (!m_byId.contains(def.id))
        m_ids << def.id;
    m_byId.insert(def.id, def);
}

// Returns null for an unknown id. The pointer leads into the map's own storage, so don't hold it
// across an insert.
const BehaviorDef *BehaviorMap::find(const QString &id) const
{
    auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? nullptr : &*it;
}

} // namespace fennick
