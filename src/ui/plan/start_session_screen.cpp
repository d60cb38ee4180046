/*
 * Holds the choices made on the observation plan page and turns them into a plan to record or
 * save. start() fills in the remembered observer and calls lookup(), which loads the chosen
 * behaviours; the rows, the interval note and the plan are all derived from that result together
 * with the method kept for each id. Choices from an earlier observation arrive through
 * setInitial() and survive the lookup. begin() and savePlan() both go through buildPlan(), so a
 * recorded plan and a saved one follow the same rules.
 */
#include "start_session_screen.h"

#include "data/db/db_error.h"
#include "data/repositories/behavior_repo.h"
#include "domain/models/behavior_catalogue.h"
#include "domain/models/event_kinds.h"
#include "domain/models/student.h"
#include "domain/observation/observation_file.h"
#include "domain/record/record_keys.h"
#include "domain/session/recording_engine.h"
#include "ui/common/app_language.h"
#include "ui/common/page_support.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace fennick {

// Loads the behaviours for the current ids. setBehaviorIds() only stores its list, so a change
// after start() shows up only once this runs again.
void StartSessionScreenState::lookup()
{
    // Each call takes a new number, and an answer carrying an older one is dropped. If call 2
    // starts before call 1 has answered, the late result of call 1 cannot overwrite the newer one.
    const int generation = ++m_generation;
    m_status = PageStatus::Loading;
    m_errorText.clear();
    emit changed();
    m_services->behaviors().mapByIds(m_behaviorIds).then(this, [this, generation](QFuture<BehaviorMap> f) {
        if (generation != m_generation)
            return;
        try {
            // Must be set before planBehaviors() is called below, which looks the ids up in it.
            // Only ids without a method get the default, so choices from setInitial() or an
            // earlier lookup stay.
            m_found = f.result();
            m_status = PageStatus::Ready;
            for (const BehaviorDef &b : planBehaviors(ActorKind::Student))
                if (!m_methods.contains(b.id))
                    m_methods.insert(b.id, textOf(Method::Frequency));
        } catch (...) {
            m_status = PageStatus::Failed;
            m_errorText = fennick::errorText(std::current_exception());
        }
        refreshRows();
        emit changed();
    });
}

// Keeps the order of the chosen ids and leaves out those the lookup did not find, so the result
// can be shorter than m_behaviorIds.
QList<BehaviorDef> StartSessionScreenState::planBehaviors(ActorKind actor) const
{
    QList<BehaviorDef> out;
    for (const QString &id : m_behaviorIds)
        if (const BehaviorDef *b = m_found.find(id); b && b->actorKind() == actor)
            out << *b;
    return out;
}

QVariantList StartSessionScreenState::methodColumns()
{
    QVariantList out;
    for (const PlanMethod &m : planMethods())
        out << QVariantMap{{QStringLiteral("key"), planKeyOf(m.method)}, {QStringLiteral("label"), m.label}};
    return out;
}

// Rebuilds both lists from the lookup result and the chosen methods. A student row without a
// definition repeats its label as the tooltip; a teacher or peer row carries its definition as
// visible text and has no method.
void StartSessionScreenState::refreshRows()
{
    const language::Texts lang = interface_language::texts();
    QList<PlanRow> students;
    for (const BehaviorDef &b : planBehaviors(ActorKind::Student)) {
        const QString def = b.operationalDefinition.value_or(QString()).trimmed();
        const QString label = catalogue::shown(b.label, lang);
        students << PlanRow{b.id,      label,         b.label, def.isEmpty() ? label : catalogue::shown(def, lang),
                            QString(), methodOf(b.id)};
    }
    m_studentRows->update(students);
    QList<PlanRow> others;
    for (const BehaviorDef &b : planBehaviors(ActorKind::TeacherPeer)) {
        const QString def = b.operationalDefinition.value_or(QString());
        others << PlanRow{b.id,
                          catalogue::shown(b.label, lang),
                          b.label,
                          QString(),
                          def.trimmed().isEmpty() ? QString() : catalogue::shown(def.trimmed(), lang),
                          QString()};
    }
    m_teacherPeerRows->update(others);
}

// The composite peer doubles the intervals: a count of 20 shows as 40.
QString StartSessionScreenState::totalText() const
{
    return QString::number(m_composite ? m_intervalCount * 2 : m_intervalCount);
}

// One student behaviour with an interval method is enough; teacher and peer behaviours have no
// method and are not asked.
bool StartSessionScreenState::showIntervalNote() const
{
    for (const BehaviorDef &b : planBehaviors(ActorKind::Student))
        if (isIntervalMethod(methodFromPlanKey(methodOf(b.id))))
            return true;
    return false;
}

QString StartSessionScreenState::teacherPeerBand() const
{
    return tr("Teacher/Peer Behaviors (%1)").arg(planBehaviors(ActorKind::TeacherPeer).size());
}

// Needs lo <= hi. With the range 1 to 1000, " 5000 " gives 1000 and "-3" gives 1, while "12.5" and
// empty text give nothing.
std::optional<int> StartSessionScreenState::readClamped(const QString &text, int lo, int hi)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok) // beyond 64 bits: the end of the range its sign points to
        return t.startsWith(u'-') ? lo : hi;
    return int(std::clamp<qlonglong>(v, lo, hi));
}

// The range here and the one for the length below are repeated in setInitial(); change them
// together.
void StartSessionScreenState::setIntervalCountText(const QString &text)
{
    if (auto v = readClamped(text, 1, 1000)) {
        m_intervalCount = *v;
        emit changed();
    }
}

void StartSessionScreenState::setIntervalLengthText(const QString &text)
{
    if (auto v = readClamped(text, 3, 300)) {
        m_intervalLength = *v;
        emit changed();
    }
}

// An interval method switches the composite peer on until the user or an earlier plan has decided
// about it. Going back to another method does not switch it off again.
void StartSessionScreenState::chooseMethod(const QString &id, const QString &key)
{
    m_methods.insert(id, key);
    if (!m_compositeTouched && isIntervalMethod(methodFromPlanKey(key)))
        m_composite = true;
    refreshRows();
    emit changed();
}

// Marks the switch as decided, so chooseMethod() leaves it alone from now on.
void StartSessionScreenState::setCompositePeer(bool on)
{
    m_composite = on;
    m_compositeTouched = true;
    emit changed();
}

// Text fields are cleaned here rather than in their setters, so typing is not altered on the way.
// An id the lookup did not find stays in behaviorIds but gets no method and no definition.
ObservationPlan StartSessionScreenState::buildPlan() const
{
    ObservationPlan p;
    p.studentId = Student::kFixedId;
    p.studentInitials = m_studentName;
    p.behaviorIds = m_behaviorIds;
    p.numIntervals = m_intervalCount;
    p.intervalSeconds = m_intervalLength;
    p.useCompositePeer = m_composite;
    // Limits of the plan observed again, as that plan had them.
    auto limit = [this](const QString &key) {
        // Only numbers pass. A missing limit, or one stored as text, becomes an invalid value,
        // meaning none.
        const QVariant v = m_initial.value(key);
        const auto t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double ? v : QVariant();
    };
    p.cadenceStopAfterN = limit(key::CadenceStopAfterN);
    p.sessionLimitMinutes = limit(key::SessionLimitMinutes);
    p.setting = notes::cleanLine(m_setting, notes::kMaxFieldChars);
    p.observer = notes::cleanLine(m_observer, notes::kMaxFieldChars);
    p.phase = notes::cleanLine(m_phase, notes::kMaxPhaseChars);
    p.reason = notes::cleanLine(m_reason, notes::kMaxReasonChars);
    const auto students = planBehaviors(ActorKind::Student);
    for (const BehaviorDef &b : students) {
        // The plan holds short keys; a key the table does not know is kept as
        // chosen (the live page reads it as partial interval).
        const Method m = methodFromPlanKey(methodOf(b.id));
        p.studentModeByBehaviorId.insert(b.id, m == Method::Unknown ? methodOf(b.id) : textOf(m));
    }
    for (const BehaviorDef &b : students + planBehaviors(ActorKind::TeacherPeer))
        p.behaviorDefinitions.insert(b.id, b.operationalDefinition.value_or(QString()).trimmed());
    return p;
}

namespace {
// Written by begin() and read by start(); both must use the same key.
const QString kObserverSetting = QStringLiteral("plan/observer");
}

// The remembered observer fills only an empty field, so a name brought in by setInitial() wins.
void StartSessionScreenState::start()
{
    if (m_services && m_observer.isEmpty())
        setObserver(m_services->settings().value(kObserverSetting).toString());
    lookup();
}

// Takes over what the map holds; a missing or unusable entry leaves the current value as it is.
void StartSessionScreenState::setInitial(const QVariantMap &m)
{
    m_initial = m;
    const QVariant methods = m.value(QStringLiteral("methods"));
    if (methods.typeId() == QMetaType::QVariantMap) {
        const QVariantMap byId = methods.toMap();
        // Whatever form the entry has, it is stored as a plan key, the form that
        // methodFromPlanKey() reads later.
        for (auto it = byId.cbegin(); it != byId.cend(); ++it)
            m_methods.insert(it.key(), planKeyOf(methodFromPlanEntry(it.value())));
    }
    auto whole = [&m](const char *key) -> std::optional<int> {
        const QVariant v = m.value(QLatin1String(key));
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !v.isValid() || v.typeId() == QMetaType::QString || !std::isfinite(d))
            return std::nullopt;
        // Clamped before the cast, because converting a double outside the range of int is
        // undefined. 5e12 becomes 1e9 here and then 1000 as the interval count; 12.7 is cut to 12.
        return int(std::clamp(d, -1e9, 1e9));
    };
    if (const auto n = whole("intervalCount"))
        m_intervalCount = std::clamp(*n, 1, 1000);
    if (const auto n = whole("intervalLength"))
        m_intervalLength = std::clamp(*n, 3, 300);
    const QVariant composite = m.value(QStringLiteral("compositePeer"));
    if (composite.typeId() == QMetaType::Bool) {
        m_composite = composite.toBool();
        // A choice carried over counts as made, so picking an interval method does not override
        // it.
        m_compositeTouched = true;
    }
    if (const QString v = notes::fieldOf(m, key::Setting); !v.isEmpty())
        m_setting = v;
    if (const QString v = notes::fieldOf(m, key::Observer); !v.isEmpty())
        m_observer = v;
    if (const QString v = notes::phaseOf(m); !v.isEmpty())
        m_phase = v;
    if (const QString v = notes::reasonOf(m); !v.isEmpty())
        m_reason = v;
    // Both signals are needed: the text fields notify through fieldsChanged, the other properties
    // through changed.
    emit changed();
    emit fieldsChanged();
}

void StartSessionScreenState::setSetting(const QString &v)
{
    // Unchanged text emits nothing, which keeps a two-way binding from going round in circles; the
    // other three text setters do the same.
    if (m_setting == v)
        return;
    m_setting = v;
    emit fieldsChanged();
}

void StartSessionScreenState::setReason(const QString &v)
{
    if (m_reason == v)
        return;
    m_reason = v;
    emit fieldsChanged();
}

void StartSessionScreenState::setPhase(const QString &v)
{
    if (m_phase == v)
        return;
    m_phase = v;
    emit fieldsChanged();
}

void StartSessionScreenState::setObserver(const QString &v)
{
    if (m_observer == v)
        return;
    m_observer = v;
    emit fieldsChanged();
}

// The observer is remembered as cleaned in the plan, not as typed. An empty one is stored too and
// so clears the remembered name.
void StartSessionScreenState::begin()
{
    const ObservationPlan plan = buildPlan();
    if (m_services) // the user's own name, for the next observation too; never the setting
        m_services->settings().setValue(kObserverSetting, plan.observer);
    emit beginObservation(plan.toVariantMap());
}

QByteArray StartSessionScreenState::planFile(const QString &savedAt) const
{
    // The summary a session of this plan would have before Start: no events, no clock.
    RecordingEngine engine;
    engine.setPlan(buildPlan());
    engine.setNames(m_found);
    return observation::toJson(engine.buildSessionSummary(), savedAt, QStringLiteral("Corvanta " FENNICK_VERSION));
}

void StartSessionScreenState::savePlan()
{
    // Names, methods and definitions come from the lookup, so nothing is written before it has
    // succeeded. The signal is still sent, so a caller waiting for the end is released.
    if (!m_services || m_status != PageStatus::Ready) {
        emit actionFinished();
        return;
    }
    // Built before the dialog opens: edits made while it is open do not reach the file.
    const QByteArray bytes = planFile(formatTimestamp(nowMicros()));
    QVariantMap named{{key::StudentInitials, m_studentName}};
    // The page may be gone when the dialog closes, so the last callback checks for it. The
    // services are captured on their own, so remembering the path does not depend on the page.
    QPointer<StartSessionScreenState> self(this);
    saveThroughDialog(
        *m_services, {QCoreApplication::translate("Files", "Corvanta observation"), {observation::kExtension}},
        observation::suggestedPlanFileName(named), bytes,
        [services = m_services](const QString &path) { services->settings().rememberObservation(path); },
        [self] {
            if (self)
                emit self->actionFinished();
        });
}

} // namespace fennick
