/*
 * Loads the behaviour library for the fixed student, keeps the picks of the two panes, and passes
 * add, edit and delete requests to the repository. A load moves the status from Loading to Ready
 * or Failed, and a successful library change starts a fresh load, so the page follows what the
 * repository holds. State changes are announced through changed, which also brings the two tile
 * models up to date. Repository answers arrive later, in continuations tied to this object, so the
 * answer to a load is matched to that load before it is used.
 */
#include "behavior_library_screen.h"

#include "data/db/db_error.h"
#include "data/repositories/behavior_repo.h"
#include "domain/models/behavior_catalogue.h"
#include "domain/models/event_kinds.h"
#include "domain/models/student.h"
#include "ui/common/app_language.h"
#include "ui/common/page_support.h"

#include <QRegularExpression>

namespace fennick {

BehaviorLibraryScreenState::BehaviorLibraryScreenState(QObject *parent) : PageState(parent)
{
    m_tileModels[0] = new BehaviorTileModel(this);
    m_tileModels[1] = new BehaviorTileModel(this);
    // Whoever alters the behaviours or a selection has to emit just this one signal; the models
    // follow from it.
    connect(this, &BehaviorLibraryScreenState::changed, this, &BehaviorLibraryScreenState::refreshTileModels);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { failLoad(tr("Loading behaviors took longer than expected (10s).")); });
}

QString BehaviorLibraryScreenState::errorText() const { return m_errorText.value_or(tr("Could not load behaviors.")); }

// Ends a load as failed, for the timeout as well as for an answer that threw. m_behaviors is left
// as it was, so find still knows the behaviours of the last good load.
void BehaviorLibraryScreenState::failLoad(const QString &text)
{
    ++m_generation; // a late answer of this load is ignored
    m_timeout.stop();
    m_errorText = text;
    m_status = PageStatus::Failed;
    emit changed();
}

void BehaviorLibraryScreenState::reload()
{
    // The continuation keeps its own copy of this number. If two loads overlap as 1 and 2, the
    // answer to 1 finds m_generation at 2 and returns before it can stop the timer, which by then
    // guards load 2.
    const int generation = ++m_generation;
    m_errorText.reset();
    m_status = PageStatus::Loading;
    m_timeout.start(m_timeoutMs);
    emit changed();
    m_services->behaviors()
        .listForStudent(Student::kFixedId)
        .then(this, [this, generation](QFuture<QList<BehaviorDef>> f) {
            if (generation != m_generation)
                return;
            m_timeout.stop();
            try {
                // The continuation takes the QFuture itself, so it also runs after a failed query;
                // result() then rethrows the stored exception into this try.
                m_behaviors = f.result();
                m_status = PageStatus::Ready;
                emit changed();
            } catch (...) {
                failLoad(tr("Error while loading behaviors: %1").arg(fennick::errorText(std::current_exception())));
            }
        });
}

// Searches the last loaded list. The pointer aims into m_behaviors and goes stale when a load
// replaces that list, so use it at once and don't store it. An unknown id gives nullptr.
const BehaviorDef *BehaviorLibraryScreenState::find(const QString &id) const
{
    for (const BehaviorDef &b : m_behaviors)
        if (b.id == id)
            return &b;
    return nullptr;
}

QString BehaviorLibraryScreenState::tooltipFor(const BehaviorDef &b)
{
    // Trimmed first, so a definition made of blanks counts as a missing one.
    const QString def =
        catalogue::shown(b.operationalDefinition.value_or(QString()).trimmed(), interface_language::texts());
    return (def.isEmpty() ? tr("No operational definition") : def) + QStringLiteral("\n\n") +
           (b.isBuiltIn ? tr("Long-press or tap ✏️ to edit.")
                        : tr("Long-press or tap ✏️ to edit, 🗑️ to delete."));
}

QList<BehaviorTileModel::Tile> BehaviorLibraryScreenState::tileList(bool teacherPeer) const
{
    QList<BehaviorTileModel::Tile> out;
    const QStringList &selection = teacherPeer ? m_tpSelection : m_studentSelection;
    for (const BehaviorDef &b : m_behaviors) {
        const ActorKind kind = b.actorKind();
        // A behaviour goes to the pane of its own actor kind; one of any other kind is in neither.
        if (kind != (teacherPeer ? ActorKind::TeacherPeer : ActorKind::Student))
            continue;
        out << BehaviorTileModel::Tile{b.id,
                                       catalogue::shown(b.label, interface_language::texts()),
                                       b.label,
                                       tooltipFor(b),
                                       bool(selection.contains(b.id)),
                                       b.isBuiltIn};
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
    if (m_status != PageStatus::Ready)
        return;
    m_tileModels[0]->update(tileList(false));
    m_tileModels[1]->update(tileList(true));
}

QString BehaviorLibraryScreenState::continueLabel() const
{
    // With two student picks and one Teacher/Peer pick this reads "Continue (Student: 2/3,
    // Teacher/Peer: 1/3)".
    return tr("Continue (Student: %1/%2, Teacher/Peer: %3/%4)")
        .arg(m_studentSelection.size())
        .arg(kLimit)
        .arg(m_tpSelection.size())
        .arg(kLimit);
}

QString BehaviorLibraryScreenState::studentCounter() const
{
    return tr("Selected: %1/%2").arg(m_studentSelection.size()).arg(kLimit);
}

QString BehaviorLibraryScreenState::teacherPeerCounter() const
{
    return tr("Selected: %1/%2").arg(m_tpSelection.size()).arg(kLimit);
}

int BehaviorLibraryScreenState::gridColumns(bool teacherPeer, bool wide) { return teacherPeer ? 1 : (wide ? 3 : 2); }

qreal BehaviorLibraryScreenState::tileAspect(bool teacherPeer, bool wide)
{
    if (teacherPeer)
        return wide ? 7.6 : 6.4;
    return wide ? 6.8 : 6.0;
}

QString BehaviorLibraryScreenState::emptyPaneText()
{
    return tr("No behaviors yet. Tap \"Add new behavior\" to create one.");
}

QString BehaviorLibraryScreenState::deleteText(const QString &id) const
{
    const BehaviorDef *b = find(id);
    // Falls back to the bare id when the behaviour is not in the loaded list.
    return tr("This will remove \"%1\" from your saved behavior list.").arg(b ? b->label : id);
}

// Gives the stored label and definition, not the catalogue text that the tiles show. An unknown id
// gives an empty map, and a missing definition an empty string.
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
    const bool tp = b && b->actorKind() == ActorKind::TeacherPeer;
    QStringList &selection = tp ? m_tpSelection : m_studentSelection;
    // Removal comes before the limit check, so a full pane can still be thinned out. With 3
    // picked, a fourth id is refused with a message and the selection stays as it is; the other
    // pane counts separately.
    if (selection.contains(id)) {
        selection.removeAll(id);
    } else if (selection.size() < kLimit) {
        selection << id;
    } else {
        // These texts spell out the 3, so a change of kLimit needs new texts too.
        say(tp ? tr("Maximum of 3 Teacher/Peer behaviors can be selected.")
               : tr("Maximum of 3 Student behaviors can be selected."));
    }
    emit changed();
}

void BehaviorLibraryScreenState::continueToStartObservation()
{
    if (m_studentSelection.isEmpty() && m_tpSelection.isEmpty()) {
        say(tr("Select at least one behavior to continue."));
        return;
    }
    emit openPlan(m_studentName, handOverIds());
}

// A library change: on failure say why and keep everything; on success apply
// the change to the page and reload the library.
template <typename T>
void BehaviorLibraryScreenState::afterChange(QFuture<T> change, const QString &failure, std::function<void()> onSuccess)
{
    // The answer comes after the caller has returned, so the failure text and the callback are
    // captured by value.
    change.then(this, [this, failure, onSuccess](QFuture<T> f) {
        if (auto why = failureOf(f)) {
            say(failure + *why);
            emit libraryChangeFinished(false);
            return;
        }
        if (onSuccess)
            onSuccess();
        // Starts the reload without waiting for it: libraryChangeFinished(true) means that the
        // change was stored, not that the new list has arrived.
        reload();
        emit libraryChangeFinished(true);
    });
}

void BehaviorLibraryScreenState::addBehavior(const QString &category, const QString &label, const QString &definition)
{
    const QString l = label.trimmed();
    // A blank label ends the call silently, with no message and no libraryChangeFinished.
    if (l.isEmpty())
        return;
    const QString d = definition.trimmed();
    // A blank definition is passed as "none" rather than as an empty text.
    afterChange(m_services->behaviors().add(category, l, d.isEmpty() ? std::nullopt : std::optional<QString>(d)),
                tr("Could not add the behavior: "));
}

void BehaviorLibraryScreenState::editBehavior(const QString &id, const QString &label, const QString &definition)
{
    const QString l = label.trimmed();
    if (l.isEmpty())
        return;
    // Unlike in addBehavior, a blank definition goes out as an empty string.
    afterChange(m_services->behaviors().update(id, l, definition.trimmed()), tr("Could not save the behavior: "));
}

void BehaviorLibraryScreenState::deleteBehavior(const QString &id)
{
    const BehaviorDef *b = find(id);
    if (!b)
        return;
    if (b->isBuiltIn) {
        say(tr("Built-in behaviors cannot be deleted (but you can edit them)."));
        return;
    }
    // Nothing is deleted yet; the change itself happens in confirmDelete, once the page has its
    // answer.
    emit confirmDeleteRequested(id, deleteText(id));
}

void BehaviorLibraryScreenState::confirmDelete(const QString &id)
{
    // The id leaves both selections once the repository has succeeded. Otherwise a behaviour gone
    // from the list would still count towards the limit and be handed over to the plan.
    afterChange(m_services->behaviors().archive(id), tr("Could not delete the behavior: "), [this, id] {
        m_studentSelection.removeAll(id);
        m_tpSelection.removeAll(id);
        emit changed();
    });
}

} // namespace fennick
