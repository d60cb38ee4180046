#include "matching.h"

#include "domain/models/behavior.h"
#include "domain/results/narrative.h"

#include <QHash>
#include <QSet>

namespace fennick::matching {

QList<PlannedBehavior> plannedBehaviors(const results::ResultsInput &in)
{
    QList<PlannedBehavior> out;
    QSet<QString> seen;
    QHash<QString, int> occurrences;
    const QVariant ids = in.args.value(QStringLiteral("behaviorIds"));
    if (ids.typeId() != QMetaType::QVariantList && ids.typeId() != QMetaType::QStringList)
        return out;
    for (const QVariant &v : ids.toList()) {
        const QString id = results::fieldText(v);
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        PlannedBehavior p;
        p.id = id;
        p.name = in.displayName(id);
        p.key = p.name.trimmed().toCaseFolded();
        if (in.actorOf(id) == Actor::TeacherPeer) {
            p.method = Method::Frequency;
        } else {
            p.method = results::inferMethodForBehavior(in, id);
        }
        p.occurrence = occurrences[p.key + u'\n' + textOf(p.method)]++;
        out.append(p);
    }
    return out;
}

} // namespace fennick::matching
