/*
 * Declares the state objects behind the setup pages, made for use from QML. Properties give the
 * view what to show, invokable methods take what the user does, and signals such as openBehaviors,
 * openPlan and beginObservation hand the collected data on to the next step. One changed signal
 * per class notifies for nearly all its properties, so a field has to be set before it is emitted.
 * QML sets the properties first and then calls componentComplete, which starts the page's load; an
 * object made in plain C++ has to be told to start it.
 */
#pragma once

#include "ui/behavior_tile_model.h"

#include "domain/models/behavior.h"
#include "domain/session/session_record.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QFuture>
#include <QTimer>
#include <functional>
#include <QVariantList>
#include <QVariantMap>

namespace fennick {

// The student page: loads the stored student and saves the typed name.
class StudentScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)

public:
    explicit StudentScreenState(QObject *parent = nullptr) : QObject(parent) {}

    QString name() const { return m_name; }
    void setName(const QString &n);
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    QString buttonLabel() const;

    Q_INVOKABLE void loadFixedStudent();
    Q_INVOKABLE void saveAndContinue();
    // The behaviour page pushed by a save has closed.
    Q_INVOKABLE void behaviorsClosed();

    void classBegin() override {}
    void componentComplete() override { loadFixedStudent(); }

signals:
    void changed();
    void openBehaviors(const QString &studentId, const QString &studentName);

private:
    QString m_name;
    // Starts true, so the page counts as loading from the first moment, and a read that fails
    // leaves it true: saving is refused until a load has worked.
    bool m_loading = true;
    // True from the start of a save until it fails or behaviorsClosed is called.
    bool m_saving = false;
};

// The behaviour selection page.
class BehaviorLibraryScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString studentId READ studentId WRITE setStudentId NOTIFY changed)
    Q_PROPERTY(QString studentName READ studentName WRITE setStudentName NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList studentTiles READ studentTiles NOTIFY changed)
    Q_PROPERTY(QVariantList teacherPeerTiles READ teacherPeerTiles NOTIFY changed)
    // The same tiles as list models for the page: a change keeps the delegates.
    Q_PROPERTY(fennick::BehaviorTileModel *studentTileModel READ studentTileModel CONSTANT)
    Q_PROPERTY(fennick::BehaviorTileModel *teacherPeerTileModel READ teacherPeerTileModel CONSTANT)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY changed)
    Q_PROPERTY(QString studentCounter READ studentCounter NOTIFY changed)
    Q_PROPERTY(QString teacherPeerCounter READ teacherPeerCounter NOTIFY changed)

public:
    // Applies to each of the two selections, so up to six behaviours go on to the plan.
    static constexpr int kLimit = 3;
    static constexpr int kLoadTimeoutMs = 10000;

    explicit BehaviorLibraryScreenState(QObject *parent = nullptr);

    QString studentId() const { return m_studentId; }
    void setStudentId(const QString &v) { m_studentId = v; }
    QString studentName() const { return m_studentName; }
    void setStudentName(const QString &v) { m_studentName = v; }

    QString status() const { return m_status; } // "loading", "failed", "loaded"
    QString errorText() const;
    QVariantList studentTiles() const { return tiles(false); }
    QVariantList teacherPeerTiles() const { return tiles(true); }
    // The models are made in the constructor with this object as parent and are not replaced
    // later, which is why the properties can be CONSTANT.
    BehaviorTileModel *studentTileModel() const { return m_tileModels[0]; }
    BehaviorTileModel *teacherPeerTileModel() const { return m_tileModels[1]; }
    QString continueLabel() const;
    QString studentCounter() const;
    QString teacherPeerCounter() const;
    QStringList studentSelection() const { return m_studentSelection; }
    QStringList teacherPeerSelection() const { return m_tpSelection; }
    // Student ids come first, each part in the order of picking: students b, a and peer c give b,
    // a, c.
    QStringList handOverIds() const { return m_studentSelection + m_tpSelection; }
    const QList<BehaviorDef> &behaviors() const { return m_behaviors; }

    static QString tooltipFor(const BehaviorDef &b);
    // 900 itself counts as wide: at 899 the student grid has 2 columns, at 900 it has 3.
    Q_INVOKABLE static bool isWide(qreal windowWidth) { return windowWidth >= 900; }
    Q_INVOKABLE static int gridColumns(bool teacherPeer, bool wide);
    Q_INVOKABLE static qreal tileAspect(bool teacherPeer, bool wide);
    Q_INVOKABLE static QString emptyPaneText();
    Q_INVOKABLE QString deleteText(const QString &id) const;

    // Takes effect with the next reload, as a timer already running keeps its interval.
    void setLoadTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Also the way to try again after a failure; the selections are kept.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleBehavior(const QString &id);
    Q_INVOKABLE void continueToStartObservation();
    // Dialog answers ("yes" only; a "no" never reaches the state).
    Q_INVOKABLE void addBehavior(const QString &category, const QString &label, const QString &definition);
    Q_INVOKABLE void editBehavior(const QString &id, const QString &label, const QString &definition);
    // The trash icon: refuses built-ins, else asks for confirmation.
    Q_INVOKABLE void deleteBehavior(const QString &id);
    Q_INVOKABLE void confirmDelete(const QString &id);
    Q_INVOKABLE QVariantMap behaviorById(const QString &id) const;

    void classBegin() override {}
    void componentComplete() override { reload(); }

signals:
    void changed();
    void openPlan(const QString &studentId, const QString &studentName, const QStringList &behaviorIds);
    void confirmDeleteRequested(const QString &id, const QString &text);
    // A library change has finished (tests wait on it).
    void libraryChangeFinished(bool ok);

private:
    QVariantList tiles(bool teacherPeer) const;
    // The one source of tiles: tiles wraps its result for QML and refreshTileModels feeds it to
    // the two models, so both follow the same rules.
    QList<BehaviorTileModel::Tile> tileList(bool teacherPeer) const;
    void refreshTileModels();
    // Index 0 holds the student tiles, 1 the teacher/peer tiles.
    BehaviorTileModel *m_tileModels[2] = {nullptr, nullptr};
    // The body stands in the .cpp, so only code in that file can use the template.
    template <typename T>
    void afterChange(QFuture<T> change, const QString &failure, std::function<void()> onSuccess = {});
    const BehaviorDef *find(const QString &id) const;
    void failLoad(const QString &text);

    QString m_studentId = QStringLiteral("single_student");
    QString m_studentName;
    QString m_status = QStringLiteral("loading");
    // Unset until a load fails and cleared by reload; while unset, errorText gives a general text.
    std::optional<QString> m_errorText;
    QList<BehaviorDef> m_behaviors;
    // Ids in the order of picking. They outlast a reload; toggleBehavior and confirmDelete are
    // what changes them.
    QStringList m_studentSelection;
    QStringList m_tpSelection;
    // Number of the current load. Both reload and failLoad raise it, so an answer that comes after
    // a timeout is out of date as well.
    int m_generation = 0;
    int m_timeoutMs = kLoadTimeoutMs;
    QTimer m_timeout;
};

// The observation plan page.
class StartSessionScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString studentId READ studentId WRITE setStudentId NOTIFY changed)
    Q_PROPERTY(QString studentName READ studentName WRITE setStudentName NOTIFY changed)
    Q_PROPERTY(QStringList behaviorIds READ behaviorIds WRITE setBehaviorIds NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QVariantList methodColumns READ methodColumns CONSTANT)
    Q_PROPERTY(QVariantList studentRows READ studentRows NOTIFY changed)
    Q_PROPERTY(QVariantList teacherPeerRows READ teacherPeerRows NOTIFY changed)
    Q_PROPERTY(int intervalCount READ intervalCount NOTIFY changed)
    Q_PROPERTY(int intervalLength READ intervalLength NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool compositePeer READ compositePeer WRITE setCompositePeer NOTIFY changed)
    Q_PROPERTY(bool showIntervalNote READ showIntervalNote NOTIFY changed)
    Q_PROPERTY(QString teacherPeerBand READ teacherPeerBand NOTIFY changed)

public:
    explicit StartSessionScreenState(QObject *parent = nullptr) : QObject(parent) {}

    QString studentId() const { return m_studentId; }
    void setStudentId(const QString &v) { m_studentId = v; }
    QString studentName() const { return m_studentName; }
    void setStudentName(const QString &v) { m_studentName = v; }
    QStringList behaviorIds() const { return m_behaviorIds; }
    void setBehaviorIds(const QStringList &v) { m_behaviorIds = v; }

    QString status() const { return m_status; } // "loading", "failed", "ready"
    QString errorText() const { return m_errorText; }
    QString failureText() const { return QStringLiteral("Could not load selected behaviors.\n") + m_errorText; }
    static QVariantList methodColumns();
    QVariantList studentRows() const;
    QVariantList teacherPeerRows() const;
    int intervalCount() const { return m_intervalCount; }
    int intervalLength() const { return m_intervalLength; }
    QString totalText() const;
    bool compositePeer() const { return m_composite; }
    bool compositeTouched() const { return m_compositeTouched; }
    bool showIntervalNote() const;
    QString teacherPeerBand() const;
    // An id with no stored choice counts as frequency, so a row has a method before one is picked.
    QString methodOf(const QString &id) const { return m_methods.value(id, QStringLiteral("frequency")); }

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

    void classBegin() override {}
    // lookup reads the behaviour ids, so it must wait until QML has set them; run in the
    // constructor it would ask for an empty list.
    void componentComplete() override { lookup(); }

signals:
    void changed();
    // The plan travels as a map, which QML can hold and pass on without knowing ObservationPlan.
    void beginObservation(const QVariantMap &plan);

private:
    QList<BehaviorDef> planBehaviors(const QString &actor) const;

    QString m_studentId = QStringLiteral("single_student");
    QString m_studentName;
    QStringList m_behaviorIds;
    QString m_status = QStringLiteral("loading");
    QString m_errorText;
    // Result of the last lookup that worked; a failed one leaves it as it was.
    BehaviorMap m_found;
    int m_generation = 0;
    // Method key by behaviour id. lookup fills gaps for student behaviours; chooseMethod
    // overwrites.
    QHash<QString, QString> m_methods;
    // The text setters keep the count within 1 to 1000 and the length within 3 to 300 seconds. The
    // defaults make 20 times 10, or 200 seconds of target intervals.
    int m_intervalCount = 20;
    int m_intervalLength = 10;
    bool m_composite = false;
    // Once true it stays true for the life of the object, so choosing a method can no longer
    // overrule the user.
    bool m_compositeTouched = false;
};

} // namespace fennick
