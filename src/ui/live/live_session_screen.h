#pragma once

#include "ui/common/page_state.h"

#include "data/db/database.h"
#include "domain/session/recording_engine.h"
#include "ui/common/app_language.h"
#include "ui/live/live_button_model.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace fennick {

class BehaviorRepo;

// The live page's state: drives the recording engine with a one-second clock,
// loads the behaviours' names, flashes pressed buttons, asks before ending and
// hands the summary on. Each group of properties has its own signal, so a
// clock tick redraws the clock texts and only the buttons whose look changed.
class LiveSessionScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap plan READ planMap WRITE setPlanMap NOTIFY planChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // The seconds change every tick; the interval and its turn only at a boundary.
    Q_PROPERTY(int elapsedSeconds READ elapsedSeconds NOTIFY secondChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY secondChanged)
    Q_PROPERTY(QString sessionText READ sessionText NOTIFY secondChanged)
    Q_PROPERTY(QString badgeAccessibleName READ badgeAccessibleName NOTIFY secondChanged)
    Q_PROPERTY(bool compositeTurn READ isCompositeTurn NOTIFY intervalChanged)
    Q_PROPERTY(QString turnLabel READ turnLabel NOTIFY intervalChanged)
    Q_PROPERTY(QString intervalsText READ intervalsText NOTIFY intervalChanged)
    Q_PROPERTY(bool loadingNames READ loadingNames NOTIFY namesChanged)
    Q_PROPERTY(QString namesError READ namesError NOTIFY namesChanged)
    // The three sections: {title, loading, error, message, buttons (a LiveButtonModel)}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(bool confirmPending READ confirmPending NOTIFY confirmPendingChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    // Off until switched on; then on for the rest of the program's run (kept by the services).
    Q_PROPERTY(bool soundCue READ soundCue WRITE setSoundCue NOTIFY soundCueChanged)
    // The journal this session is written to from Start on (empty before), handed on with the results.
    Q_PROPERTY(QString journal READ journal NOTIFY runningChanged)
    // Notes: the field open over the control pane, and those kept (newest first).
    Q_PROPERTY(bool noteOpen READ noteOpen NOTIFY noteOpenChanged)
    Q_PROPERTY(QString noteFieldName READ noteFieldName NOTIFY noteOpenChanged)
    Q_PROPERTY(QVariantList notes READ notesList NOTIFY notesChanged)
    Q_PROPERTY(int maxNoteLength READ maxNoteLength CONSTANT)

public:
    explicit LiveSessionScreenState(QObject *parent = nullptr);
    ~LiveSessionScreenState() override;

    void setPlan(const ObservationPlan &plan);
    const ObservationPlan &plan() const { return m_engine.plan(); }
    QVariantMap planMap() const { return plan().toVariantMap(); }
    void setPlanMap(const QVariantMap &m) { setPlan(ObservationPlan::fromVariantMap(m)); }
    // The rules and what they recorded; the page reads the properties above.
    const RecordingEngine &engine() const { return m_engine; }

    // State
    bool running() const { return m_engine.running(); }
    int elapsedSeconds() const { return m_engine.elapsedSeconds(); }
    bool isCompositeTurn() const { return m_engine.isCompositeTurn(); }
    bool loadingNames() const { return m_loadingNames; }
    QString namesError() const { return m_namesError.value_or(QString()); }
    bool isFlashing(const QString &id) const { return m_flashing.contains(id); }
    bool tickerActive() const { return m_ticker && m_ticker->isActive(); }
    bool confirmPending() const { return m_confirmPending; }
    bool canUndo() const { return m_engine.running() && (!m_engine.events().isEmpty() || !m_engine.notes().isEmpty()); }
    bool noteOpen() const { return m_pendingNote.has_value(); }
    QString noteFieldName() const;
    QVariantList notesList() const;
    static int maxNoteLength() { return notes::kMaxNoteChars; }
    QString journal() const { return m_journal; }

    // Drawn texts
    QString title() const;
    QString turnLabel() const;
    QString countdownText() const;
    QString sessionText() const;
    QString intervalsText() const;
    QString badgeAccessibleName() const { return tr("%1, next boundary in %2").arg(turnLabel(), countdownText()); }
    QVariantList sections() const;
    LiveButtonModel *buttonModel(int section) const { return m_buttonModels.at(section); }
    // What a button means now (as its model row holds it).
    LiveButtonLook buttonLook(const QString &id) const;
    // Behaviour ids in the order the page shows their buttons.
    QStringList buttonOrder() const;
    // Names of the running durations, in button order.
    QStringList stillTiming() const;

    bool soundCue() const { return m_services ? m_services->soundCue() : m_soundCue; }
    void setSoundCue(bool on);
    Q_INVOKABLE void toggleSoundCue() { setSoundCue(!soundCue()); }
    // The page could not load the tones (no Qt Multimedia): says so in a message bar.
    Q_INVOKABLE void reportSoundCueUnavailable();

    // Operations
    Q_INVOKABLE void resolveBehaviorNames();
    Q_INVOKABLE void startSession();
    Q_INVOKABLE void tick();
    Q_INVOKABLE void pressBehavior(const QString &id);
    // Keys 1 to 9 press the buttons in the order shown; a disabled button ignores its key.
    Q_INVOKABLE void pressKey(int number);
    Q_INVOKABLE void confirmEndSession();
    Q_INVOKABLE void answerEndConfirmation(bool endSession);
    // Takes back the most recent event of the running session, says what it
    // was in a message bar, and returns that text (empty: nothing to undo).
    Q_INVOKABLE QString undo();
    // Opens the note field: the note belongs to this moment, whenever it is kept.
    Q_INVOKABLE void openNote();
    // Keeps the open note (an empty one is dropped) and closes the field.
    Q_INVOKABLE void keepNote(const QString &text);
    Q_INVOKABLE void dropNote();
    // What the open field holds, so that a session that ends while it is typed keeps it.
    Q_INVOKABLE void setNoteDraft(const QString &text) { m_noteDraft = text; }
    void endSessionAndNavigate();

signals:
    void planChanged();
    void runningChanged();
    void secondChanged();
    void intervalChanged();
    void namesChanged();
    void sectionsChanged();
    void confirmPendingChanged();
    void canUndoChanged();
    void noteOpenChanged();
    void notesChanged();
    void soundCueChanged();
    // The page shows the end confirmation and answers with answerEndConfirmation().
    void confirmEndRequested(const QString &text);
    // The session ended: the page replaces itself with the results page.
    void sessionEnded(const QVariantMap &summary);
    // "End Session" confirmed before any session was started: the page goes back.
    void leaveRequested();
    // A new interval began (numbered from 1, as on the interval chip).
    void intervalBoundary(int intervalNumber, bool compositeTurn);
    // The momentary window before a boundary opened: time to look up.
    void momentaryWindowOpening();

private:
    void publishClock(bool all);
    enum Section { IntervalSection, EventSection, TeacherPeerSection };
    std::array<QStringList, 3> idsBySection() const;
    LiveButtonLook buttonLook(const QString &id, int position) const;
    void retranslate() override;
    // Brings the button models up to date; only changed rows are signalled.
    void refreshButtons();
    // A new plan, new names or a new language: the buttons' order and fixed parts are made again.
    void forgetLooks();
    void setNamesState(bool loading, std::optional<QString> error);
    void flashOnce(const QString &id);
    void navigateToResults();
    void journalLine(QByteArray line);

    QString m_journal;
    // The interface's texts, made once: a button is redrawn at every boundary.
    language::Texts m_texts = interface_language::texts();

    RecordingEngine m_engine;
    QTimer *m_ticker = nullptr;
    bool m_loadingNames = false;
    std::optional<QString> m_namesError;
    QSet<QString> m_flashing;
    QHash<QString, QTimer *> m_flashTimers;
    bool m_confirmPending = false;
    bool m_canUndo = false;
    std::optional<notes::Note> m_pendingNote;
    QString m_noteDraft;
    bool m_soundCue = false; // without services only
    // The interval the page last showed, so that a tick within it only moves the seconds.
    int m_shownInterval = -1;
    std::array<LiveButtonModel *, 3> m_buttonModels{};
    // What refreshButtons would otherwise make again every second: the sections'
    // ids in order, and each button's name, hint and key (by its position).
    mutable std::optional<std::array<QStringList, 3>> m_sectionIds;
    mutable QHash<QString, std::pair<int, LiveButtonLook>> m_fixedLooks;
    std::unique_ptr<BehaviorRepo> m_repo;
};

} // namespace fennick
