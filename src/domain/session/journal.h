#pragma once

#include "domain/session/observer_notes.h"
#include "domain/session/session_record.h"
#include "domain/time_util.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QLockFile;

// The journal of an observation in progress: one line of JSON for each thing
// that happens while recording, on disk within moments, so that a crash, a
// power cut or a flat battery loses nothing the screen has shown.
//
//   {"format": "corvanta-journal", "version": 1, "application": …, "summary": {…}}   the plan
//   {"behaviorId": …, …}                          an event, as an observation file holds it
//   {"note": {"sessionSeconds": …, "text": …}}    a note taken while recording
//   {"undo": true}                                the most recent event or note taken back
//   {"at": …, "elapsed": 12}                      the session clock, once a second
//   {"at": …, "elapsed": 15, "end": true}         the session ended
//   {"summary": {…}}                              the plan again (names loaded after Start)
namespace fennick::journal {

inline constexpr int kVersion = 1;
inline const QString kFormatName = QStringLiteral("corvanta-journal");
inline const QString kSuffix = QStringLiteral(".journal");
inline const QString kLockSuffix = QStringLiteral(".lock");
// The same limit as an observation file.
inline constexpr qint64 kMaxBytes = qint64(64) * 1024 * 1024;

// The lines, each ended by a newline. The summary is the engine's: its events
// and elapsed time are left out of the header.
QByteArray headerLine(const QVariantMap &summary, const QString &application);
QByteArray planLine(const QVariantMap &summary);
QByteArray eventLine(const BehaviorEvent &event);
QByteArray undoLine();
QByteArray noteLine(const notes::Note &note);
QByteArray clockLine(int elapsedSeconds, Micros now, bool ended);

// A journal read back: the observation as if ended by hand at the last second
// it holds, or why it cannot be.
struct Recovery {
    std::optional<QVariantMap> summary; // with its recovery note
    QString reason;
    bool ended = false;
    int elapsedSeconds = 0;
    Micros stoppedAt = 0;
    qsizetype eventCount = 0;
    bool ok() const { return summary.has_value(); }
};

// Outside input: every byte may be hostile. A last line without its newline
// (cut off by the crash) is left out.
Recovery recover(const QByteArray &bytes);
Recovery readFile(const QString &path);

// "Jordan Avery · December 17, 2026: 10:02 AM · 12:31 of 15:00 · 14 events · ended"
struct Listing {
    QString student;
    QString started;
    QString recorded;
    QString events;
    bool ended = false;
};
Listing describe(const Recovery &r);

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

    // The journals in `folder` that no running copy holds, each read and locked
    // for the caller (the lock goes with the entry). Reads files: call it off the UI thread.
    struct Found {
        QString path;
        Recovery recovery;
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
