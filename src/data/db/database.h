#pragma once

#include "sql_conn.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace fennick {

// The database handle: one SQLite connection owned by one worker thread, which
// runs the operations one at a time in the order they were issued. A connection
// may only be used in the thread that opened it, hence the thread.
class Database {
public:
    explicit Database(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return m_path; }

    template <typename F>
    auto run(F fn) -> QFuture<std::invoke_result_t<F, SqlConn &>>
    {
        using R = std::invoke_result_t<F, SqlConn &>;
        auto promise = std::make_shared<QPromise<R>>();
        QFuture<R> future = promise->future();
        promise->start();
        post([this, promise, fn = std::move(fn)]() mutable {
            try {
                SqlConn &c = connection();
                if constexpr (std::is_void_v<R>) {
                    fn(c);
                } else {
                    promise->addResult(fn(c));
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Records every statement text while enabled (tests count queries with it).
    void setTraceEnabled(bool on);
    QStringList takeTrace();

private:
    void post(std::function<void()> job);
    SqlConn &connection();
    void trace(const QString &sql);

    QString m_path;
    QString m_connectionName;
    QThread m_thread;
    QObject *m_worker = nullptr;
    std::unique_ptr<SqlConn> m_conn; // worker thread only

    QMutex m_traceMutex;
    bool m_traceOn = false;
    QStringList m_trace;
};

using DbHandle = std::shared_ptr<Database>;

} // namespace fennick
