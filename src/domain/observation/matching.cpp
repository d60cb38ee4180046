/*
 * Recognises the behaviours of two observation plans as the same ones. plannedBehaviors() turns a
 * record's id list into behaviours with a folded name, a method and a running number, identityOf()
 * joins those three into one text, and pair() matches two such lists first by that text and then
 * by name alone.
 */
#include "matching.h"

#include "domain/models/behavior.h"
#include "domain/record/record_keys.h"

#include <QHash>
#include <QSet>

namespace fennick::matching {

QList<PlannedBehavior> plannedBehaviors(const record::ObservationRecord &in)
{
    QList<PlannedBehavior> out;
    QSet<QString> seen;
    QHash<QString, int> occurrences;
    // A record whose ids are not a list gives an empty plan; empty and repeated ids are skipped
    // below.
    const QVariant ids = in.args.value(key::BehaviorIds);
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
        if (in.actorOf(id) == textOf(ActorKind::TeacherPeer)) {
            p.method = Method::Frequency;
        } else {
            p.method = in.methodOf(id);
        }
        // The count is taken before it is raised: two behaviours with the same name and method get
        // 0 and 1, so their identities differ.
        p.occurrence = occurrences[p.key + u'\n' + textOf(p.method)]++;
        out.append(p);
    }
    return out;
}

QString identityOf(const PlannedBehavior &p)
{
    return p.key + u'\n' + textOf(p.method) + u'\n' + QString::number(p.occurrence);
}

Pairing pair(const QList<PlannedBehavior> &first, const QList<PlannedBehavior> &second)
{
    Pairing out;
    out.partner.fill(-1, first.size());
    QList<bool> taken(second.size(), false);
    // The occurrence keeps identities within a plan distinct, so no entry replaces another here.
    QHash<QString, qsizetype> inSecond;
    for (qsizetype j = 0; j < second.size(); ++j)
        if (second[j].method != Method::Unknown)
            inSecond.insert(identityOf(second[j]), j);
    for (qsizetype i = 0; i < first.size(); ++i) {
        // Without a method there is no match, and the behaviour is in none of the leftover lists
        // either; its partner stays -1.
        if (first[i].method == Method::Unknown)
            continue;
        if (const auto it = inSecond.constFind(identityOf(first[i])); it != inSecond.cend()) {
            out.partner[i] = it.value();
            taken[it.value()] = true;
        }
    }
    // Then what is left, by name alone, in plan order.
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (out.partner[i] >= 0 || first[i].method == Method::Unknown)
            continue;
        qsizetype other = -1;
        // Takes the first free one, so several behaviours of one name pair up in plan order.
        for (qsizetype j = 0; j < second.size() && other < 0; ++j)
            if (!taken[j] && second[j].method != Method::Unknown && second[j].key == first[i].key)
                other = j;
        if (other >= 0) {
            taken[other] = true;
            out.differentMethods.append({i, other});
        } else {
            out.onlyFirst.append(i);
        }
    }
    for (qsizetype j = 0; j < second.size(); ++j)
        if (!taken[j] && second[j].method != Method::Unknown)
            out.onlySecond.append(j);
    return out;
}

} // namespace fennick::matching
