/*
 * Builds from a finished observation what the plan page opens with to observe the same again. The
 * behaviour ids and limits come from the raw summary in args, because the record has no typed
 * field for them; names, actors and definitions come from the record. behaviors and methods grow
 * together in one loop, so an index into one fits the other.
 */
#include "plan_again.h"

#include "domain/record/observer_notes.h"
#include "domain/record/record_keys.h"

namespace fennick::record {

PlanAgain planAgain(const record::ObservationRecord &in)
{
    PlanAgain p;
    p.student = notes::cleanLine(in.studentName.isEmpty() ? in.studentInitials : in.studentName, 120);
    QStringList planned;
    const QVariant ids = in.args.value(key::BehaviorIds);
    // The first place of an id counts: "a", "b", "a" gives "a", "b". Entries that are empty or no
    // text are left out.
    if (ids.typeId() == QMetaType::QStringList || ids.typeId() == QMetaType::QVariantList)
        for (const QVariant &v : ids.toList())
            if (v.typeId() == QMetaType::QString && !v.toString().isEmpty() && !planned.contains(v.toString()))
                planned << v.toString();
    // The method is passed on as the summary holds it, not as the parsed Method; plannedMethods
    // only tells whether there is an entry.
    const QVariantMap modes = in.args.value(key::StudentModeByBehaviorId).toMap();
    for (const QString &id : planned) {
        BehaviorDef d;
        d.id = id;
        d.label = notes::cleanLine(in.displayName(id), 200);
        // Only the two actors the library knows; anything else observed as the student.
        d.actor = textOf(actorFromText(in.actorOf(id)) == ActorKind::TeacherPeer ? ActorKind::TeacherPeer
                                                                                 : ActorKind::Student);
        const QString def = in.definitions.value(id).trimmed();
        if (!def.isEmpty())
            d.operationalDefinition = def;
        p.behaviors << d;
        p.methods << (in.plannedMethods.contains(id) ? std::optional(modes.value(id)) : std::nullopt);
    }
    p.initial = {{QStringLiteral("intervalCount"), in.numIntervals},
                 {QStringLiteral("intervalLength"), in.intervalSeconds},
                 {QStringLiteral("compositePeer"), in.useComposite},
                 {key::Setting, in.setting},
                 {key::Observer, in.observer},
                 {key::Reason, in.reason},
                 {key::Phase, in.phase}};
    // Copied unconverted; a limit the summary lacks is still inserted, with an invalid value.
    for (const QString &limit : {key::CadenceStopAfterN, key::SessionLimitMinutes})
        p.initial.insert(limit, in.args.value(limit));
    return p;
}

} // namespace fennick::record
