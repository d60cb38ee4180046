/*
 * Declares the state object behind the behaviour selection page, which QML reads through
 * properties and drives through invokable methods. The tiles are offered twice, as plain lists and
 * as list models, both built from the same loaded behaviours and selections. Picks are kept as
 * ids, apart from the behaviours, so they outlast a reload. Leaving the page goes through
 * openPlan, and deleting takes two steps, with a confirmation between them.
 */
#pragma once

#include "ui/common/page_state.h"

#include "domain/models/behavior.h"
#include "ui/library/behavior_tile_model.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace fennick {

// The behaviour selection page.
class BehaviorLibraryScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString studentName READ studentName WRITE setStudentName NOTIFY changed)
    Q_PROPERTY(fennick::PageStatus::Value status READ status NOTIFY changed)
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
    // Holds for each pane separately, so at most six behaviours are handed over.
    static constexpr int kLimit = 3;
    static constexpr int kLoadTimeoutMs = 10000;

    explicit BehaviorLibraryScreenState(QObject *parent = nullptr);

    QString studentName() const { return m_studentName; }
    void setStudentName(const QString &v) { m_studentName = v; }

    PageStatus::Value status() const { return m_status; }
    QString errorText() const;
    QVariantList studentTiles() const { return tiles(false); }
    QVariantList teacherPeerTiles() const { return tiles(true); }
    BehaviorTileModel *studentTileModel() const { return m_tileModels[0]; }
    BehaviorTileModel *teacherPeerTileModel() const { return m_tileModels[1]; }
    QString continueLabel() const;
    QString studentCounter() const;
    QString teacherPeerCounter() const;
    QStringList studentSelection() const { return m_studentSelection; }
    QStringList teacherPeerSelection() const { return m_tpSelection; }
    // Student ids come first, then Teacher/Peer ids, each group in the order it was picked.
    QStringList handOverIds() const { return m_studentSelection + m_tpSelection; }
    const QList<BehaviorDef> &behaviors() const { return m_behaviors; }

    static QString tooltipFor(const BehaviorDef &b);
    // The bound itself counts as wide: 900 is wide, 899 is not.
    Q_INVOKABLE static bool isWide(qreal windowWidth) { return windowWidth >= 900; }
    Q_INVOKABLE static int gridColumns(bool teacherPeer, bool wide);
    Q_INVOKABLE static qreal tileAspect(bool teacherPeer, bool wide);
    Q_INVOKABLE static QString emptyPaneText();
    Q_INVOKABLE QString deleteText(const QString &id) const;

    // Takes effect at the next reload; a timer already running keeps its old limit.
    void setLoadTimeoutMs(int ms) { m_timeoutMs = ms; }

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

protected:
    void start() override { reload(); }
    void retranslate() override { emit changed(); }

public:
signals:
    // Notifies every property that is not CONSTANT, and refreshes the tile models as well.
    void changed();
    void openPlan(const QString &studentName, const QStringList &behaviorIds);
    void confirmDeleteRequested(const QString &id, const QString &text);
    // A library change has finished (tests wait on it).
    void libraryChangeFinished(bool ok);

private:
    QVariantList tiles(bool teacherPeer) const;
    QList<BehaviorTileModel::Tile> tileList(bool teacherPeer) const;
    void refreshTileModels();
    // Index 0 is the student pane, 1 the Teacher/Peer pane. Both are made once in the constructor
    // as children of this object and are not replaced later, which is what lets their properties
    // be CONSTANT.
    BehaviorTileModel *m_tileModels[2] = {nullptr, nullptr};
    // Defined in the .cpp file, so it can be used just there.
    template <typename T>
    void afterChange(QFuture<T> change, const QString &failure, std::function<void()> onSuccess = {});
    const BehaviorDef *find(const QString &id) const;
    void failLoad(const QString &text);

    QString m_studentName;
    PageStatus::Value m_status = PageStatus::Loading;
    // Empty until a load fails and again from the next reload on; errorText() then gives a general
    // text.
    std::optional<QString> m_errorText;
    // Replaced when a load succeeds, and kept while loading and after a failure.
    QList<BehaviorDef> m_behaviors;
    // Ids in the order they were picked. A reload does not touch them; they leave by a second
    // toggle or by a confirmed delete.
    QStringList m_studentSelection;
    QStringList m_tpSelection;
    // Raised by each reload and each failed load; an answer carrying an older number is dropped.
    int m_generation = 0;
    int m_timeoutMs = kLoadTimeoutMs;
    QTimer m_timeout;
};

} // namespace fennick
