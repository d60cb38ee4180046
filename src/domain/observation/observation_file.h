#pragma once

#include "domain/record/observation_record.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace fennick::observation {

// A saved observation: UTF-8 JSON holding the session summary as it was at
// the end of the session, so that opening it gives back the same results.
inline constexpr int kFormatVersion = 1;
inline constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;
inline const QString kExtension = QStringLiteral("corvanta");
inline const QString kFormatName = QStringLiteral("corvanta-observation");

// The file's bytes. `savedAt` is a local timestamp as the app writes them.
QByteArray toJson(const QVariantMap &summary, const QString &savedAt, const QString &application);
// The same bytes written to `device` a piece at a time; false when it refused one.
bool writeJson(QIODevice &device, const QVariantMap &summary, const QString &savedAt, const QString &application);

// "Jordan A. 2026-12-16 0958.corvanta" from the student's initials and the
// session start; "observation.corvanta" when either is missing.
QString suggestedFileName(const QVariantMap &summary);
// "Jordan A. plan.corvanta" for a plan saved before anything is recorded.
QString suggestedPlanFileName(const QVariantMap &summary);

// The summary of an observation file, or the message that says why it cannot
// be opened. Outside input: every byte may be hostile.
struct ReadResult {
    std::optional<QVariantMap> summary;
    QString error;  // the whole message
    QString reason; // just why, for a list of files: "the file does not exist"
    bool ok() const { return summary.has_value(); }
};

// Parses the bytes of a file named `fileName` (the name used in messages).
ReadResult fromJson(QByteArray bytes, const QString &fileName);

// Reads and parses the file at `path`: refuses folders, devices and files over
// kMaxFileBytes before reading them.
ReadResult readFile(const QString &path);

// A file read into its record, or why it cannot be opened.
struct OpenResult {
    std::optional<record::ObservationRecord> input;
    QString error;  // the whole message
    QString reason; // just why
};

OpenResult openFile(const QString &path);
// Several files at once, one per core, in the order of `paths`.
QList<OpenResult> openFiles(const QStringList &paths);

} // namespace fennick::observation
