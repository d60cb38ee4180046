/*
 * Turns a session summary, a loosely typed map, into typed fields once, so that later readers need
 * no kind checks of their own. fromSummary fills the record: events in a list go through
 * readEvents, which takes the texts out of each map and then classifies them, while an EventLog is
 * taken as it is. The lookups by behaviour id fall back when the record has no entry for the id.
 * args stays beside the typed fields, so a change to a field that is saved has to reach both, as
 * in setTeacherView.
 */
#include "observation_record.h"

#include "domain/models/behavior.h"
#include "domain/record/record_edits.h"
#include "domain/record/record_keys.h"

#include <cmath>
#include <limits>

namespace fennick::record {

namespace {

bool isMap(const QVariant &v) { return v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantHash; }

} // namespace

bool isTextLike(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || isFieldNumber(v) || v.typeId() == QMetaType::Bool;
}

QString fieldText(const QVariant &v)
{
    // The cast holds only because the kind is exactly QString; constData() then points to one.
    if (v.typeId() == QMetaType::QString) // the usual case, without a conversion
        return *static_cast<const QString *>(v.constData());
    // A list or a map ends as an empty text; a number or truth value is converted, so true becomes
    // "true".
    return (v.isValid() && !v.isNull() && isTextLike(v)) ? v.toString() : QString();
}

void EventFields::classify()
{
    // Reads only the three texts, so it has to run again if one of them changes. modeText is
    // parsed twice, and the two results may differ for the same text.
    method = methodFromKey(modeText);
    action = actionFromKey(actionText);
    subject = subjectFromKey(subjectText);
    namedMethod = methodNamedBy(modeText);
}

namespace {

QList<EventFields> readEvents(const QVariantList &events)
{
    QList<EventFields> out;
    out.reserve(events.size());
    // Lives outside the loop so that both arms of the choice below are lvalues, and m refers to
    // the event's own map without copying it.
    const QVariantMap empty;
    // An event that is no map still gets an entry, with empty texts and index -1, so positions in
    // the result match those in the list.
    for (const QVariant &ev : events) {
        // One walk over the event's few keys costs less than a lookup per field.
        const QVariantMap &m =
            ev.typeId() == QMetaType::QVariantMap ? *static_cast<const QVariantMap *>(ev.constData()) : empty;
        const QVariantMap hashed = ev.typeId() == QMetaType::QVariantHash ? ev.toMap() : QVariantMap();
        // An empty hash falls back to m, which is empty too in that case.
        const QVariantMap &fields = hashed.isEmpty() ? m : hashed;
        EventFields &f = out.emplace_back(); // filled in place: no copy of its texts
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const QString &key = it.key();
            // The length picks the one name to compare with.
            switch (key.size()) {
            // Each length has to match its name: "mode" has 4 characters, "timestamp" 9. A key
            // renamed without moving its case would no longer be read.
            case 4:
                if (key == u"mode")
                    f.modeText = fieldText(*it);
                break;
            case 6:
                if (key == u"action")
                    f.actionText = fieldText(*it);
                break;
            case 7:
                if (key == u"subject")
                    f.subjectText = fieldText(*it);
                break;
            case 9:
                if (key == u"timestamp")
                    f.timestamp = fieldText(*it);
                break;
            case 10:
                if (key == u"behaviorId")
                    f.behaviorId = fieldText(*it);
                break;
            // "behaviorLabel" has 13 characters as well, so the name still has to be compared.
            case 13:
                if (key == u"intervalIndex")
                    f.intervalIndex = fieldWholeNumber(*it).value_or(-1);
                break;
            default:
                break;
            }
        }
        f.classify();
    }
    return out;
}
} // namespace

ObservationRecord ObservationRecord::fromSummary(const QVariantMap &summary)
{
    ObservationRecord in;
    in.args = summary;
    const QVariant events = summary.value(key::BehaviorEvents);
    if (events.typeId() == QMetaType::QVariantList)
        in.events = readEvents(events.toList());
    else if (events.typeId() == qMetaTypeId<EventLog>())
        in.events = events.value<EventLog>().events;
    const QVariant names = summary.value(key::BehaviorNames);
    if (isMap(names))
        in.names = names.toMap();
    const QVariant actors = summary.value(key::BehaviorActors);
    if (isMap(actors))
        in.actors = actors.toMap();
    const QVariant modes = summary.value(key::StudentModeByBehaviorId);
    if (isMap(modes)) {
        const QVariantMap m = modes.toMap();
        // A blank entry is inserted too, as a key without a method: planAgain asks contains() to
        // tell a planned behaviour from one the plan does not list.
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            in.plannedMethods.insert(it.key(), methodNamedBy(fieldText(it.value())));
    }
    const QVariant composite = summary.value(key::UseCompositePeer);
    // Only a real truth value counts; a number or text that toBool() would turn into true leaves
    // the flag false.
    in.useComposite = composite.typeId() == QMetaType::Bool && composite.toBool();
    in.intervalSeconds = fieldWholeNumber(summary.value(key::IntervalSeconds)).value_or(10);
    auto num = fieldWholeNumber(summary.value(key::NumIntervals));
    // The fallback is for an unreadable count, not for zero: numIntervals 0 with targetIntervals
    // 30 gives 0.
    if (!num)
        num = fieldWholeNumber(summary.value(key::TargetIntervals));
    in.numIntervals = num.value_or(0);
    in.sessionSeconds = fieldWholeNumber(summary.value(key::ElapsedSeconds)).value_or(0);
    const QVariant defs = summary.value(key::BehaviorDefinitions);
    if (isMap(defs)) {
        const QVariantMap m = defs.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            in.definitions.insert(it.key(), fieldText(it.value()));
    }
    const QVariant started = summary.value(key::StartedAt);
    if (started.typeId() == QMetaType::QString)
        in.startTime = parseTimestamp(started.toString());
    // fieldText lets a name written as a number through as its digits; the observer's fields below
    // count only when they are texts.
    in.studentName = fieldText(summary.value(key::StudentName)).trimmed();
    in.studentInitials = fieldText(summary.value(key::StudentInitials)).trimmed();
    in.setting = notes::fieldOf(summary, key::Setting);
    in.observer = notes::fieldOf(summary, key::Observer);
    in.reason = notes::reasonOf(summary);
    in.notes = notes::notesOf(summary);
    in.teacherView = notes::teacherViewOf(summary);
    in.phase = notes::phaseOf(summary);
    return in;
}

QString ObservationRecord::displayName(const QString &id) const
{
    const QVariant v = names.value(id);
    if (!v.isValid() || v.isNull())
        return id;
    // An empty name is returned as it is; the id stands in only for a missing one or one without a
    // text form.
    return v.typeId() == QMetaType::QString ? v.toString() : (isTextLike(v) ? v.toString() : id);
}

QString ObservationRecord::actorOf(const QString &id) const
{
    const QVariant v = actors.value(id);
    if (!v.isValid() || v.isNull())
        return textOf(ActorKind::Student);
    // A value without a text form gives an empty text here, not the student.
    return fieldText(v);
}

void ObservationRecord::setTeacherView(notes::TeacherView view)
{
    teacherView = view;
    args = record::withTeacherView(args, view);
}

Method ObservationRecord::methodOf(const QString &id) const
{
    // value() gives an empty optional for an unknown id, so a behaviour missing from the plan and
    // one with a blank entry both go on to the events.
    if (const std::optional<Method> planned = plannedMethods.value(id))
        return *planned;
    for (const EventFields &e : events)
        if (e.behaviorId == id && e.namedMethod)
            return *e.namedMethod;
    return Method::Unknown;
}

} // namespace fennick::record
