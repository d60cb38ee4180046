/*
 * Opens the application's SQLite file and brings its schema to the point where it can be used. The
 * path is checked on the caller's thread, then the connection and the schema steps run on the
 * database's worker thread, and the caller waits on a future that carries the outcome. openAt()
 * does this for a separate handle, while beginOpen() and open() share one cached handle behind a
 * mutex. Calling beginOpen() first is optional: open() picks up the pending work or does all of it
 * itself.
 */
#include "app_db.h"

#include "db_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <optional>
#include <utility>

namespace fennick {

const QString AppDb::kFileName = QStringLiteral("fennick.db");

// Both hooks run statements from this list, and IF NOT EXISTS lets them repeat on a file that
// already has the tables. A unique index must stay after its table, which has to exist first. The
// index on interval_marks includes subject_type, so one interval of a behaviour can hold a
// separate mark per subject.
const QStringList &AppDb::schemaStatements()
{
    static const QStringList statements = {
        QStringLiteral("PRAGMA foreign_keys = ON"),
        QStringLiteral(R"(
      CREATE TABLE IF NOT EXISTS students (
        student_id TEXT PRIMARY KEY,
        initials TEXT NOT NULL,
        grade TEXT,
        notes TEXT,
        created_at TEXT NOT NULL
      )
    )"),
        QStringLiteral(R"(
      CREATE TABLE IF NOT EXISTS behaviors (
        behavior_id TEXT PRIMARY KEY,
        student_id TEXT NOT NULL,
        label TEXT NOT NULL,
        operational_definition TEXT,
        created_at TEXT NOT NULL,
        FOREIGN KEY(student_id) REFERENCES students(student_id) ON DELETE CASCADE
      )
    )"),
        QStringLiteral(R"(
      CREATE TABLE IF NOT EXISTS sessions (
        session_id TEXT PRIMARY KEY,
        student_id TEXT NOT NULL,
        start_time TEXT NOT NULL,
        end_time TEXT,
        setting TEXT,
        notes TEXT,
        interval_seconds INTEGER,
        interval_comparison_enabled INTEGER NOT NULL DEFAULT 0,
        interval_start_subject TEXT NOT NULL DEFAULT 'target',
        mts_seconds INTEGER,
        mts_comparison_enabled INTEGER NOT NULL DEFAULT 0,
        mts_start_subject TEXT NOT NULL DEFAULT 'target',
        composite_type TEXT NOT NULL DEFAULT 'composite_peer',
        created_at TEXT NOT NULL,
        FOREIGN KEY(student_id) REFERENCES students(student_id) ON DELETE CASCADE
      )
    )"),
        QStringLiteral(R"(
      CREATE TABLE IF NOT EXISTS session_behavior_config (
        config_id TEXT PRIMARY KEY,
        session_id TEXT NOT NULL,
        behavior_id TEXT NOT NULL,
        recording_type TEXT NOT NULL,
        created_at TEXT NOT NULL,
        FOREIGN KEY(session_id) REFERENCES sessions(session_id) ON DELETE CASCADE
      )
    )"),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_session_behavior_unique ON "
                       "session_behavior_config(session_id, behavior_id)"),
        QStringLiteral(R"(
      CREATE TABLE IF NOT EXISTS events (
        event_id TEXT PRIMARY KEY,
        session_id TEXT NOT NULL,
        timestamp TEXT NOT NULL,
        event_type TEXT NOT NULL,
        behavior_id TEXT,
        value_int INTEGER,
        value_text TEXT,
        tag_function TEXT,
        tag_severity INTEGER,
        created_at TEXT NOT NULL,
        FOREIGN KEY(session_id) REFERENCES sessions(session_id) ON DELETE CASCADE
      )
    )"),
        QStringLiteral(R"(
      CREATE TABLE IF NOT EXISTS interval_marks (
        mark_id TEXT PRIMARY KEY,
        session_id TEXT NOT NULL,
        method TEXT NOT NULL,
        interval_seconds INTEGER NOT NULL,
        interval_index INTEGER NOT NULL,
        behavior_id TEXT NOT NULL,
        subject_type TEXT NOT NULL DEFAULT 'target',
        occurred INTEGER NOT NULL,
        interval_start_time TEXT,
        interval_end_time TEXT,
        prompt_time TEXT,
        created_at TEXT NOT NULL,
        FOREIGN KEY(session_id) REFERENCES sessions(session_id) ON DELETE CASCADE
      )
    )"),
        QStringLiteral(R"(
      CREATE UNIQUE INDEX IF NOT EXISTS idx_interval_unique
      ON interval_marks(session_id, method, interval_index, behavior_id, subject_type)
    )"),
    };
    return statements;
}

// Runs the full list in order. runOpenSteps() calls it inside its transaction, so a failing
// statement leaves none of the new tables behind.
void AppDb::createHook(SqlConn &c)
{
    for (const QString &s : schemaStatements()) {
        const QString sql = s.trimmed();
        if (!sql.isEmpty())
            c.exec(sql);
    }
}

// Runs at each open and puts back a missing table or index. An existing table is left as it is, so
// a column added to the list does not reach older files this way. The trim matters here: the raw
// string literals begin with a newline, which would defeat the prefix test.
void AppDb::openHook(SqlConn &c)
{
    for (const QString &s : schemaStatements()) {
        const QString sql = s.trimmed();
        if (sql.startsWith(QLatin1String("CREATE TABLE")) || sql.startsWith(QLatin1String("CREATE UNIQUE INDEX")))
            c.exec(sql);
    }
}

namespace {
int userVersion(SqlConn &c)
{
    auto q = c.exec(QStringLiteral("PRAGMA user_version"));
    if (!q.next())
        throw DbError(QCoreApplication::translate("Database", "Could not read the schema version"));
    return q.value(0).toInt();
}
} // namespace

void AppDb::runOpenSteps(SqlConn &c)
{
    // SQLite gives 0 for a new file. That file gets the tables and is stamped 1; its next open
    // reads 1 and skips the exclusive lock altogether.
    if (userVersion(c) != kSchemaVersion) {
        // Read again under the exclusive lock: another process may have just created it.
        c.transaction(QStringLiteral("EXCLUSIVE"), [&] {
            if (userVersion(c) == 0)
                createHook(c);
            c.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        });
    }
    openHook(c);
}

QString AppDb::documentsDatabasePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        throw DbError(QCoreApplication::translate("Database", "No documents folder is known for this account"));
    // A new account may not have the folder yet.
    if (!QDir().mkpath(dir))
        throw DbError(QCoreApplication::translate("Database", "Could not create the documents folder %1")
                          .arg(QDir::toNativeSeparators(dir)));
    return QDir(dir).filePath(kFileName);
}

namespace {
// A handle whose open steps run on its thread; done once `opened` is.
struct PendingOpen {
    DbHandle db;
    QFuture<void> opened;
};

// Throws at once for a folder, while a failure of the connection or the schema steps lands in the
// future. A path with no file passes, as SQLite creates the file on opening.
PendingOpen startOpenAt(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw DbError(QCoreApplication::translate("Database", "%1 is a folder, not a database file")
                          .arg(QDir::toNativeSeparators(path)));
    auto db = std::make_shared<Database>(path);
    QFuture<void> opened = db->run([](SqlConn &c) { AppDb::runOpenSteps(c); });
    return {std::move(db), std::move(opened)};
}

// Waits for the open; rethrows its failure, and the handle (and its
// connection) closes as it goes out of scope.
DbHandle finish(PendingOpen pending)
{
    pending.opened.waitForFinished();
    return std::move(pending.db);
}
} // namespace

DbHandle AppDb::openAt(const QString &path) { return finish(startOpenAt(path)); }

namespace {
// The process-wide handle, and the open begun ahead of it.
struct SharedOpen {
    QMutex mutex;
    DbHandle *cached = nullptr; // never closed, never destroyed: it lives until the process ends
    std::optional<PendingOpen> pending;
};
SharedOpen &shared()
{
    // Never deleted, so no destructor runs at exit to join the database thread or to destroy a
    // mutex still in use.
    static auto *s = new SharedOpen;
    return *s;
}
} // namespace

void AppDb::beginOpen()
{
    SharedOpen &s = shared();
    QMutexLocker lock(&s.mutex);
    // A second call must not replace a pending open: dropping that handle would block here until
    // its thread had ended.
    if (s.cached || s.pending)
        return;
    try {
        s.pending = startOpenAt(documentsDatabasePath());
    } catch (...) {
        // open() tries again and reports the failure
    }
}

DbHandle AppDb::open()
{
    SharedOpen &s = shared();
    // Held during the wait as well, so callers arriving together share one open and get the same
    // handle.
    QMutexLocker lock(&s.mutex);
    if (!s.cached) {
        // Emptied before the wait: if finish() throws, neither field is set and the next call
        // starts a new open. A plain move would leave the optional engaged with an empty handle.
        std::optional<PendingOpen> pending = std::exchange(s.pending, std::nullopt);
        s.cached = new DbHandle(pending ? finish(std::move(*pending)) : openAt(documentsDatabasePath()));
    }
    return *s.cached;
}

} // namespace fennick
