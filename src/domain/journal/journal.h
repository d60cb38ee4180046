#pragma once

#include "domain/record/observer_notes.h"
#include "domain/record/session_record.h"
#include "domain/time_util.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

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

} // namespace fennick::journal
