/*
 * Holds the logic behind three setup pages that follow one another: the student's name, the choice
 * of behaviours and the observation plan. Store calls are asynchronous; their continuations run on
 * the page object, so they may change its fields, and they are dropped if the page is gone. The
 * two pages that look up behaviours number their requests and ignore an answer whose number is no
 * longer current. Failures become a posted message or a failed status with a text, and a page
 * moves on by emitting a signal with the data for the next one.
 */
#include "setup_screens.h"

#include "app/services.h"
#include "data/db/db_error.h"
#include "domain/models/student.h"
#include "domain/session/method_keys.h"
#include "platform/platform.h"

#include <QRegularExpression>

namespace fennick {

namespace {
void say(const QString &text) { MessageBus::instance()->post(text); }

// Turns an exception stored in the future into its message; nullopt means success. In the
// continuations here the future has already finished, so waitForFinished returns at once and only
// serves to rethrow. No result is read, so T may be any type.
template <typename T>
std::optional<QString> failureOf(QFuture<T> &f)
{
    try {
        f.waitForFinished();
        return std::nullopt;
    } catch (...) {
        return errorText(std::current_exception());
    }
}
} // namespace

// ---- student page ----------------------------------------------------------

void StudentScreenState::setName(const QString &n)
{
    if (m_name == n)
        return;
    m_name = n;
    emit changed();
}

QString StudentScreenState::buttonLabel() const
{
    return m_saving ? QStringLiteral("Saving…") : QStringLiteral("Continue to Behaviors");
}

void StudentScreenState::loadFixedStudent()
{
    m_loading = true;
    emit changed();
    // The continuation takes the future itself and not the student, so it also runs when the read
    // failed and can catch the error.
    Services::instance()->students->getById(Student::kFixedId).then(this, [this](QFuture<std::optional<Student>> f) {
        try {
            // The stored initials are shown as the name. With no stored student the name stays as
            // it is.
            if (auto s = f.result())
                m_name = s->initials;
            m_loading = false;
            emit changed();
        } catch (...) {
            // The form stays hidden; going back still works.
            say(QStringLiteral("Could not read the stored student: ") + fennick::errorText(std::current_exception()));
        }
    });
}

void StudentScreenState::saveAndContinue()
{
    if (m_saving || m_loading)
        return;
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        say(QStringLiteral("Please enter the student name."));
        return;
    }
    // Set before the call starts, so a second press during the save is turned away by the check
    // above.
    m_saving = true;
    emit changed();
    Services::instance()->students->upsertFixed(name).then(this, [this, name](QFuture<Student> f) {
        if (auto why = failureOf(f)) {
            m_saving = false;
            emit changed();
            say(QStringLiteral("Could not save the student: ") + *why);
            return;
        }
        // m_saving stays true on success, which keeps the button on its saving text and blocks
        // another save until behaviorsClosed clears it.
        emit openBehaviors(Student::kFixedId, name);
    });
}

void StudentScreenState::behaviorsClosed()
{
    if (!m_saving)
        return;
    m_saving = false;
    emit changed();
}

// ---- behaviour page --------------------------------------------------------

BehaviorLibraryScreenState::BehaviorLibraryScreenState(QObject *parent) : QObject(parent)
{
    m_tileModels[0] = new BehaviorTileModel(this);
    m_tileModels[1] = new BehaviorTileModel(this);
    // Connected here before a view can connect, so slots that hear changed later find the tile
    // models already up to date.
    connect(this, &BehaviorLibraryScreenState::changed, this, &BehaviorLibraryScreenState::refreshTileModels);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { failLoad(QStringLiteral("Loading behaviors took longer than expected (10s).")); });
}

QString BehaviorLibraryScreenState::errorText() const
{
    return m_errorText.value_or(QStringLiteral("Could not load behaviors."));
}

void BehaviorLibraryScreenState::failLoad(const QString &text)
{
    ++m_generation; // a late answer of this load is ignored
    m_timeout.stop();
    m_errorText = text;
    m_status = QStringLiteral("failed");
    emit changed();
}

void BehaviorLibraryScreenState::reload()
{
    // Each reload takes a new number. If a second one starts before the first has answered, the
    // counter goes from 1 to 2, the answer marked 1 no longer matches and is dropped, and the
    // timer starts again with its full time.
    const int generation = ++m_generation;
    m_errorText.reset();
    // The old m_behaviors stay in place until the answer comes, so find and the selections go on
    // working during the load.
    m_status = QStringLiteral("loading");
    m_timeout.start(m_timeoutMs);
    emit changed();
    Services::instance()->behaviors->listForStudent(Student::kFixedId)
        .then(this, [this, generation](QFuture<QList<BehaviorDef>> f) {
            if (generation != m_generation)
                return;
            // Must stop here, or the timer would later turn the loaded page into a failed one.
            m_timeout.stop();
            try {
                m_behaviors = f.result();
                m_status = QStringLiteral("loaded");
                emit changed();
            } catch (...) {
                // The namespace is spelled out because errorText alone would mean this class's own
                // member, which takes no argument.
                failLoad(QStringLiteral("Error while loading behaviors: ") + fennick::errorText(std::current_exception()));
            }
        });
}

const BehaviorDef *BehaviorLibraryScreenState::find(const QString &id) const
{
    // The pointer leads into m_behaviors and is good only until the next loaded list replaces it,
    // so it must not be kept across a reload.
    for (const BehaviorDef &b : m_behaviors)
        if (b.id == id)
            return &b;
    return nullptr;
}

QString BehaviorLibraryScreenState::tooltipFor(const BehaviorDef &b)
{
    // A definition of blanks counts as none. A built-in behaviour's hint leaves out deleting,
    // since deleteBehavior refuses it.
    const QString def = b.operationalDefinition.value_or(QString()).trimmed();
    return (def.isEmpty() ? QStringLiteral("No operational definition") : def) + QStringLiteral("\n\n") +
           QStringLiteral("Long-press or tap ✏️ to edit") + (b.isBuiltIn ? QString() : QStringLiteral(", 🗑️ to delete")) +
           QStringLiteral(".");
}

QList<BehaviorTileModel::Tile> BehaviorLibraryScreenState::tileList(bool teacherPeer) const
{
    QList<BehaviorTileModel::Tile> out;
    const QStringList &selection = teacherPeer ? m_tpSelection : m_studentSelection;
    for (const BehaviorDef &b : m_behaviors) {
        const bool isTp = b.actor == Actor::TeacherPeer;
        // A teacher/peer tile needs exactly that actor and a student tile exactly Student, so a
        // behaviour with another actor appears in neither list.
        if (teacherPeer ? !isTp : b.actor != Actor::Student)
            continue;
        out << BehaviorTileModel::Tile{b.id, b.label, tooltipFor(b), bool(selection.contains(b.id)), b.isBuiltIn};
    }
    return out;
}

QVariantList BehaviorLibraryScreenState::tiles(bool teacherPeer) const
{
    QVariantList out;
    for (const BehaviorTileModel::Tile &t : tileList(teacherPeer))
        out << QVariantMap{{QStringLiteral("id"), t.id},
                           {QStringLiteral("label"), t.label},
                           {QStringLiteral("selected"), t.selected},
                           {QStringLiteral("builtIn"), t.builtIn},
                           {QStringLiteral("tooltip"), t.tooltip}};
    return out;
}

void BehaviorLibraryScreenState::refreshTileModels()
{
    // While loading or after a failure the page shows no tiles, so keep the
    // last ones instead of rebuilding them.
    if (m_status != QLatin1String("loaded"))
        return;
    m_tileModels[0]->update(tileList(false));
    m_tileModels[1]->update(tileList(true));
}

QString BehaviorLibraryScreenState::continueLabel() const
{
    return QStringLiteral("Continue (Student: %1/%2, Teacher/Peer: %3/%4)")
        .arg(m_studentSelection.size())
        .arg(kLimit)
        .arg(m_tpSelection.size())
        .arg(kLimit);
}

QString BehaviorLibraryScreenState::studentCounter() const
{
    return QStringLiteral("Selected: %1/%2").arg(m_studentSelection.size()).arg(kLimit);
}

QString BehaviorLibraryScreenState::teacherPeerCounter() const
{
    return QStringLiteral("Selected: %1/%2").arg(m_tpSelection.size()).arg(kLimit);
}

int BehaviorLibraryScreenState::gridColumns(bool teacherPeer, bool wide)
{
    return teacherPeer ? 1 : (wide ? 3 : 2);
}

qreal BehaviorLibraryScreenState::tileAspect(bool teacherPeer, bool wide)
{
    if (teacherPeer)
        return wide ? 7.6 : 6.4;
    return wide ? 6.8 : 6.0;
}

QString BehaviorLibraryScreenState::emptyPaneText()
{
    return QStringLiteral("No behaviors yet. Tap \"Add new behavior\" to create one.");
}

QString BehaviorLibraryScreenState::deleteText(const QString &id) const
{
    const BehaviorDef *b = find(id);
    return QStringLiteral("This will remove \"%1\" from your saved behavior list.").arg(b ? b->label : id);
}

QVariantMap BehaviorLibraryScreenState::behaviorById(const QString &id) const
{
    const BehaviorDef *b = find(id);
    if (!b)
        return {};
    return {{QStringLiteral("id"), b->id},
            {QStringLiteral("label"), b->label},
            {QStringLiteral("definition"), b->operationalDefinition.value_or(QString())},
            {QStringLiteral("builtIn"), b->isBuiltIn}};
}

void BehaviorLibraryScreenState::toggleBehavior(const QString &id)
{
    const BehaviorDef *b = find(id);
    const bool tp = b && b->actor == Actor::TeacherPeer;
    QStringList &selection = tp ? m_tpSelection : m_studentSelection;
    // Removal comes first, so a chosen behaviour can still be dropped when its list is full. With
    // three chosen, a fourth id leaves the list alone and only brings the message; the two lists
    // are counted apart.
    if (selection.contains(id)) {
        selection.removeAll(id);
    } else if (selection.size() < kLimit) {
        selection << id;
    } else {
        say(tp ? QStringLiteral("Maximum of 3 Teacher/Peer behaviors can be selected.")
               : QStringLiteral("Maximum of 3 Student behaviors can be selected."));
    }
    emit changed();
}

void BehaviorLibraryScreenState::continueToStartObservation()
{
    if (m_studentSelection.isEmpty() && m_tpSelection.isEmpty()) {
        say(QStringLiteral("Select at least one behavior to continue."));
        return;
    }
    emit openPlan(Student::kFixedId, m_studentName, handOverIds());
}

// A library change: on failure say why and keep everything; on success apply
// the change to the page and reload the library.
template <typename T>
void BehaviorLibraryScreenState::afterChange(QFuture<T> change, const QString &failure,
                                             std::function<void()> onSuccess)
{
    // On success the order matters: onSuccess cleans the page state first, then reload fetches the
    // list, then the finished signal goes out. That signal tells that the change was stored; the
    // reload may still be running. A failure leaves list, selections and status as they were.
    change.then(this, [this, failure, onSuccess](QFuture<T> f) {
        if (auto why = failureOf(f)) {
            say(failure + *why);
            emit libraryChangeFinished(false);
            return;
        }
        if (onSuccess)
            onSuccess();
        reload();
        emit libraryChangeFinished(true);
    });
}

void BehaviorLibraryScreenState::addBehavior(const QString &category, const QString &label, const QString &definition)
{
    const QString l = label.trimmed();
    if (l.isEmpty())
        return;
    const QString d = definition.trimmed();
    afterChange(Services::instance()->behaviors->add(category, l, d.isEmpty() ? std::nullopt : std::optional<QString>(d)),
                QStringLiteral("Could not add the behavior: "));
}

void BehaviorLibraryScreenState::editBehavior(const QString &id, const QString &label, const QString &definition)
{
    const QString l = label.trimmed();
    if (l.isEmpty())
        return;
    afterChange(Services::instance()->behaviors->update(id, l, definition.trimmed()),
                QStringLiteral("Could not save the behavior: "));
}

void BehaviorLibraryScreenState::deleteBehavior(const QString &id)
{
    const BehaviorDef *b = find(id);
    if (!b)
        return;
    if (b->isBuiltIn) {
        say(QStringLiteral("Built-in behaviors cannot be deleted (but you can edit them)."));
        return;
    }
    // Nothing is deleted yet: the view asks, and a yes comes back through confirmDelete.
    emit confirmDeleteRequested(id, deleteText(id));
}

void BehaviorLibraryScreenState::confirmDelete(const QString &id)
{
    // The id leaves both selections only once the archive call has worked, so a failed delete
    // keeps the choice. It has to leave them, or it would still take one of the three places and
    // be handed to the plan.
    afterChange(Services::instance()->behaviors->archive(id), QStringLiteral("Could not delete the behavior: "),
                [this, id] {
                    m_studentSelection.removeAll(id);
                    m_tpSelection.removeAll(id);
                    emit changed();
                });
}

// ---- plan page -------------------------------------------------------------

void StartSessionScreenState::lookup()
{
    const int generation = ++m_generation;
    m_status = QStringLiteral("loading");
    m_errorText.clear();
    emit changed();
    Services::instance()->behaviors->mapByIds(m_behaviorIds).then(this, [this, generation](QFuture<BehaviorMap> f) {
        if (generation != m_generation)
            return;
        try {
            m_found = f.result();
            m_status = QStringLiteral("ready");
            // Only behaviours without a method get the default, so a second lookup keeps what the
            // user has chosen.
            for (const BehaviorDef &b : planBehaviors(Actor::Student))
                if (!m_methods.contains(b.id))
                    m_methods.insert(b.id, method::Frequency);
        } catch (...) {
            m_status = QStringLiteral("failed");
            m_errorText = fennick::errorText(std::current_exception());
        }
        emit changed();
    });
}

QList<BehaviorDef> StartSessionScreenState::planBehaviors(const QString &actor) const
{
    QList<BehaviorDef> out;
    // The order is that of m_behaviorIds, not that of the map, so rows keep the order in which the
    // ids were handed over. Ids the lookup did not find are left out.
    for (const QString &id : m_behaviorIds)
        if (const BehaviorDef *b = m_found.find(id); b && b->actor == actor)
            out << *b;
    return out;
}

QVariantList StartSessionScreenState::methodColumns()
{
    QVariantList out;
    for (const auto &m : method::planMethods())
        out << QVariantMap{{QStringLiteral("key"), m.key}, {QStringLiteral("label"), m.label}};
    return out;
}

QVariantList StartSessionScreenState::studentRows() const
{
    QVariantList out;
    for (const BehaviorDef &b : planBehaviors(Actor::Student)) {
        const QString def = b.operationalDefinition.value_or(QString()).trimmed();
        out << QVariantMap{{QStringLiteral("id"), b.id},
                           {QStringLiteral("label"), b.label},
                           {QStringLiteral("tooltip"), def.isEmpty() ? b.label : def},
                           {QStringLiteral("method"), methodOf(b.id)}};
    }
    return out;
}

QVariantList StartSessionScreenState::teacherPeerRows() const
{
    QVariantList out;
    for (const BehaviorDef &b : planBehaviors(Actor::TeacherPeer)) {
        const QString def = b.operationalDefinition.value_or(QString());
        out << QVariantMap{{QStringLiteral("id"), b.id},
                           {QStringLiteral("label"), b.label},
                           {QStringLiteral("definition"), def.trimmed().isEmpty() ? QString() : def}};
    }
    return out;
}

QString StartSessionScreenState::totalText() const
{
    // Composite peer doubles the total: 20 intervals read 40 with it and 20 without.
    return QString::number(m_composite ? m_intervalCount * 2 : m_intervalCount);
}

bool StartSessionScreenState::showIntervalNote() const
{
    for (const BehaviorDef &b : planBehaviors(Actor::Student))
        if (method::isIntervalMethodRaw(methodOf(b.id)))
            return true;
    return false;
}

QString StartSessionScreenState::teacherPeerBand() const
{
    return QStringLiteral("Teacher/Peer Behaviors (%1)").arg(planBehaviors(Actor::TeacherPeer).size());
}

std::optional<int> StartSessionScreenState::readClamped(const QString &text, int lo, int hi)
{
    // Digits only, with one optional sign: 12 and -4 pass, while an empty text, 1.5 and 1e3 don't.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok) // beyond 64 bits: the end of the range its sign points to
        return t.startsWith(u'-') ? lo : hi;
    // Clamped while still 64 bits wide, since 5000000000 cut down to int first would turn into
    // some other number. With the range 1 to 1000, 0 becomes 1 and 5000 becomes 1000.
    return int(std::clamp<qlonglong>(v, lo, hi));
}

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

void StartSessionScreenState::chooseMethod(const QString &id, const QString &key)
{
    m_methods.insert(id, key);
    // Choosing an interval method turns composite peer on, but only while the user has not set the
    // switch. Going back to another method doesn't turn it off again.
    if (!m_compositeTouched && method::isIntervalMethodRaw(key))
        m_composite = true;
    emit changed();
}

void StartSessionScreenState::setCompositePeer(bool on)
{
    m_composite = on;
    // Set even when the value is the same as before: from here on chooseMethod leaves the switch
    // alone.
    m_compositeTouched = true;
    emit changed();
}

ObservationPlan StartSessionScreenState::buildPlan() const
{
    ObservationPlan p;
    p.studentId = Student::kFixedId;
    p.studentInitials = m_studentName;
    // The ids are passed on unfiltered, while the two maps filled below get entries only for
    // behaviours the lookup found.
    p.behaviorIds = m_behaviorIds;
    p.numIntervals = m_intervalCount;
    p.intervalSeconds = m_intervalLength;
    p.useCompositePeer = m_composite;
    const auto students = planBehaviors(Actor::Student);
    // Only student behaviours get a mode; definitions are stored for both actors, with an empty
    // text where there is none.
    for (const BehaviorDef &b : students)
        p.studentModeByBehaviorId.insert(b.id, method::normalizeMode(methodOf(b.id)));
    for (const BehaviorDef &b : students + planBehaviors(Actor::TeacherPeer))
        p.behaviorDefinitions.insert(b.id, b.operationalDefinition.value_or(QString()).trimmed());
    return p;
}

void StartSessionScreenState::begin() { emit beginObservation(buildPlan().toVariantMap()); }

} // namespace fennick
