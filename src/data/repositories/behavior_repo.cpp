/*
 * Keeps the behaviour library in the "behaviors" table and hands every result back as a future.
 * Each public operation queues a job on the database worker, and the job first makes sure that the
 * later-added columns exist. Listing and adopting also seed the built-in catalogue, once per
 * student and process. The jobs hold the shared State rather than the repository, so the flags and
 * the set of seeded students stay valid if the repository goes first. Rows are archived, never
 * deleted.
 */
#include "behavior_repo.h"

#include "data/db/db_error.h"
#include "domain/models/behavior_catalogue.h"
#include "domain/models/student.h"
#include "ids.h"

namespace fennick {

namespace {
const QString kTable = QStringLiteral("behaviors");

// Asks SQLite for the table's columns; a missing table gives no rows and so false.
bool hasColumn(SqlConn &c, const QString &column)
{
    const auto rows = c.rawQuery(QStringLiteral("PRAGMA table_info(behaviors)"));
    for (const auto &r : rows)
        if (r.value(QStringLiteral("name")).toString() == column)
            return true;
    return false;
}

// The flag spares later calls the lookup. It is set only once the column is known to exist, so a
// failed ALTER is tried again by the next operation.
void ensureColumn(SqlConn &c, std::atomic<bool> &flag, const QString &column, const QString &alter)
{
    if (flag)
        return;
    if (!hasColumn(c, column)) {
        try {
            c.exec(alter);
        } catch (const DbError &) {
            // Another process on the same file may have added it in the meantime.
            if (!hasColumn(c, column))
                throw;
        }
    }
    flag = true;
}
} // namespace

BehaviorRepo::BehaviorRepo(DbHandle db) : m_db(std::move(db)), m_state(std::make_shared<State>()) {}

// Callable from any thread, hence the lock: the worker may be inserting into the set.
bool BehaviorRepo::defaultsEnsured(const QString &studentId) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->defaultsEnsured.contains(studentId);
}

// The NOT NULL defaults fill existing rows: they become active, custom and the student's own.
void BehaviorRepo::ensureColumns(SqlConn &c, State &s)
{
    ensureColumn(c, s.archivedColumnChecked, QStringLiteral("archived"),
                 QStringLiteral("ALTER TABLE behaviors ADD COLUMN archived INTEGER NOT NULL DEFAULT 0"));
    ensureColumn(c, s.builtInColumnChecked, QStringLiteral("is_built_in"),
                 QStringLiteral("ALTER TABLE behaviors ADD COLUMN is_built_in INTEGER NOT NULL DEFAULT 0"));
    ensureColumn(c, s.actorColumnChecked, QStringLiteral("actor"),
                 QStringLiteral("ALTER TABLE behaviors ADD COLUMN actor TEXT NOT NULL DEFAULT 'student'"));
}

// Opens its own transaction, so it must not be called from inside one. The student is remembered
// only after the commit; a failure leaves the set alone and the next call seeds again.
void BehaviorRepo::ensureDefaults(SqlConn &c, State &s, const QString &studentId)
{
    ensureColumns(c, s);
    {
        // The lock is dropped before the SQL runs, so that readers in other threads do not wait
        // for the database.
        QMutexLocker lock(&s.mutex);
        if (s.defaultsEnsured.contains(studentId))
            return;
    }
    // IMMEDIATE takes the write lock before the lookups, so another process cannot seed the same
    // entries between a lookup and its insert.
    c.transaction(QStringLiteral("IMMEDIATE"), [&] {
        auto seed = [&](const QList<catalogue::Entry> &entries, const QString &actor) {
            for (const auto &[rawLabel, rawDefinition] : entries) {
                const QString label = rawLabel.trimmed();
                const QString definition = rawDefinition.trimmed();
                // Only an active built-in row counts as present. A custom behaviour with the same
                // label does not stop the seeding.
                const auto found = c.query(
                    kTable, {QStringLiteral("behavior_id")},
                    QStringLiteral("student_id = ? AND label = ? AND actor = ? AND archived = 0 AND is_built_in = 1"),
                    {studentId, label, actor}, {}, 1);
                if (!found.isEmpty())
                    continue;
                BehaviorDef d;
                d.id = Ids::uid();
                d.studentId = studentId;
                d.label = label;
                d.operationalDefinition = definition;
                d.createdAt = nowMicros();
                d.isBuiltIn = true;
                d.actor = actor;
                c.insert(kTable, d.toMap(), Conflict::Ignore);
            }
        };
        seed(catalogue::studentEntries(), textOf(ActorKind::Student));
        seed(catalogue::teacherPeerEntries(), textOf(ActorKind::TeacherPeer));
    });
    QMutexLocker lock(&s.mutex);
    s.defaultsEnsured.insert(studentId);
}

QFuture<void> BehaviorRepo::ensureDefaultsForStudent(const QString &studentId)
{
    return m_db->run([state = m_state, studentId](SqlConn &c) { ensureDefaults(c, *state, studentId); });
}

QFuture<QList<BehaviorDef>> BehaviorRepo::listForStudent(const QString &studentId)
{
    return m_db->run([state = m_state, studentId](SqlConn &c) {
        ensureColumns(c, *state);
        ensureDefaults(c, *state, studentId);
        // Built-ins come first, then within each group the student's behaviours before all other
        // actors, and the newest first within those.
        const auto rows = c.query(kTable, {}, QStringLiteral("student_id = ? AND archived = 0"), {studentId},
                                  QStringLiteral("is_built_in DESC, CASE actor WHEN 'student' THEN 0 ELSE 1 END, "
                                                 "created_at DESC"));
        QList<BehaviorDef> out;
        out.reserve(rows.size());
        for (const auto &r : rows)
            out << BehaviorDef::fromMap(r);
        return out;
    });
}

QFuture<BehaviorMap> BehaviorRepo::mapByIds(const QStringList &ids)
{
    // Archived behaviours are found too, since there is no filter on that column. Ids without a
    // row are simply missing from the map.
    return m_db->run([state = m_state, ids](SqlConn &c) {
        ensureColumns(c, *state);
        BehaviorMap map;
        if (ids.isEmpty())
            return map;
        QStringList marks;
        QVariantList args;
        // One mark for each id, so three ids give "IN (?,?,?)" with the values bound in the same
        // order.
        for (const QString &id : ids) {
            marks << QStringLiteral("?");
            args << id;
        }
        const auto rows = c.rawQuery(QStringLiteral("SELECT * FROM behaviors WHERE behavior_id IN (") +
                                         marks.join(QLatin1Char(',')) + u')',
                                     args);
        for (const auto &r : rows)
            map.insert(BehaviorDef::fromMap(r));
        return map;
    });
}

// The behaviour belongs to the fixed student. The stored definition is returned, with its new id,
// without reading the row back.
QFuture<BehaviorDef> BehaviorRepo::add(const QString &actor, const QString &label,
                                       const std::optional<QString> &operationalDefinition)
{
    return m_db->run([state = m_state, actor, label, operationalDefinition](SqlConn &c) {
        ensureColumns(c, *state);
        BehaviorDef d;
        d.id = Ids::uid();
        d.studentId = Student::kFixedId;
        d.label = label.trimmed();
        // A blank definition is left unset rather than stored as empty text.
        if (operationalDefinition && !operationalDefinition->trimmed().isEmpty())
            d.operationalDefinition = operationalDefinition->trimmed();
        d.createdAt = nowMicros();
        d.isBuiltIn = false;
        d.actor = actor.isEmpty() ? textOf(ActorKind::Student) : actor;
        // A plain insert, so a clash of keys fails the future instead of being ignored as in the
        // seeding.
        c.insert(kTable, d.toMap());
        return d;
    });
}

QFuture<void> BehaviorRepo::update(const QString &id, const QString &label, const QString &operationalDefinition)
{
    return m_db->run([state = m_state, id, label, operationalDefinition](SqlConn &c) {
        ensureColumns(c, *state);
        const QString def = operationalDefinition.trimmed();
        // A blank definition is written as NULL. An unknown id changes no row and is not reported.
        c.update(kTable,
                 {{QStringLiteral("label"), label.trimmed()},
                  {QStringLiteral("operational_definition"), def.isEmpty() ? QVariant() : QVariant(def)}},
                 QStringLiteral("behavior_id = ?"), {id});
    });
}

QFuture<void> BehaviorRepo::archive(const QString &id)
{
    return m_db->run([state = m_state, id](SqlConn &c) {
        ensureColumns(c, *state);
        // The condition shields built-in behaviours: archiving one changes nothing and still
        // succeeds.
        c.update(kTable, {{QStringLiteral("archived"), 1}}, QStringLiteral("behavior_id = ? AND is_built_in = 0"),
                 {id});
    });
}

QFuture<QStringList> BehaviorRepo::adoptForPlan(const QList<BehaviorDef> &wanted)
{
    return m_db->run([state = m_state, wanted](SqlConn &c) {
        // The catalogue first: on a fresh library a built-in behaviour is matched, never added twice.
        ensureDefaults(c, *state, Student::kFixedId);
        QStringList ids;
        // Reading and writing under one write lock keeps the two lookup tables true until the
        // commit.
        c.transaction(QStringLiteral("IMMEDIATE"), [&] {
            const auto rows = c.rawQuery(
                QStringLiteral("SELECT behavior_id, label, actor, archived FROM behaviors WHERE student_id = ?"),
                {Student::kFixedId});
            // Holds every id of the student's library, so it answers both whether an id exists and
            // whether it is archived.
            QHash<QString, bool> archivedById;
            QHash<QString, QString> idByLabel; // case-folded label and actor
            // An empty actor counts as the student. The control character between the parts keeps
            // a label's end from running into the actor.
            auto labelKey = [](const QString &label, const QString &actor) {
                return label.trimmed().toCaseFolded() + QChar(0x1F) +
                       (actor.isEmpty() ? textOf(ActorKind::Student) : actor);
            };
            for (const QVariantMap &r : rows) {
                const QString id = r.value(QStringLiteral("behavior_id")).toString();
                archivedById.insert(id, r.value(QStringLiteral("archived")).toInt() != 0);
                const QString key =
                    labelKey(r.value(QStringLiteral("label")).toString(), r.value(QStringLiteral("actor")).toString());
                // An active behaviour is the better match than an archived one of the same name.
                if (!idByLabel.contains(key) || (archivedById.value(idByLabel.value(key)) && !archivedById.value(id)))
                    idByLabel.insert(key, id);
            }
            for (const BehaviorDef &w : wanted) {
                QString id;
                // An id is trusted only if this library has it; one from elsewhere falls back to
                // label and actor.
                if (!w.id.isEmpty() && archivedById.contains(w.id))
                    id = w.id;
                else
                    id = idByLabel.value(labelKey(w.label, w.actor));
                if (id.isEmpty()) {
                    BehaviorDef d;
                    d.id = Ids::uid();
                    d.studentId = Student::kFixedId;
                    d.label = w.label.trimmed();
                    if (w.operationalDefinition && !w.operationalDefinition->trimmed().isEmpty())
                        d.operationalDefinition = w.operationalDefinition->trimmed();
                    d.createdAt = nowMicros();
                    d.actor = w.actor.isEmpty() ? textOf(ActorKind::Student) : w.actor;
                    c.insert(kTable, d.toMap());
                    id = d.id;
                    // Recording the new row lets a later entry with the same label and actor reuse
                    // it instead of adding a second one.
                    archivedById.insert(id, false);
                    idByLabel.insert(labelKey(d.label, d.actor), id);
                } else if (archivedById.value(id)) {
                    // Brought back with its stored label and definition; the wanted ones are not
                    // copied over.
                    c.update(kTable, {{QStringLiteral("archived"), 0}}, QStringLiteral("behavior_id = ?"), {id});
                    archivedById.insert(id, false);
                }
                // Exactly one id per wanted entry, so two entries that match the same behaviour
                // give its id twice.
                ids << id;
            }
        });
        return ids;
    });
}

} // namespace fennick
