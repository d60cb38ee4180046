#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QLockFile;

// The files of the journals of observations in progress: each written and
// flushed to the device on a thread of its own, locked while a running copy
// owns it. What a line says is the domain's (domain/journal); here it is bytes.
namespace fennick::journal {

inline const QString kSuffix = QStringLiteral(".journal");
inline const QString kLockSuffix = QStringLiteral(".lock");

// The folder journals live in: "recovery" in the application's data folder.
QString defaultFolder();

// Appends lines to one journal on a thread of its own: each line is written and
// flushed to the device soon after append() returns, and the caller never
// waits for the disk. The thread creates the file (readable by its owner only)
// and its lock; a failure is reported once through `onFailure`, from that
// thread, and what follows is dropped (recording goes on in memory).
class Writer {
public:
    using Failure = std::function<void(const QString &reason)>;
    // Called from the writing thread with the number of lines now on disk.
    using Flushed = std::function<void(qint64 lines)>;

    Writer(QString path, QByteArray header, Failure onFailure, Flushed onFlushed = {});
    // Writes what is queued and keeps the file.
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    const QString &path() const { return m_path; }
    void append(QByteArray line);
    // Deletes the file and its lock on the writing thread, which then ends.
    void discard();
    bool finished() const { return m_finished.load(); }
    qint64 linesOnDisk() const { return m_linesOnDisk.load(); }

private:
    void run();

    QString m_path;
    Failure m_onFailure;
    Flushed m_onFlushed;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QByteArray m_pending; // guarded by m_mutex
    qint64 m_pendingLines = 0;
    bool m_stop = false;
    bool m_discard = false;
    std::atomic<bool> m_finished{false};
    std::atomic<qint64> m_linesOnDisk{0};
    std::thread m_thread;
};

// The journals of this running copy: the one being recorded, and a recovered
// one until it is saved or discarded. Journals are known by their paths.
class Journals {
public:
    explicit Journals(QString folder);
    ~Journals();

    const QString &folder() const { return m_folder; }
    // A new journal that starts with `header`; its path.
    QString start(const QByteArray &header, Writer::Failure onFailure);
    void append(const QString &path, QByteArray line);
    // A recovered journal, held locked until it is discarded.
    void adopt(const QString &path, std::shared_ptr<QLockFile> lock);
    // The observation was saved or thrown away: its journal goes, off the UI thread.
    void discard(const QString &path);
    void discardAll();
    bool owns(const QString &path) const;

    // The journals in `folder` that no running copy holds, oldest first, each
    // locked for the caller (the lock goes with the entry). Touches the disk:
    // call it off the UI thread.
    struct Found {
        QString path;
        std::shared_ptr<QLockFile> lock;
    };
    static QList<Found> findUnfinished(const QString &folder);
    // Deletes a journal the caller holds the lock of.
    static void remove(const QString &path, const std::shared_ptr<QLockFile> &lock);

private:
    void retireFinished();

    QString m_folder;
    std::map<QString, std::unique_ptr<Writer>> m_writers;
    std::map<QString, std::shared_ptr<QLockFile>> m_adopted;
    std::vector<std::unique_ptr<Writer>> m_retiring;
};

} // namespace fennick::journal
