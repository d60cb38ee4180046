#pragma once

#include "ui/common/page_state.h"

#include "domain/models/behavior.h"
#include "domain/models/event_kinds.h"
#include "domain/record/observer_notes.h"
#include "domain/record/session_record.h"
#include "ui/plan/plan_row_model.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace fennick {

// The observation plan page.
class StartSessionScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString studentName READ studentName WRITE setStudentName NOTIFY changed)
    Q_PROPERTY(QStringList behaviorIds READ behaviorIds WRITE setBehaviorIds NOTIFY changed)
    Q_PROPERTY(fennick::PageStatus::Value status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QVariantList methodColumns READ methodColumns CONSTANT)
    Q_PROPERTY(fennick::PlanRowModel *studentRows READ studentRows CONSTANT)
    Q_PROPERTY(fennick::PlanRowModel *teacherPeerRows READ teacherPeerRows CONSTANT)
    Q_PROPERTY(int intervalCount READ intervalCount NOTIFY changed)
    Q_PROPERTY(int intervalLength READ intervalLength NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool compositePeer READ compositePeer WRITE setCompositePeer NOTIFY changed)
    Q_PROPERTY(bool showIntervalNote READ showIntervalNote NOTIFY changed)
    Q_PROPERTY(QString teacherPeerBand READ teacherPeerBand NOTIFY changed)
    // Where and by whom, both optional; the observer is remembered for the next observation.
    Q_PROPERTY(QString setting READ setting WRITE setSetting NOTIFY fieldsChanged)
    Q_PROPERTY(QString observer READ observer WRITE setObserver NOTIFY fieldsChanged)
    Q_PROPERTY(int fieldLength READ fieldLength CONSTANT)
    // Why the student is observed, optional; repeated when observing again.
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY fieldsChanged)
    Q_PROPERTY(int reasonLength READ reasonLength CONSTANT)
    // The phase of a single-case design; offered again when observing again.
    Q_PROPERTY(QString phase READ phase WRITE setPhase NOTIFY fieldsChanged)
    Q_PROPERTY(int phaseLength READ phaseLength CONSTANT)
    // A plan to start from (observing again): methods by behaviour id, intervalCount,
    // intervalLength, compositePeer, setting, observer and the limits of the session.
    Q_PROPERTY(QVariantMap initial READ initial WRITE setInitial NOTIFY changed)

public:
    explicit StartSessionScreenState(QObject *parent = nullptr)
        : PageState(parent), m_studentRows(new PlanRowModel(this)), m_teacherPeerRows(new PlanRowModel(this))
    {
    }

    QString studentName() const { return m_studentName; }
    void setStudentName(const QString &v) { m_studentName = v; }
    QStringList behaviorIds() const { return m_behaviorIds; }
    void setBehaviorIds(const QStringList &v) { m_behaviorIds = v; }
    QString setting() const { return m_setting; }
    void setSetting(const QString &v);
    QString observer() const { return m_observer; }
    void setObserver(const QString &v);
    static int fieldLength() { return notes::kMaxFieldChars; }
    QString reason() const { return m_reason; }
    void setReason(const QString &v);
    static int reasonLength() { return notes::kMaxReasonChars; }
    QString phase() const { return m_phase; }
    void setPhase(const QString &v);
    static int phaseLength() { return notes::kMaxPhaseChars; }
    QVariantMap initial() const { return m_initial; }
    void setInitial(const QVariantMap &m);

    PageStatus::Value status() const { return m_status; }
    QString errorText() const { return m_errorText; }
    QString failureText() const { return tr("Could not load selected behaviors.\n%1").arg(m_errorText); }
    static QVariantList methodColumns();
    PlanRowModel *studentRows() const { return m_studentRows; }
    PlanRowModel *teacherPeerRows() const { return m_teacherPeerRows; }
    int intervalCount() const { return m_intervalCount; }
    int intervalLength() const { return m_intervalLength; }
    QString totalText() const;
    bool compositePeer() const { return m_composite; }
    bool compositeTouched() const { return m_compositeTouched; }
    bool showIntervalNote() const;
    QString teacherPeerBand() const;
    QString methodOf(const QString &id) const { return m_methods.value(id, textOf(Method::Frequency)); }

    // Whole number text, clamped; other text leaves the value as it was.
    static std::optional<int> readClamped(const QString &text, int lo, int hi);

    Q_INVOKABLE void lookup();
    Q_INVOKABLE void setIntervalCountText(const QString &text);
    Q_INVOKABLE void setIntervalLengthText(const QString &text);
    Q_INVOKABLE void chooseMethod(const QString &id, const QString &key);
    // The switch, flipped by the user.
    void setCompositePeer(bool on);
    ObservationPlan buildPlan() const;
    Q_INVOKABLE void begin();
    // The observation file of this plan with nothing recorded: what a first
    // observer sends a second one.
    QByteArray planFile(const QString &savedAt) const;
    // Asks where to save planFile() and writes it; actionFinished after every outcome.
    Q_INVOKABLE void savePlan();

protected:
    void start() override;

public:
signals:
    void changed();
    void beginObservation(const QVariantMap &plan);
    void fieldsChanged();
    void actionFinished();

private:
    QList<BehaviorDef> planBehaviors(ActorKind actor) const;
    void refreshRows();

    QString m_studentName;
    QString m_setting;
    QString m_observer;
    QString m_phase;
    QString m_reason;
    QVariantMap m_initial;
    QStringList m_behaviorIds;
    PageStatus::Value m_status = PageStatus::Loading;
    QString m_errorText;
    BehaviorMap m_found;
    int m_generation = 0;
    QHash<QString, QString> m_methods;
    int m_intervalCount = 20;
    int m_intervalLength = 10;
    bool m_composite = false;
    bool m_compositeTouched = false;
    PlanRowModel *m_studentRows;
    PlanRowModel *m_teacherPeerRows;
};

} // namespace fennick
