/*
 * Runs SQL text on one open Qt connection and turns failures into DbError. Every call here,
 * including the row readers, the insert and update builders and the transaction wrapper, ends in
 * exec, which traces the statement, binds the values in order and executes it. Table names, column
 * names and conditions are pasted into the text, while values travel as bound parameters.
 */
#include "sql_conn.h"

#include "db_error.h"

#include <QSqlError>
#include <QSqlRecord>

namespace fennick {

// The pointer must hold an exception; rethrowing it is how its type is recovered.
QString errorText(const std::exception_ptr &e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        return QString::fromStdString(ex.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

namespace {
// SQLite's UTF-16 conversion pairs a lone surrogate with whatever follows and
// so swallows a character; store U+FFFD in its place instead.
QVariant bindable(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    QString s = v.toString();
    bool changed = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A valid pair is stepped over whole. Otherwise a lone unit is replaced one for one, so a
        // high surrogate followed by "A" becomes U+FFFD and "A".
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            s[i] = QChar::ReplacementCharacter;
            changed = true;
        }
    }
    // An unchanged value goes back as it came, so a null string stays null.
    return changed ? QVariant(s) : v;
}
} // namespace

SqlConn::SqlConn(QSqlDatabase db, std::function<void(const QString &)> trace)
    : m_db(std::move(db)), m_trace(std::move(trace))
{
}

QSqlQuery SqlConn::exec(const QString &sql, const QVariantList &args)
{
    // Traced before preparing, so a statement that fails is recorded too.
    if (m_trace)
        m_trace(sql);
    QSqlQuery q(m_db);
    // Must be set before execution; rows can then be stepped through only once, forwards.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    for (const QVariant &a : args)
        q.addBindValue(bindable(a));
    if (!q.exec())
        throw DbError(q.lastError().text());
    return q;
}

QList<QVariantMap> SqlConn::rawQuery(const QString &sql, const QVariantList &args)
{
    QSqlQuery q = exec(sql, args);
    QList<QVariantMap> rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = rec.value(i);
            // Qt reports SQL NULL as a typed null; an invalid QVariant makes all nulls look alike
            // to the readers.
            row.insert(rec.fieldName(i), v.isNull() ? QVariant() : v);
        }
        rows.append(row);
    }
    // next() returns false at the end and on an error alike, so the two are told apart here.
    if (q.lastError().isValid())
        throw DbError(q.lastError().text());
    return rows;
}

QList<QVariantMap> SqlConn::query(const QString &table, const QStringList &columns, const QString &where,
                                  const QVariantList &args, const QString &orderBy, int limit)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", ")), table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    // Zero is a real limit and gives no rows; a negative one means no limit.
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    return rawQuery(sql, args);
}

void SqlConn::insert(const QString &table, const ColumnMap &values, Conflict conflict)
{
    QStringList cols;
    QStringList marks;
    QVariantList args;
    // Names, marks and values grow in one loop, which keeps them in step. An empty map would give
    // invalid SQL.
    for (const auto &[k, v] : values) {
        cols << k;
        marks << QStringLiteral("?");
        args << v;
    }
    const QString verb = conflict == Conflict::Ignore    ? QStringLiteral("INSERT OR IGNORE")
                         : conflict == Conflict::Replace ? QStringLiteral("INSERT OR REPLACE")
                                                         : QStringLiteral("INSERT");
    exec(QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
             .arg(verb, table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         args);
}

int SqlConn::update(const QString &table, const ColumnMap &values, const QString &where, const QVariantList &args)
{
    QStringList sets;
    QVariantList all;
    for (const auto &[k, v] : values) {
        sets << k + QStringLiteral(" = ?");
        all << v;
    }
    // The SET marks come first in the text, so the condition's values must follow theirs.
    all << args;
    QSqlQuery q =
        exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where), all);
    return q.numRowsAffected();
}

void SqlConn::transaction(const QString &beginMode, const std::function<void()> &fn)
{
    // Outside the try, since a failed BEGIN leaves nothing to roll back. SQLite does not nest
    // BEGIN, so fn must not start a transaction.
    exec(QStringLiteral("BEGIN ") + beginMode);
    try {
        fn();
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A failing ROLLBACK is swallowed so that the caller sees the first error.
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

} // namespace fennick
