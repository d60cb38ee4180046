#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "domain/models/column_map.h"

namespace fennick {

enum class Conflict { None, Ignore, Replace };

// The thin layer over one open connection. Lives in the database worker thread
// only. Every statement takes its values as bound parameters.
class SqlConn {
public:
    SqlConn(QSqlDatabase db, std::function<void(const QString &)> trace);

    QSqlQuery exec(const QString &sql, const QVariantList &args = {});
    QList<QVariantMap> rawQuery(const QString &sql, const QVariantList &args = {});
    QList<QVariantMap> query(const QString &table, const QStringList &columns, const QString &where,
                             const QVariantList &args, const QString &orderBy = {}, int limit = -1);
    void insert(const QString &table, const ColumnMap &values, Conflict conflict = Conflict::None);
    int update(const QString &table, const ColumnMap &values, const QString &where, const QVariantList &args);

    // Runs fn between BEGIN <mode> and COMMIT; rolls back and rethrows on failure.
    void transaction(const QString &beginMode, const std::function<void()> &fn);

    QSqlDatabase &db() { return m_db; }

private:
    QSqlDatabase m_db;
    std::function<void(const QString &)> m_trace;
};

} // namespace fennick
