/*
 * Runs a timed observation session. A one-second timer calls tick(), which advances the elapsed
 * seconds from which the interval, its subject and the momentary window are worked out, then sends
 * the cues and ends the session once the plan is over. Presses become entries in m_events, while
 * m_markedIntervals and m_durationActive are kept in step so that undo() can reverse the latest
 * one. State changes reach the page through touch(). The plan must be set before
 * resolveBehaviorNames(), which looks up its ids, and presses count only after startSession().
 * Ending hands a summary on through sessionEnded.
 */
#include "live_session_screen.h"

#include "data/db/app_db.h"
#include "data/repositories/behavior_repo.h"
#include "domain/models/behavior.h"
#include "domain/session/interval_math.h"
#include "domain/session/method_keys.h"
#include "platform/platform.h"

#include <array>

namespace fennick {

namespace {
// The function that opens the database, shared by all instances. As a local static it is made on
// first use, and a replacement applies from the next resolveBehaviorNames() on.
LiveSessionScreenState::DatabaseOpener &opener()
{
    static LiveSessionScreenState::DatabaseOpener fn = [] { return AppDb::open(); };
    return fn;
}

const QString kFailedNames = QStringLiteral("Failed to load behavior names");
// These action words are stored in the events and read back by undo(), so both sides must use the
// same constants.
const QString kStart = QStringLiteral("start");
const QString kStop = QStringLiteral("stop");
const QString kCount = QStringLiteral("count");
const QString kTap = QStringLiteral("tap");
} // namespace

void LiveSessionScreenState::setDatabaseOpener(DatabaseOpener fn) { opener() = std::move(fn); }

LiveSessionScreenState::LiveSessionScreenState(QObject *parent) : QObject(parent) {}

LiveSessionScreenState::~LiveSessionScreenState()
{
    // Disposal: no timer handler may run once the page is gone.
    if (m_ticker)
        m_ticker->stop();
    for (QTimer *t : std::as_const(m_flashTimers))
        t->stop();
    // The flash timers are also children of this object. Deleting them here takes them off its
    // child list, so the base destructor does not delete them again.
    qDeleteAll(m_flashTimers);
    m_flashTimers.clear();
}

void LiveSessionScreenState::setPlan(const ObservationPlan &plan)
{
    m_plan = plan;
    if (m_plan.intervalSeconds < 1) // every interval rule divides by it
        m_plan.intervalSeconds = 1;
    touch();
}

// ---- queries -------------------------------------------------------------

int LiveSessionScreenState::currentIntervalIndex() const
{
    // Counted from 0: at second 25 with 10-second intervals the index is 2, which the page shows
    // as interval 3.
    return intervals::intervalIndex(m_elapsedSeconds, intervalLen());
}

bool LiveSessionScreenState::isCompositeTurn() const
{
    return intervals::isCompositeTurn(m_plan.useCompositePeer, m_elapsedSeconds, intervalLen());
}

QString LiveSessionScreenState::currentSubjectForIntervals() const
{
    return intervals::subjectFor(m_plan.useCompositePeer, m_elapsedSeconds, intervalLen());
}

int LiveSessionScreenState::secsToNextBoundary() const
{
    return intervals::secsToNextBoundary(m_elapsedSeconds, intervalLen());
}

bool LiveSessionScreenState::inMomentaryWindow() const
{
    return intervals::inMomentaryWindow(m_running, m_elapsedSeconds, intervalLen());
}

QString LiveSessionScreenState::actorFor(const QString &id) const
{
    // An id without a loaded actor counts as a student behaviour, so buttons can be sorted into
    // sections before the names arrive or when the lookup does not know the id.
    return m_behaviorActors.value(id, Actor::Student);
}

QString LiveSessionScreenState::displayName(const QString &id) const { return m_behaviorNames.value(id, id); }

QString LiveSessionScreenState::modeFor(const QString &id) const
{
    // Teacher and peer behaviours are counted by frequency whatever the plan holds for their id;
    // the plan's mode applies to the others.
    if (actorFor(id) == Actor::TeacherPeer)
        return method::Frequency;
    return method::readPlanMode(m_plan.studentModeByBehaviorId.value(id));
}

int LiveSessionScreenState::plannedTotalIntervals() const
{
    return intervals::plannedTotalIntervals(m_plan.numIntervals, m_plan.useCompositePeer);
}

bool LiveSessionScreenState::hasAnyMomentaryTarget() const
{
    // Decides two things: whether the look-up cue is sent, and whether the session runs three
    // seconds past the plan.
    for (const QString &id : m_plan.behaviorIds)
        if (actorFor(id) == Actor::Student && modeFor(id) == method::Momentary)
            return true;
    return false;
}

bool LiveSessionScreenState::inGrace() const
{
    const int total = plannedTotalIntervals();
    // True from the end of the last planned interval on: with 10 intervals of 10 seconds, from
    // second 100. A plan without a total has no such end. The product is taken in 64 bits because
    // two large int values could overflow.
    return total >= 1 && qint64(m_elapsedSeconds) >= qint64(total) * intervalLen();
}

LiveSessionScreenState::MarkSlot LiveSessionScreenState::markSlot(const QString &mode) const
{
    // While the plan runs, a mark belongs to the current interval and its subject, and the slot is
    // open for every interval mode.
    if (!inGrace())
        return {true, currentSubjectForIntervals(), currentIntervalIndex()};
    // Marks past the plan would count more intervals than there are.
    const int last = plannedTotalIntervals() - 1;
    // After the plan's end the slot stays on the last planned interval and is open for momentary
    // marks only. With 10 intervals of 10 seconds, a momentary mark at second 101 goes to index 9,
    // not 10.
    return {mode == method::Momentary, intervals::subjectForIndex(m_plan.useCompositePeer, last), last};
}

bool LiveSessionScreenState::isMarked(const QString &id, const MarkSlot &slot) const
{
    // The key joins behaviour, subject and interval, so a mark for one subject or interval does
    // not block the same behaviour in another.
    return m_markedIntervals.contains(intervals::markKey(id, slot.subject, slot.index));
}

bool LiveSessionScreenState::isButtonEnabled(const QString &id) const
{
    if (!m_running)
        return false;
    const QString mode = modeFor(id);
    // Interval modes allow one mark per slot, so the button goes dead once its slot is marked and
    // comes back with the next slot or after undo(). Frequency and duration buttons stay enabled
    // for the whole run.
    if (method::isIntervalMode(mode)) {
        const MarkSlot slot = markSlot(mode);
        if (!slot.open || isMarked(id, slot))
            return false;
    }
    // A momentary button must pass both tests: its slot is open and unmarked, and the window
    // around the boundary is open now.
    if (mode == method::Momentary && !inMomentaryWindow())
        return false;
    return true;
}

// Gathers what the results page needs into one map. Events go in as they were recorded; a duration
// still running gets no closing stop event here.
QVariantMap LiveSessionScreenState::buildSessionSummary() const
{
    QVariantMap names;
    for (auto it = m_behaviorNames.cbegin(); it != m_behaviorNames.cend(); ++it)
        names.insert(it.key(), it.value());
    QVariantMap actors;
    for (auto it = m_behaviorActors.cbegin(); it != m_behaviorActors.cend(); ++it)
        actors.insert(it.key(), it.value());
    QVariantList events;
    events.reserve(m_events.size());
    for (const BehaviorEvent &e : m_events)
        events << e.toMap();
    const QVariantMap plan = m_plan.toVariantMap();
    QVariantMap s;
    // Only these plan entries are passed on. One that the plan's map lacks is still inserted, with
    // an invalid value, so the key is present either way.
    for (const char *key : {"sessionId", "studentId", "studentName", "studentInitials", "behaviorIds", "numIntervals",
                            "intervalSeconds", "useCompositePeer", "studentModeByBehaviorId", "targetIntervals",
                            "cadenceStopAfterN", "sessionLimitMinutes", "behaviorDefinitions"})
        s.insert(QLatin1String(key), plan.value(QLatin1String(key)));
    // Null when no session was ever started.
    s.insert(QStringLiteral("startedAt"), m_startedAt ? QVariant(formatTimestamp(*m_startedAt)) : QVariant());
    s.insert(QStringLiteral("elapsedSeconds"), m_elapsedSeconds);
    s.insert(QStringLiteral("behaviorNames"), names);
    s.insert(QStringLiteral("behaviorActors"), actors);
    s.insert(QStringLiteral("behaviorEvents"), events);
    return s;
}

// ---- drawn texts ---------------------------------------------------------

QString LiveSessionScreenState::title() const
{
    return m_plan.studentInitials.isEmpty() ? QStringLiteral("Live Session")
                                            : QStringLiteral("Live: ") + m_plan.studentInitials;
}

QString LiveSessionScreenState::turnLabel() const
{
    return isCompositeTurn() ? QStringLiteral("COMPOSITE") : QStringLiteral("TARGET");
}

QString LiveSessionScreenState::countdownText() const
{
    // Shows zero unless a session is running, so no countdown stands still on the page before the
    // start or after the end.
    return intervals::formatCountdown(m_running ? secsToNextBoundary() : 0);
}

QString LiveSessionScreenState::sessionText() const { return intervals::formatCountdown(m_elapsedSeconds); }

QString LiveSessionScreenState::intervalsText() const
{
    const int total = plannedTotalIntervals();
    // Without a planned total there is no "of N" to show, so a dash stands in for the numbers.
    if (total < 1)
        return QStringLiteral("Interval —");
    return QStringLiteral("Interval %1 of %2").arg(currentIntervalIndex() + 1).arg(total);
}

namespace {
enum Section { IntervalSection, EventSection, TeacherPeerSection };

// The plan's ids by the section that shows them, in plan order; ids of any
// other actor are in none.
std::array<QStringList, 3> idsBySection(const LiveSessionScreenState &s)
{
    std::array<QStringList, 3> ids;
    for (const QString &id : s.plan().behaviorIds) {
        const QString actor = s.actorFor(id);
        // A student behaviour's mode picks its section: interval modes go to the first, frequency
        // and duration to the second.
        if (actor == Actor::Student)
            ids[method::isIntervalMode(s.modeFor(id)) ? IntervalSection : EventSection] << id;
        else if (actor == Actor::TeacherPeer)
            ids[TeacherPeerSection] << id;
    }
    return ids;
}
} // namespace

QStringList LiveSessionScreenState::stillTiming() const
{
    // Follows the button order, so the names in the end confirmation read in the same order as on
    // the page.
    QStringList names;
    for (const QString &id : buttonOrder())
        if (modeFor(id) == method::Duration && durationActive(id))
            names << displayName(id);
    return names;
}

QStringList LiveSessionScreenState::buttonOrder() const
{
    // The sections are joined in the order they are drawn. pressKey() and the key labels in
    // buttonInfo() both count along this list, so a key presses the button that carries its
    // number.
    const auto ids = idsBySection(*this);
    return ids[IntervalSection] + ids[EventSection] + ids[TeacherPeerSection];
}

QVariantMap LiveSessionScreenState::buttonInfo(const QString &id) const
{
    const QString mode = modeFor(id);
    const QString actor = actorFor(id);
    const bool enabled = isButtonEnabled(id);
    const MarkSlot slot = markSlot(mode);
    const bool marked = isMarked(id, slot);
    // After the plan's end the clock has moved on to a turn that is not planned, so the subject is
    // taken from the slot that a mark would go to.
    const bool compositeSlot = inGrace() ? slot.subject == intervals::Composite : isCompositeTurn();
    QString fill;
    // The order sets which look wins: disabled first, then a duration's on or off colour, then the
    // flash. A duration button therefore shows its state and not a flash.
    if (!enabled)
        fill = QStringLiteral("#1F000000");
    else if (mode == method::Duration)
        fill = durationActive(id) ? QStringLiteral("#2E7D32") : QStringLiteral("#757575");
    else if (isFlashing(id))
        fill = QStringLiteral("#2979FF");
    else
        fill = QStringLiteral("#616161");
    // Keys exist for the first nine buttons: position 0 gets "1", position 8 gets "9", and
    // position 9 gets an empty label. An id that is not in the plan has position -1 and gets none
    // either.
    const int position = int(buttonOrder().indexOf(id));
    const QString name = displayName(id);
    const QString hint = method::modeLabelFor(mode);
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("hint"), hint},
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("fill"), fill},
        {QStringLiteral("textColor"), enabled ? QStringLiteral("#FFFFFF") : QStringLiteral("#61000000")},
        {QStringLiteral("hintColor"), enabled ? QStringLiteral("#B3FFFFFF") : QStringLiteral("#61000000")},
        {QStringLiteral("outlined"),
         m_running && method::isIntervalMode(mode) && slot.open && !marked && compositeSlot && actor == Actor::Student},
        {QStringLiteral("key"), position >= 0 && position < 9 ? QString::number(position + 1) : QString()},
        {QStringLiteral("accessibleName"), name + QStringLiteral(", ") + hint},
    };
}

QVariantList LiveSessionScreenState::sections() const { return sectionsWith(true); }

QVariantList LiveSessionScreenState::sectionsWith(bool buttonDetails) const
{
    static const QString titles[3] = {QStringLiteral("Target Student / Composite Peer Behaviors"),
                                      QStringLiteral("Target Student Only"), QStringLiteral("Teacher/Peer Behaviors")};
    const auto ids = idsBySection(*this);
    // Ids and buttons are held back while names load and after a failed load, so no button appears
    // under a raw id in the meantime.
    const bool hidden = m_loadingNames || m_namesError;
    QVariantList out;
    for (int s = 0; s < 3; ++s) {
        QString message;
        // Loading comes before an error, and an error before the empty-section text, so a section
        // does not claim to be empty while its ids are merely hidden.
        if (m_loadingNames)
            message.clear();
        else if (m_namesError)
            message = *m_namesError;
        else if (ids[s].isEmpty())
            message = QStringLiteral("No behaviors in this section.");
        QVariantList buttons;
        if (!hidden && buttonDetails)
            for (const QString &id : ids[s])
                buttons << buttonInfo(id);
        out << QVariantMap{{QStringLiteral("title"), titles[s]},
                           {QStringLiteral("loading"), m_loadingNames},
                           {QStringLiteral("error"), !m_loadingNames && m_namesError.has_value()},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("ids"), hidden ? QStringList() : ids[s]}};
        // The buttons are left out for touch(), which compares the layout alone; with them
        // included, each flash or mark would count as a layout change.
        if (buttonDetails)
            out.last() = [&] {
                QVariantMap m = out.last().toMap();
                m.insert(QStringLiteral("buttons"), buttons);
                return QVariant(m);
            }();
    }
    return out;
}

// The common end of state changes. changed goes out every time, layoutChanged only when a
// section's title, loading state, error, message or ids differ from the last time. A clock tick
// thus refreshes values without making the page rebuild its sections.
void LiveSessionScreenState::touch()
{
    ++m_revision;
    const QVariantList layout = sectionsWith(false);
    if (layout != m_layout) {
        m_layout = layout;
        emit layoutChanged();
    }
    emit changed();
}

QVariantMap LiveSessionScreenState::metrics(qreal w, qreal h)
{
    // The shorter side decides, so turning the screen keeps the same sizes: 1024 by 580 and 580 by
    // 1024 are both compact.
    const bool compact = std::min(w, h) < 600;
    struct Row {
        const char *name;
        qreal regular;
        qreal compact;
    };
    // Each row holds a name, the regular size and the compact size. The names become the keys of
    // the returned map.
    static const Row rows[] = {
        {"pagePadH", 16, 12},        {"pagePadV", 12, 10},          {"paneGap", 14, 10},
        {"panePadH", 12, 10},        {"panePadV", 10, 10},          {"paneInnerGap", 10, 10},
        {"startEndLabelSize", 16, 14}, {"startEndPadV", 10, 8},     {"startEndPadH", 10, 10},
        {"startEndMinHeight", 44, 40}, {"startMinWidth", 120, 104}, {"endMinWidth", 100, 90},
        {"startEndGap", 10, 8},      {"badgePadH", 16, 14},         {"badgePadV", 8, 6},
        {"turnLabelSize", 12, 11},   {"countdownSize", 20, 18},     {"turnGap", 2, 2},
        {"chipPadH", 12, 10},        {"chipPadV", 8, 6},            {"chipLabelSize", 11, 10.5},
        {"chipValueSize", 13, 12.5}, {"chipGap", 2, 2},             {"chipSpacing", 8, 6},
        {"chipRunSpacing", 8, 6},    {"headerPadH", 10, 8},         {"headerPadV", 6, 6},
        {"sectionTitleSize", 14, 13.5}, {"buttonSpacing", 10, 8},   {"buttonRunSpacing", 10, 8},
        {"buttonMinHeight", 70, 58}, {"buttonPadV", 16, 12},        {"buttonPadH", 18, 14},
        {"nameSize", 21, 18},        {"hintSize", 14, 12},          {"nameHintGap", 4, 3},
        {"minWidthNarrow", 140, 140}, {"minWidthWide", 170, 170},
    };
    QVariantMap m;
    for (const Row &r : rows)
        m.insert(QLatin1String(r.name), compact ? r.compact : r.regular);
    m.insert(QStringLiteral("compact"), compact);
    return m;
}

int LiveSessionScreenState::buttonMinWidth(qreal sectionWidth) { return sectionWidth >= 600 ? 170 : 140; }

// ---- operations ----------------------------------------------------------

void LiveSessionScreenState::resolveBehaviorNames()
{
    // With no ids there is nothing to look up: names of an earlier plan are dropped and the
    // database is not opened.
    if (m_plan.behaviorIds.isEmpty()) {
        m_behaviorNames.clear();
        m_behaviorActors.clear();
        m_loadingNames = false;
        m_namesError.reset();
        touch();
        return;
    }
    // Published before the lookup starts, so the page shows the loading state while the result is
    // awaited.
    m_loadingNames = true;
    m_namesError.reset();
    touch();
    QFuture<BehaviorMap> lookup;
    try {
        // Held as a member, so the repository outlives this call while its lookup is still
        // running. The first pair of brackets fetches the opener, the second calls it.
        m_repo = std::make_unique<BehaviorRepo>(opener()());
        lookup = m_repo->mapByIds(m_plan.behaviorIds);
    } catch (...) {
        m_loadingNames = false;
        m_namesError = kFailedNames;
        touch();
        return;
    }
    // Passing this as context runs the handler in this object's thread and drops it if the object
    // is gone. Taking the future and not its value lets a failed lookup in too; otherwise the
    // handler would be skipped and the loading state would never end.
    lookup.then(this, [this](QFuture<BehaviorMap> f) {
        try {
            // result() rethrows an error from the lookup. The new hashes are filled first and
            // assigned last, so a failure leaves the previous names and actors as they were.
            const BehaviorMap map = f.result();
            QHash<QString, QString> names;
            QHash<QString, QString> actors;
            for (const QString &id : map.ids()) {
                const BehaviorDef *d = map.find(id);
                names.insert(id, d->label.isEmpty() ? id : d->label);
                actors.insert(id, d->actor);
            }
            m_behaviorNames = names;
            m_behaviorActors = actors;
            m_namesError.reset();
        } catch (...) {
            m_namesError = kFailedNames;
        }
        m_loadingNames = false;
        touch();
    });
}

void LiveSessionScreenState::startSession()
{
    // A second start during a run is ignored, so it cannot reset the clock or the marks.
    if (m_running)
        return;
    m_running = true;
    m_startedAt = nowMicros();
    m_elapsedSeconds = 0;
    m_markedIntervals.clear();
    delete m_ticker;
    m_ticker = new QTimer(this);
    // Elapsed time is a count of timeouts, so their errors add up over a session. Qt's default
    // coarse timer may be off by five percent, which is three seconds in a minute.
    m_ticker->setTimerType(Qt::PreciseTimer);
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &LiveSessionScreenState::tick);
    m_ticker->start();
    touch();
}

void LiveSessionScreenState::tick()
{
    if (!m_running)
        return;
    // Read before the clock moves, because the cue is for the change from closed to open and not
    // for each second of an open window.
    const bool windowWasOpen = inMomentaryWindow();
    ++m_elapsedSeconds;
    touch();
    emitCues(windowWasOpen);
    // Comes last, so the cues of this second are sent before the session may end.
    maybeAutoStop();
}

void LiveSessionScreenState::emitCues(bool windowWasOpen)
{
    const qint64 e = m_elapsedSeconds;
    const int l = intervalLen();
    const int total = plannedTotalIntervals();
    // Only boundaries that open a planned interval: the final one ends the plan.
    if (e % l == 0 && (total < 1 || e < qint64(total) * l))
        emit intervalBoundary(int(e / l) + 1, isCompositeTurn());
    if (!windowWasOpen && inMomentaryWindow() && hasAnyMomentaryTarget()) {
        // With 10-second intervals, second 7 gives boundary 1. For a plan of 10 intervals, second
        // 97 gives boundary 10, which still gets its cue because the last interval is marked there
        // too.
        const qint64 boundary = (e + 3) / l; // the window opens three seconds before it
        if (total < 1 || boundary <= total)
            emit momentaryWindowOpening();
    }
}

namespace {
// Kept outside the object, so a newly created page takes over the choice made on an earlier one.
bool s_soundCue = false;

QString undoneWhat(const BehaviorEvent &e)
{
    if (e.mode == method::Duration)
        return e.action == kStart ? QStringLiteral("duration start") : QStringLiteral("duration stop");
    if (e.mode == method::Partial)
        return QStringLiteral("partial interval mark");
    if (e.mode == method::Whole)
        return QStringLiteral("whole interval mark");
    if (e.mode == method::Momentary)
        return QStringLiteral("momentary mark");
    return QStringLiteral("count");
}
} // namespace

bool LiveSessionScreenState::soundCue() { return s_soundCue; }

void LiveSessionScreenState::setSoundCue(bool on)
{
    if (s_soundCue == on)
        return;
    s_soundCue = on;
    emit soundCueChanged();
}

QString LiveSessionScreenState::undo()
{
    if (!canUndo())
        return {};
    // Events are taken back strictly from the end, so the state to restore is the one just before
    // that press.
    const BehaviorEvent e = m_events.takeLast();
    // The key is built from the subject and interval stored in the event, not from the clock, so
    // the right mark is freed even when its interval has passed.
    if (e.action == kTap)
        m_markedIntervals.remove(intervals::markKey(e.behaviorId, e.subject, e.intervalIndex));
    else if (e.mode == method::Duration)
        m_durationActive.insert(e.behaviorId, e.action == kStop); // back to before the press
    QString where = QStringLiteral("interval %1").arg(e.intervalIndex + 1);
    if (e.subject == intervals::Composite)
        where += QStringLiteral(", composite peer");
    const QString text = QStringLiteral("Undone: %1, %2 (%3)").arg(e.behaviorLabel, undoneWhat(e), where);
    touch();
    MessageBus::instance()->post(text);
    return text;
}

void LiveSessionScreenState::maybeAutoStop()
{
    const int total = plannedTotalIntervals();
    if (!m_running || total <= 0)
        return;
    // The last boundary is also the moment for the last momentary mark, so such plans run three
    // seconds longer: 10 intervals of 10 seconds end at second 103, others at 100. A plan without
    // a total runs until the user ends it.
    const int grace = hasAnyMomentaryTarget() ? 3 : 0;
    if (qint64(m_elapsedSeconds) >= qint64(total) * intervalLen() + grace)
        endSessionAndNavigate();
}

void LiveSessionScreenState::append(const QString &id, const QString &mode, const QString &action,
                                    const QString &subject, int index)
{
    // The name is stored as it is at the press, so a later change of names does not alter recorded
    // events.
    m_events.append(BehaviorEvent{id, displayName(id), mode, action, subject, index, nowMicros()});
}

void LiveSessionScreenState::pressBehavior(const QString &id)
{
    if (!m_running)
        return;
    const QString mode = modeFor(id);
    const int index = currentIntervalIndex();
    if (actorFor(id) == Actor::TeacherPeer || mode == method::Frequency) {
        append(id, method::Frequency, kCount, intervals::Target, index);
        flashOnce(id);
    } else if (mode == method::Duration) {
        // One button starts and stops: the first press records a start, the next a stop. An id not
        // pressed before counts as stopped.
        const bool nowRunning = !m_durationActive.value(id, false);
        m_durationActive.insert(id, nowRunning);
        append(id, method::Duration, nowRunning ? kStart : kStop, intervals::Target, index);
    } else {
        const MarkSlot slot = markSlot(mode);
        // Outside its window a momentary press only flashes; no event is recorded and the slot
        // stays free.
        if (mode == method::Momentary && !inMomentaryWindow()) {
            flashOnce(id);
        } else {
            if (!slot.open)
                return;
            const QString key = intervals::markKey(id, slot.subject, slot.index);
            // One mark per slot: a repeated press leaves before anything is recorded or flashed.
            if (m_markedIntervals.contains(key))
                return;
            m_markedIntervals.insert(key);
            append(id, mode, kTap, slot.subject, slot.index);
            flashOnce(id);
        }
    }
    touch();
}

void LiveSessionScreenState::pressKey(int number)
{
    const QStringList order = buttonOrder();
    if (m_loadingNames || m_namesError || number < 1 || number > 9 || number > order.size())
        return;
    const QString id = order.at(number - 1);
    // pressBehavior() does not check for a disabled button itself, so this is what keeps a
    // momentary key from flashing outside its window.
    if (isButtonEnabled(id))
        pressBehavior(id);
}

void LiveSessionScreenState::flashOnce(const QString &id)
{
    // A new press restarts the flash. Without stopping the old timer, presses at 0 and 200
    // milliseconds would end the flash at 250; this way it lasts until 450.
    if (QTimer *old = m_flashTimers.take(id)) {
        old->stop();
        old->deleteLater();
    }
    m_flashing.insert(id);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(250);
    connect(timer, &QTimer::timeout, this, [this, id, timer] {
        m_flashing.remove(id);
        if (m_flashTimers.value(id) == timer)
            m_flashTimers.remove(id);
        // Deleted later because the timer is still in its own timeout signal here.
        timer->deleteLater();
        touch();
    });
    m_flashTimers.insert(id, timer);
    timer->start();
}

void LiveSessionScreenState::confirmEndSession()
{
    // One question at a time: further requests are ignored until the open one is answered. The
    // clock keeps running meanwhile.
    if (m_confirmPending)
        return;
    m_confirmPending = true;
    touch();
    QString text = m_running ? QStringLiteral("End the session now?") : QStringLiteral("Leave the live session screen?");
    const QStringList timing = stillTiming();
    if (m_running && !timing.isEmpty())
        text += QStringLiteral("\nStill timing: %1. Their current run will not be counted.")
                    .arg(timing.join(QStringLiteral(", ")));
    emit confirmEndRequested(text);
}

void LiveSessionScreenState::answerEndConfirmation(bool endSession)
{
    if (!m_confirmPending)
        return;
    m_confirmPending = false;
    touch();
    if (!endSession)
        return;
    if (m_running)
        endSessionAndNavigate();
    else if (!m_startedAt)
        emit leaveRequested(); // nothing was recorded; without this the page would have no way out
}

void LiveSessionScreenState::endSessionAndNavigate()
{
    if (!m_running)
        return;
    // Cleared before any signal is sent, so a repeated call returns early and the results are
    // handed on once per run.
    m_running = false;
    if (m_ticker)
        m_ticker->stop();
    touch();
    navigateToResults();
}

void LiveSessionScreenState::navigateToResults() { emit sessionEnded(buildSessionSummary()); }

} // namespace fennick
