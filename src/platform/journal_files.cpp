/*
 * Queues journal lines in memory and has one background thread per journal write them to the
 * device in batches. Writer's append() and discard() only change the queue or a flag under the
 * mutex and wake run(), which alone touches the file. Journals maps paths to running writers and
 * to locks adopted from recovered journals, and parks discarded writers until their threads end.
 * Its maps have no mutex, so calls on one Journals must not overlap. The lock file beside each
 * journal is what findUnfinished() uses to tell abandoned journals from those in use.
 */
#include "journal_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>

#ifdef Q_OS_WIN
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pthread.h>
#include <unistd.h>
#endif

namespace fennick::journal {

namespace {

// A lock that the owner's death releases and that age never breaks: a copy that
// records for hours still owns its journal.
std::shared_ptr<QLockFile> lockFor(const QString &path)
{
    auto lock = std::make_shared<QLockFile>(path + kLockSuffix);
    lock->setStaleLockTime(std::chrono::hours(24 * 365 * 10));
    return lock;
}

// Written data reaches the device, not just the system's cache.
bool syncToDisk(QFile &file)
{
    // QFile's own buffer has to reach the system first, since the sync below sees only what the
    // system already holds.
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
#else
    return ::fdatasync(file.handle()) == 0;
#endif
}

} // namespace

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

// ---- writer ---------------------------------------------------------------

Writer::Writer(QString path, QByteArray header, Failure onFailure, Flushed onFlushed)
    : m_path(std::move(path)), m_onFailure(std::move(onFailure)), m_onFlushed(std::move(onFlushed)),
      m_pending(std::move(header)), m_pendingLines(1)
{
    m_thread = std::thread([this] { run(); });
}

Writer::~Writer()
{
    {
        // Set under the mutex so that run() cannot check its wait condition, miss the flag and
        // then sleep through the notification. The join waits until the last batch is written.
        std::lock_guard guard(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void Writer::append(QByteArray line)
{
    {
        std::lock_guard guard(m_mutex);
        if (m_stop || m_discard)
            return;
        // Lines that arrive while the thread is syncing pile up here and share the next write and
        // sync.
        m_pending += line;
        ++m_pendingLines;
    }
    m_wake.notify_one();
}

void Writer::discard()
{
    {
        std::lock_guard guard(m_mutex);
        m_discard = true;
    }
    m_wake.notify_one();
}

void Writer::run()
{
#ifdef Q_OS_LINUX
    // Named, so that a profiler or `top -H` tells its cost from the window's.
    pthread_setname_np(pthread_self(), "journal");
#endif
    std::shared_ptr<QLockFile> lock;
    QFile file(m_path);
    bool created = false;
    QString failure;
    // Only the first reason is kept and reported. A non-empty `failure` also makes the loop drop
    // later batches, while the thread keeps running to answer stop and discard.
    auto fail = [&](const QString &reason) {
        if (failure.isEmpty()) {
            failure =
                reason.isEmpty() ? QCoreApplication::translate("Journal", "the journal cannot be written") : reason;
            if (m_onFailure)
                m_onFailure(failure);
        }
    };
    const QFileInfo info(m_path);
    QDir folder = info.absoluteDir();
    if (!folder.mkpath(QStringLiteral("."))) {
        fail(QCoreApplication::translate("Journal", "the folder %1 cannot be created")
                 .arg(QDir::toNativeSeparators(folder.absolutePath())));
    } else {
        // Observations name a student: only their owner may read them.
        QFile::setPermissions(folder.absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The lock is taken before the file exists, so another copy's search never finds this
        // journal unlocked.
        lock = lockFor(m_path);
        if (!lock->tryLock(0))
            fail(QCoreApplication::translate("Journal", "its lock file cannot be made"));
        else if (!(created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)))
            fail(file.errorString());
    }
    for (;;) {
        QByteArray batch;
        qint64 lines = 0;
        bool stop = false;
        bool discard = false;
        {
            // Batch, count and flags are taken in one locked step, and the disk work follows with
            // the mutex free, so append() never waits for it. Since append() refuses lines once
            // m_stop is set, a batch taken with `stop` is the last one.
            std::unique_lock guard(m_mutex);
            m_wake.wait(guard, [this] { return m_stop || m_discard || !m_pending.isEmpty(); });
            batch.swap(m_pending);
            lines = m_pendingLines;
            m_pendingLines = 0;
            stop = m_stop;
            discard = m_discard;
        }
        // Checked before writing, so queued lines are dropped. The file is removed only if this
        // thread created it: when NewOnly refused an existing file, that file stays.
        if (discard) {
            file.close();
            if (created)
                file.remove();
            if (lock)
                lock->unlock();
            break;
        }
        if (!batch.isEmpty() && failure.isEmpty()) {
            // Lines count only after the sync succeeds. The header is line one: if it goes out
            // alone and three lines follow in one batch, the callback gets 1, then 4.
            if (file.write(batch) != batch.size() || !syncToDisk(file))
                fail(file.errorString());
            else if (m_onFlushed)
                m_onFlushed(m_linesOnDisk += lines);
            else
                m_linesOnDisk += lines;
        }
        if (stop)
            break;
    }
    // Kept: the journal stays for the next start unless it was discarded.
    file.close();
    if (lock && lock->isLocked())
        lock->unlock();
    m_finished = true;
}

// ---- journals -------------------------------------------------------------

Journals::Journals(QString folder) : m_folder(std::move(folder)) {}

Journals::~Journals()
{
    // Destroying each writer joins its thread, so this blocks until queued lines are on disk.
    // Journals not discarded keep their files.
    m_writers.clear();
    m_retiring.clear();
}

QString Journals::start(const QByteArray &header, Writer::Failure onFailure)
{
    retireFinished();
    // Process id and sequence keep names distinct even when two journals start in the same
    // microsecond.
    static std::atomic<int> sequence{0};
    const QString path = m_folder +
                         QStringLiteral("/observation-%1-%2-%3")
                             .arg(std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count())
                             .arg(QCoreApplication::applicationPid())
                             .arg(++sequence) +
                         kSuffix;
    m_writers[path] = std::make_unique<Writer>(path, header, std::move(onFailure));
    return path;
}

void Journals::append(const QString &path, QByteArray line)
{
    // A path without a running writer, such as an adopted or already discarded one, is ignored.
    const auto it = m_writers.find(path);
    if (it != m_writers.end())
        it->second->append(std::move(line));
}

void Journals::adopt(const QString &path, std::shared_ptr<QLockFile> lock) { m_adopted[path] = std::move(lock); }

void Journals::discard(const QString &path)
{
    retireFinished();
    // The writer is parked rather than destroyed, because its destructor would make the caller
    // wait for the disk.
    if (const auto it = m_writers.find(path); it != m_writers.end()) {
        it->second->discard();
        m_retiring.push_back(std::move(it->second));
        m_writers.erase(it);
    }
    // The task holds the lock until the file is gone, so no other copy can offer the journal
    // meanwhile.
    if (const auto it = m_adopted.find(path); it != m_adopted.end()) {
        (void)QtConcurrent::run([path, lock = std::move(it->second)] { remove(path, lock); });
        m_adopted.erase(it);
    }
}

void Journals::discardAll()
{
    // Paths are copied first because discard() erases from the maps being walked.
    QStringList paths;
    for (const auto &[path, writer] : m_writers)
        paths << path;
    for (const auto &[path, lock] : m_adopted)
        paths << path;
    for (const QString &path : paths)
        discard(path);
}

bool Journals::owns(const QString &path) const { return m_writers.count(path) || m_adopted.count(path); }

void Journals::retireFinished()
{
    // A finished writer's thread has nothing left to do but return, so the join in its destructor
    // is brief.
    std::erase_if(m_retiring, [](const std::unique_ptr<Writer> &w) { return w->finished(); });
}

QList<Journals::Found> Journals::findUnfinished(const QString &folder)
{
    QList<Found> out;
    const QDir dir(folder);
    // Time sorts newest first; Reversed turns that into oldest first.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    for (const QFileInfo &info : files) {
        const QString path = info.absoluteFilePath();
        auto lock = lockFor(path);
        if (!lock->tryLock(0))
            continue; // its owner still runs, or another copy is offering it
        out << Found{path, std::move(lock)};
    }
    return out;
}

void Journals::remove(const QString &path, const std::shared_ptr<QLockFile> &lock)
{
    // Deleted before unlocking: the other way round, another copy could lock and offer a journal
    // that is about to vanish.
    QFile::remove(path);
    if (lock)
        lock->unlock();
}

} // namespace fennick::journal
