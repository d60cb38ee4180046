#include "database.h"

#include "db_error.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlError>

namespace fennick {

namespace {
QAtomicInteger<int> s_connectionCounter;
}

Database::Database(const QString &path)
    : m_path(path), m_connectionName(QStringLiteral("fennick-%1").arg(s_connectionCounter.fetchAndAddOrdered(1)))
{
    m_thread.setObjectName(QStringLiteral("fennick-db"));
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

Database::~Database()
{
    const QString name = m_connectionName;
    // Blocking: every job issued before runs first, then the connection closes
    // in the thread that opened it.
    QMetaObject::invokeMethod(
        m_worker,
        [this, name] {
            if (m_conn) {
                m_conn->db().close();
                m_conn.reset();
            }
            if (QSqlDatabase::contains(name))
                QSqlDatabase::removeDatabase(name);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    // The thread has ended, so nothing can be delivered to the worker any more.
    delete m_worker;
}

void Database::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_worker, std::move(job), Qt::QueuedConnection);
}

SqlConn &Database::connection()
{
    if (!m_conn) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_path);
        // A second process on the same file waits for the lock instead of failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            const QString why = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(why.isEmpty() ? QCoreApplication::translate("Database", "Could not open %1").arg(m_path)
                                        : why);
        }
        m_conn = std::make_unique<SqlConn>(db, [this](const QString &sql) { trace(sql); });
    }
    return *m_conn;
}

void Database::setTraceEnabled(bool on)
{
    QMutexLocker lock(&m_traceMutex);
    m_traceOn = on;
}

QStringList Database::takeTrace()
{
    QMutexLocker lock(&m_traceMutex);
    return std::exchange(m_trace, {});
}

void Database::trace(const QString &sql)
{
    QMutexLocker lock(&m_traceMutex);
    if (m_traceOn)
        m_trace << sql;
}

} // namespace fennick
