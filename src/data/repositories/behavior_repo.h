#pragma once

#include "data/db/database.h"
#include "domain/models/behavior.h"

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QSet>
#include <atomic>
#include <memory>
#include <optional>

namespace fennick {

class BehaviorRepo {
public:
    explicit BehaviorRepo(DbHandle db);

    QFuture<QList<BehaviorDef>> listForStudent(const QString &studentId);
    QFuture<BehaviorMap> mapByIds(const QStringList &ids);
    QFuture<BehaviorDef> add(const QString &actor, const QString &label,
                             const std::optional<QString> &operationalDefinition);
    QFuture<void> update(const QString &id, const QString &label, const QString &operationalDefinition);
    QFuture<void> archive(const QString &id);
    QFuture<void> ensureDefaultsForStudent(const QString &studentId);

    bool archivedColumnChecked() const { return m_state->archivedColumnChecked; }
    bool builtInColumnChecked() const { return m_state->builtInColumnChecked; }
    bool actorColumnChecked() const { return m_state->actorColumnChecked; }
    bool defaultsEnsured(const QString &studentId) const;

private:
    // Shared with the jobs queued on the worker, which may outlive this object.
    struct State {
        std::atomic<bool> archivedColumnChecked{false};
        std::atomic<bool> builtInColumnChecked{false};
        std::atomic<bool> actorColumnChecked{false};
        mutable QMutex mutex;
        QSet<QString> defaultsEnsured;
    };

    static void ensureColumns(SqlConn &c, State &s);
    static void ensureDefaults(SqlConn &c, State &s, const QString &studentId);

    DbHandle m_db;
    std::shared_ptr<State> m_state;
};

} // namespace fennick
