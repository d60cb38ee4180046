/*
 * Runs the live recording page around m_engine: presses, number keys, notes and a one-second timer
 * go in, the engine decides what counts, and the outcome is appended to the journal before the
 * page is told. The page reads texts through getters and buttons from three models that
 * refreshButtons fills. Names may arrive before or after the start; a late result adds a plan line
 * to the journal. The timer and a confirmed request both end through endSessionAndNavigate, which
 * sends out the summary.
 */
#include "live_session_screen.h"

#include "data/db/db_error.h"
#include "data/repositories/behavior_repo.h"
#include "domain/journal/journal.h"
#include "domain/models/behavior.h"
#include "domain/models/behavior_catalogue.h"
#include "domain/models/event_kinds.h"
#include "domain/models/interval_math.h"
#include "platform/journal_files.h"
#include "platform/platform.h"
#include "ui/common/app_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

namespace fennick {

LiveSessionScreenState::LiveSessionScreenState(QObject *parent) : PageState(parent)
{
    for (auto &model : m_buttonModels)
        model = new LiveButtonModel(this);
    // The cue's state lives with the services.
    connect(this, &PageState::servicesChanged, this, &LiveSessionScreenState::soundCueChanged);
}

LiveSessionScreenState::~LiveSessionScreenState()
{
    // Disposal: no timer handler may run once the page is gone.
    if (m_ticker)
        m_ticker->stop();
    for (QTimer *t : std::as_const(m_flashTimers))
        t->stop();
    qDeleteAll(m_flashTimers);
    m_flashTimers.clear();
}

void LiveSessionScreenState::setPlan(const ObservationPlan &plan)
{
    m_engine.setPlan(plan);
    // The caches go before any signal is sent: a slot that reads sections() would otherwise get
    // the ids of the old plan.
    forgetLooks();
    emit planChanged();
    publishClock(true);
    emit sectionsChanged();
    refreshButtons();
}

// ---- drawn texts ---------------------------------------------------------

QString LiveSessionScreenState::title() const
{
    return plan().studentInitials.isEmpty() ? tr("Live Session") : tr("Live: %1").arg(plan().studentInitials);
}

QString LiveSessionScreenState::turnLabel() const { return isCompositeTurn() ? tr("COMPOSITE") : tr("TARGET"); }

QString LiveSessionScreenState::countdownText() const
{
    return intervals::formatCountdown(running() ? m_engine.secsToNextBoundary() : 0);
}

QString LiveSessionScreenState::sessionText() const { return intervals::formatCountdown(elapsedSeconds()); }

QString LiveSessionScreenState::intervalsText() const
{
    const int total = m_engine.plannedTotalIntervals();
    if (total < 1)
        return tr("Interval —");
    return tr("Interval %1 of %2").arg(m_engine.currentIntervalIndex() + 1).arg(total);
}

// Sorted once and kept in m_sectionIds, since refreshButtons asks for it each time. The sorting
// rests on the engine's answers for actor and method, so forgetLooks must run whenever the plan or
// the names change.
std::array<QStringList, 3> LiveSessionScreenState::idsBySection() const
{
    if (m_sectionIds)
        return *m_sectionIds;
    // The plan's ids by the section that shows them, in plan order; ids of any
    // other actor are in none.
    std::array<QStringList, 3> ids;
    for (const QString &id : plan().behaviorIds) {
        const ActorKind actor = m_engine.actorFor(id);
        if (actor == ActorKind::Student)
            ids[isIntervalMethod(m_engine.methodFor(id)) ? IntervalSection : EventSection] << id;
        else if (actor == ActorKind::TeacherPeer)
            ids[TeacherPeerSection] << id;
    }
    m_sectionIds = ids;
    return ids;
}

QStringList LiveSessionScreenState::buttonOrder() const
{
    const auto ids = idsBySection();
    return ids[IntervalSection] + ids[EventSection] + ids[TeacherPeerSection];
}

QStringList LiveSessionScreenState::stillTiming() const
{
    QStringList names;
    for (const QString &id : buttonOrder())
        if (m_engine.methodFor(id) == Method::Duration && m_engine.durationActive(id))
            names << m_engine.displayName(id);
    return names;
}

LiveButtonLook LiveSessionScreenState::buttonLook(const QString &id) const
{
    return buttonLook(id, int(buttonOrder().indexOf(id)));
}

// The parts that do not change with the clock are kept per id, with the position they were made
// for; another position makes them again, because the key depends on it. Position 0 gets key 1 and
// position 8 key 9, while position 9 and the -1 of an id in no section get none. The remaining
// flags are asked for on each call.
LiveButtonLook LiveSessionScreenState::buttonLook(const QString &id, int position) const
{
    const Method kind = m_engine.methodFor(id);
    auto fixed = m_fixedLooks.find(id);
    if (fixed == m_fixedLooks.end() || fixed->first != position) {
        LiveButtonLook made;
        made.id = id;
        made.name = catalogue::shown(m_engine.displayName(id), m_texts);
        made.hint = liveHintOf(kind);
        made.key = position >= 0 && position < 9 ? QString::number(position + 1) : QString();
        made.toggles = kind == Method::Duration;
        fixed = m_fixedLooks.insert(id, {position, made});
    }
    LiveButtonLook b = fixed->second;
    b.enabled = m_engine.canPress(id);
    b.flashing = isFlashing(id);
    b.running = kind == Method::Duration && m_engine.durationActive(id);
    b.outlined = m_engine.asksForCompositeMark(id);
    return b;
}

void LiveSessionScreenState::retranslate()
{
    m_texts = interface_language::texts();
    forgetLooks();
    refreshButtons();
}

void LiveSessionScreenState::forgetLooks()
{
    m_sectionIds.reset();
    m_fixedLooks.clear();
}

// Hands the three models the present looks. While names load, or after their lookup failed, the
// models are empty. With two buttons in the first section and three in the second, the third
// section starts at position 5, key 6, which agrees with buttonOrder and so with pressKey.
void LiveSessionScreenState::refreshButtons()
{
    const bool hidden = m_loadingNames || m_namesError;
    const auto ids = idsBySection();
    int position = 0; // buttons are numbered across the sections, in the order shown
    for (int s = 0; s < 3; ++s) {
        QList<LiveButtonLook> looks;
        if (!hidden)
            for (const QString &id : ids[s])
                looks << buttonLook(id, position++);
        m_buttonModels[s]->update(looks);
    }
    if (m_canUndo != canUndo()) {
        m_canUndo = canUndo();
        emit canUndoChanged();
    }
}

QVariantList LiveSessionScreenState::sections() const
{
    const QString titles[3] = {tr("Target Student / Composite Peer Behaviors"), tr("Target Student Only"),
                               tr("Teacher/Peer Behaviors")};
    const auto ids = idsBySection();
    QVariantList out;
    for (int s = 0; s < 3; ++s) {
        QString message;
        if (m_loadingNames)
            message.clear();
        else if (m_namesError)
            message = *m_namesError;
        else if (ids[s].isEmpty())
            message = tr("No behaviors in this section.");
        out << QVariantMap{{QStringLiteral("title"), titles[s]},
                           {QStringLiteral("loading"), m_loadingNames},
                           {QStringLiteral("error"), !m_loadingNames && m_namesError.has_value()},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("buttons"), QVariant::fromValue<QObject *>(m_buttonModels[s])}};
    }
    return out;
}

void LiveSessionScreenState::setSoundCue(bool on)
{
    if (soundCue() == on)
        return;
    if (m_services)
        m_services->setSoundCue(on);
    else
        m_soundCue = on;
    emit soundCueChanged();
}

void LiveSessionScreenState::reportSoundCueUnavailable()
{
    say(tr("The sound cue is not available on this computer."));
}

// ---- operations ----------------------------------------------------------

void LiveSessionScreenState::setNamesState(bool loading, std::optional<QString> error)
{
    m_loadingNames = loading;
    m_namesError = std::move(error);
    forgetLooks(); // the names came, or none will
    emit namesChanged();
    emit sectionsChanged();
    refreshButtons();
}

// Each path ends in setNamesState: at once for an empty plan or a database that does not open,
// else when the lookup finishes. The repository is a member because the lookup may outlast this
// call.
void LiveSessionScreenState::resolveBehaviorNames()
{
    if (plan().behaviorIds.isEmpty()) {
        m_engine.setNames({}, {});
        setNamesState(false, std::nullopt);
        return;
    }
    setNamesState(true, std::nullopt);
    QFuture<BehaviorMap> lookup;
    try {
        if (!m_services)
            throw DbError(QStringLiteral("no database"));
        m_repo = std::make_unique<BehaviorRepo>(m_services->openDatabase());
        lookup = m_repo->mapByIds(plan().behaviorIds);
    } catch (...) {
        setNamesState(false, tr("Failed to load behavior names"));
        return;
    }
    // Runs on this object's thread, and not at all once the page is gone. Taking the future
    // instead of its value lets the handler run after a failed lookup too: result() then throws
    // and the names are marked as failed.
    lookup.then(this, [this](QFuture<BehaviorMap> f) {
        std::optional<QString> error;
        try {
            m_engine.setNames(f.result());
            if (m_engine.running()) // Start came first: the journal learns the names too
                journalLine(journal::planLine(m_engine.buildSessionSummary()));
        } catch (...) {
            error = tr("Failed to load behavior names");
        }
        setNamesState(false, error);
    });
}

void LiveSessionScreenState::startSession()
{
    if (!m_engine.start(nowMicros()))
        return;
    if (m_services) {
        // The callback comes on the writing thread, where the page could vanish between a check
        // and its use. So the pointer is only carried there and is tested inside the queued call,
        // on the page's thread; qApp receives the call because it does not go away with the page.
        QPointer<LiveSessionScreenState> self(this);
        m_journal = m_services->journals().start(
            journal::headerLine(m_engine.buildSessionSummary(), QStringLiteral("Corvanta " FENNICK_VERSION)),
            [self](const QString &reason) {
                // From the writing thread: said once, on the page's own thread.
                QMetaObject::invokeMethod(
                    qApp,
                    [self, reason] {
                        if (self)
                            self->say(tr("This observation is not being kept safe on disk: %1.").arg(reason));
                    },
                    Qt::QueuedConnection);
            });
    }
    delete m_ticker;
    m_ticker = new QTimer(this);
    m_ticker->setTimerType(Qt::PreciseTimer);
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &LiveSessionScreenState::tick);
    m_ticker->start();
    emit runningChanged();
    publishClock(true);
    refreshButtons();
}

void LiveSessionScreenState::publishClock(bool all)
{
    emit secondChanged();
    // The turn follows from the interval and the plan; a new plan publishes all.
    const int interval = m_engine.currentIntervalIndex();
    if (all || interval != m_shownInterval) {
        m_shownInterval = interval;
        emit intervalChanged();
    }
}

// The clock and the buttons are brought up to date before the boundary and window signals, so
// their listeners read the new interval and turn. Ending comes last because it stops the ticker
// and hands out the summary.
void LiveSessionScreenState::tick()
{
    const RecordingEngine::TickOutcome t = m_engine.tick();
    if (!t.ticked)
        return;
    if (!t.shouldEnd) // the end writes its own line
        journalLine(journal::clockLine(m_engine.elapsedSeconds(), nowMicros(), false));
    publishClock(false);
    refreshButtons();
    if (t.boundaryInterval > 0)
        emit intervalBoundary(t.boundaryInterval, t.compositeTurn);
    if (t.windowOpened)
        emit momentaryWindowOpening();
    if (t.shouldEnd)
        endSessionAndNavigate();
}

// FlashOnly is not journaled, RecordedAndFlash is journaled and flashes, and any other accepted
// outcome is journaled without a flash. The line is taken from the engine's last event, so it must
// be written before anything else is recorded.
void LiveSessionScreenState::pressBehavior(const QString &id)
{
    const RecordingEngine::Press outcome = m_engine.press(id, nowMicros());
    if (outcome == RecordingEngine::Press::Ignored)
        return;
    if (outcome != RecordingEngine::Press::FlashOnly)
        journalLine(journal::eventLine(m_engine.events().constLast()));
    if (outcome == RecordingEngine::Press::FlashOnly || outcome == RecordingEngine::Press::RecordedAndFlash)
        flashOnce(id);
    refreshButtons();
}

// Key 3 presses order.at(2), counted across the sections as the buttons are numbered. Keys do
// nothing while the buttons are hidden, and canPress is asked because no disabled button stands in
// a key's way.
void LiveSessionScreenState::pressKey(int number)
{
    const QStringList order = buttonOrder();
    if (m_loadingNames || m_namesError || number < 1 || number > 9 || number > order.size())
        return;
    const QString id = order.at(number - 1);
    if (m_engine.canPress(id))
        pressBehavior(id);
}

// Each press gives a full 250 ms: with presses at 0 and 200 ms the first timer is stopped and the
// flash ends at 450. The caller refreshes the buttons to show the start; the timeout does so for
// the end.
void LiveSessionScreenState::flashOnce(const QString &id)
{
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
        // Not deleted at once, as the timer is still sending the signal that this handler runs in.
        timer->deleteLater();
        refreshButtons();
    });
    m_flashTimers.insert(id, timer);
    timer->start();
}

QString LiveSessionScreenState::undo()
{
    // Asked before undo(), which takes the entry away.
    const bool note = m_engine.lastIsNote();
    const std::optional<QString> text = m_engine.undo();
    if (!text)
        return {};
    // The undo line carries no target, so journal lines must be appended in the order in which the
    // engine took the entries.
    journalLine(journal::undoLine());
    if (note)
        emit notesChanged();
    refreshButtons();
    say(*text);
    return *text;
}

// One question at a time: m_confirmPending drops further requests until answerEndConfirmation
// clears it, whatever the answer.
void LiveSessionScreenState::confirmEndSession()
{
    if (m_confirmPending)
        return;
    m_confirmPending = true;
    emit confirmPendingChanged();
    QString text = running() ? tr("End the session now?") : tr("Leave the live session screen?");
    const QStringList timing = stillTiming();
    if (running() && !timing.isEmpty())
        text += QStringLiteral("\n") +
                tr("Still timing: %1. Their current run will not be counted.").arg(timing.join(QStringLiteral(", ")));
    emit confirmEndRequested(text);
}

void LiveSessionScreenState::answerEndConfirmation(bool endSession)
{
    if (!m_confirmPending)
        return;
    m_confirmPending = false;
    emit confirmPendingChanged();
    if (!endSession)
        return;
    // The ticker goes on while the question is open, so running() is asked anew: a session that
    // reached its end meanwhile has already sent its summary and must not end twice.
    if (running())
        endSessionAndNavigate();
    else if (!m_engine.startedAt())
        emit leaveRequested(); // nothing was recorded; without this the page would have no way out
}

QString LiveSessionScreenState::noteFieldName() const
{
    return m_pendingNote ? tr("Note at %1").arg(m_pendingNote->timeText()) : QString();
}

QVariantList LiveSessionScreenState::notesList() const
{
    const QList<notes::Note> &all = m_engine.notes();
    QVariantList out;
    out.reserve(all.size());
    for (qsizetype i = all.size() - 1; i >= 0; --i)
        out << QVariantMap{{QStringLiteral("time"), all[i].timeText()}, {QStringLiteral("text"), all[i].text}};
    return out;
}

void LiveSessionScreenState::openNote()
{
    if (!running() || m_pendingNote)
        return;
    if (m_engine.notes().size() >= notes::kMaxNotes) {
        say(tr("This session holds %1 notes; no more can be kept.").arg(QLocale().toString(notes::kMaxNotes)));
        return;
    }
    // The moment is fixed when the field opens, so a note opened at 1:05 and kept at 1:20 is timed
    // 1:05.
    m_pendingNote = m_engine.noteMoment(nowMicros());
    m_noteDraft.clear();
    emit noteOpenChanged();
}

void LiveSessionScreenState::keepNote(const QString &text)
{
    if (!m_pendingNote)
        return;
    const notes::Note moment = *m_pendingNote;
    const QString typed = text; // `text` may be the draft, cleared next
    m_pendingNote.reset();
    m_noteDraft.clear();
    // The engine may refuse the note; then nothing is journaled, but the field closes all the
    // same.
    if (const auto kept = m_engine.addNote(moment, typed)) {
        journalLine(journal::noteLine(*kept));
        emit notesChanged();
        refreshButtons(); // Undo can take it back
    }
    emit noteOpenChanged();
}

void LiveSessionScreenState::dropNote()
{
    if (!m_pendingNote)
        return;
    m_pendingNote.reset();
    m_noteDraft.clear();
    emit noteOpenChanged();
}

// When end() refuses, no second closing line or summary goes out. The open note goes in first,
// before the engine ends and before the journal's closing line.
void LiveSessionScreenState::endSessionAndNavigate()
{
    // A note being typed when the session ends is kept, not lost with the field.
    if (m_pendingNote)
        keepNote(m_noteDraft);
    if (!m_engine.end())
        return;
    journalLine(journal::clockLine(m_engine.elapsedSeconds(), nowMicros(), true));
    // Stopped, not deleted: this may be running inside the ticker's own timeout.
    if (m_ticker)
        m_ticker->stop();
    emit runningChanged();
    publishClock(true);
    refreshButtons();
    navigateToResults();
}

// Does nothing before startSession has opened a journal, or without services, so callers need not
// check either.
void LiveSessionScreenState::journalLine(QByteArray line)
{
    if (!m_journal.isEmpty() && m_services)
        m_services->journals().append(m_journal, std::move(line));
}

void LiveSessionScreenState::navigateToResults() { emit sessionEnded(m_engine.buildSessionSummary()); }

} // namespace fennick
