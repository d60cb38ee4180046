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
    // The library's ids for the behaviours of an observation observed again, in
    // their order, all in one transaction (a failure changes nothing): the same
    // id when the library has it; else one with the same case-folded label and
    // actor; else a custom behaviour added with the observation's label and
    // definition. An archived match is brought back.
    QFuture<QStringList> adoptForPlan(const QList<BehaviorDef> &wanted);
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
