/*
 * Turns a recorded observation back into the start of a new plan. The student's name, the
 * behaviours and the old settings are gathered first, without waiting for the database. Then three
 * asynchronous steps follow one another: the behaviours are adopted into the library, the stored
 * student is read, and the student is saved under the observation's name. The result goes to
 * ready() as one map, and finished() comes last, also after a failure that was reported with
 * say(). Each continuation is bound to context, so none runs once that object is gone.
 */
#include "observe_again.h"
#include "domain/record/record_keys.h"

#include "data/repositories/behavior_repo.h"
#include "data/repositories/student_repo.h"
#include "domain/models/student.h"
#include "domain/record/observer_notes.h"
#include "ui/common/page_support.h"

#include <optional>

namespace fennick {

void observeAgain(AppServices &services, QObject *context, const results::ResultsInput &in,
                  std::function<void(const QVariantMap &)> ready, std::function<void()> finished)
{
    QString name = in.studentName;
    if (name.isEmpty())
        name = in.studentInitials;
    // Emptiness is tested again after cleaning, because the cleaned text is what gets stored as
    // the student.
    name = notes::cleanLine(name, 120);
    if (name.isEmpty()) {
        services.say(QStringLiteral("This observation names no student, so it cannot be observed again."));
        finished();
        return;
    }
    // The plan's behaviours in its order, each once, with the method each had.
    QStringList planned;
    // A value of another type leaves the list empty. The entries "a", "", "a", "b" become a, b.
    const QVariant ids = in.args.value(key::BehaviorIds);
    if (ids.typeId() == QMetaType::QStringList || ids.typeId() == QMetaType::QVariantList)
        for (const QVariant &v : ids.toList())
            if (v.typeId() == QMetaType::QString && !v.toString().isEmpty() && !planned.contains(v.toString()))
                planned << v.toString();
    const QVariantMap modes = in.args.value(key::StudentModeByBehaviorId).toMap();
    QList<BehaviorDef> wanted;
    // Grows in step with wanted, so one index means the same behaviour in both lists.
    QList<std::optional<QVariant>> plannedModes; // nothing: no method planned
    for (const QString &id : planned) {
        BehaviorDef d;
        d.id = id;
        d.label = notes::cleanLine(in.displayName(id), 200);
        d.actor = in.actorOf(id) == Actor::TeacherPeer ? Actor::TeacherPeer : Actor::Student;
        const QString def = in.definitions.value(id).trimmed();
        if (!def.isEmpty())
            d.operationalDefinition = def;
        wanted << d;
        plannedModes << (in.plannedMethods.contains(id) ? std::optional(modes.value(id)) : std::nullopt);
    }
    QVariantMap initial{{QStringLiteral("intervalCount"), in.numIntervals},
                        {QStringLiteral("intervalLength"), in.intervalSeconds},
                        {QStringLiteral("compositePeer"), in.useComposite},
                        {key::Setting, in.setting},
                        {key::Observer, in.observer},
                        {key::Phase, in.phase}};
    // A limit the old plan lacked goes in as an invalid value, which buildPlan() of the plan page
    // passes on as no limit.
    for (const QString &limit : {key::CadenceStopAfterN, key::SessionLimitMinutes})
        initial.insert(limit, in.args.value(limit));

    // The continuations copy what they capture, so they hold a pointer; the services must outlive
    // the whole chain.
    AppServices *s = &services;
    auto failed = [s, finished](const QString &why) {
        s->say(QStringLiteral("This observation could not be set up again: %1").arg(why));
        finished();
    };
    // The behaviours first, in one transaction: if they fail, nothing has changed.
    services.behaviors().adoptForPlan(wanted).then(context, [=](QFuture<QStringList> f) {
        QStringList libraryIds;
        try {
            libraryIds = f.result();
        } catch (...) {
            failed(errorText(std::current_exception()));
            return;
        }
        QVariantMap methods;
        // Library ids are paired with the planned methods by position, since an adopted behaviour
        // may have a new id. With a, b planned, a method only for b and the ids x, y returned,
        // methods holds just y.
        for (qsizetype i = 0; i < plannedModes.size() && i < libraryIds.size(); ++i)
            if (plannedModes[i])
                methods.insert(libraryIds[i], *plannedModes[i]);
        QVariantMap start = initial;
        start.insert(QStringLiteral("methods"), methods);
        // Read before the upsert, which would replace the initials the message below compares
        // with.
        s->students().getById(Student::kFixedId).then(context, [=](QFuture<std::optional<Student>> g) {
            // Stays empty when the read fails or finds nobody; that costs only the message about
            // the change, so the chain goes on.
            std::optional<Student> before;
            try {
                before = g.result();
            } catch (...) {
            }
            s->students().upsertFixed(name).then(context, [=](QFuture<Student> u) {
                if (const auto why = failureOf(u)) {
                    failed(*why);
                    return;
                }
                if (before && before->initials != name)
                    s->say(QStringLiteral("The student is now %1 (before: %2).").arg(name, before->initials));
                ready({{key::StudentName, name}, {key::BehaviorIds, libraryIds}, {QStringLiteral("initial"), start}});
                finished();
            });
        });
    });
}

} // namespace fennick
