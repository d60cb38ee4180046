/*
 * Wraps a session summary in a JSON envelope of format name, version, save time and application,
 * and reads such envelopes back. Writing goes through one shared layout, either into memory or
 * piecewise to a device. Reading narrows step by step: openFiles spreads paths over threads,
 * openFile turns a summary into a record, readFile checks and loads the bytes, and fromJson parses
 * and validates them. Failures travel as values: an empty optional plus a full message and a short
 * reason, passed up unchanged.
 */
#include "observation_file.h"

#include "domain/record/observation_record.h"
#include "domain/record/record_keys.h"
#include "domain/record/session_record.h"
#include "domain/time_util.h"
#include "json_reader.h"
#include "json_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <string_view>
#include <vector>

namespace fennick::observation {

namespace {

ReadResult notObservation(const QString &fileName)
{
    return {std::nullopt,
            QCoreApplication::translate("ObservationFile", "%1 is not a Corvanta observation.").arg(fileName),
            QCoreApplication::translate("ObservationFile", "not a Corvanta observation")};
}

ReadResult damaged(const QString &fileName)
{
    return {std::nullopt,
            QCoreApplication::translate("ObservationFile", "%1 is damaged or incomplete and cannot be opened.")
                .arg(fileName),
            QCoreApplication::translate("ObservationFile", "damaged or incomplete")};
}

// Whether the bytes open as an observation file does: `{"format": "corvanta-observation"`.
bool beginsLikeObservation(std::string_view bytes)
{
    // Both lambdas share this position, so each successful expect continues where the last one
    // stopped.
    size_t i = 0;
    auto space = [&] {
        while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t'))
            ++i;
    };
    auto expect = [&](std::string_view word) {
        space();
        if (bytes.substr(i, word.size()) != word)
            return false;
        i += word.size();
        return true;
    };
    // The && chain stops at the first mismatch. A file cut off after `{"format":
    // "corvanta-observation", "ver` still matches, while one whose first key is "version" does
    // not. The closing quote is part of the last word, so a longer format name fails too.
    return expect("{") && expect("\"format\"") && expect(":") && expect("\"corvanta-observation\"");
}

ReadResult cannotOpen(const QString &fileName, const QString &reason)
{
    // The two-argument arg fills both places in one pass, so a file name that itself contains "%2"
    // is not filled in with the reason.
    return {std::nullopt,
            QCoreApplication::translate("ObservationFile", "The observation could not be opened: %1: %2.")
                .arg(fileName, reason),
            reason};
}

QString mebibytes(qint64 bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1); }

ReadResult tooLarge(const QString &fileName, qint64 bytes)
{
    return cannotOpen(fileName, QCoreApplication::translate(
                                    "ObservationFile", "the file is too large (%1 MiB; at most %2 MiB can be opened)")
                                    .arg(mebibytes(bytes))
                                    .arg(kMaxFileBytes / (1024 * 1024)));
}

} // namespace

namespace {
void writeDocument(JsonWriter &w, const QVariantMap &summary, const QString &savedAt, const QString &application)
{
    // The format key has to come first: beginsLikeObservation looks for it there to tell a damaged
    // observation from some other file.
    w.out += "{\n  \"format\": ";
    w.string(kFormatName);
    w.out += ",\n  \"version\": " + QByteArray::number(kFormatVersion) + ",\n  \"savedAt\": ";
    w.string(savedAt);
    w.out += ",\n  \"application\": ";
    w.string(application);
    w.out += ",\n  \"summary\": ";
    // A name before :: is looked up only among namespaces, types and templates whose
    // specializations are types, so the parameter called summary does not hide the namespace.
    w.map(summary, summary::kKeys, 1);
    w.out += "\n}\n";
}
} // namespace

QByteArray toJson(const QVariantMap &summary, const QString &savedAt, const QString &application)
{
    JsonWriter w;
    const QVariant events = summary.value(key::BehaviorEvents);
    // The events may be an EventLog, as the reader builds, or a plain list of maps. Anything else
    // counts as 0 here, which affects only the reservation.
    const qsizetype count = events.typeId() == qMetaTypeId<results::EventLog>()
                                ? events.value<results::EventLog>().events.size()
                                : (events.typeId() == QMetaType::QVariantList ? events.toList().size() : 0);
    // An estimate that saves regrowing the buffer: 100 events reserve 4096 + 20000 = 24096 bytes.
    // A larger document still fits, since the array grows as needed.
    w.out.reserve(4096 + count * 200);
    writeDocument(w, summary, savedAt, application);
    return w.out;
}

bool writeJson(QIODevice &device, const QVariantMap &summary, const QString &savedAt, const QString &application)
{
    JsonWriter w;
    w.device = &device;
    w.out.reserve(JsonWriter::kPiece + 4096);
    writeDocument(w, summary, savedAt, application);
    // The last piece is usually shorter than kPiece and would stay in memory without this call.
    // The failed flag is read only afterwards, so that it covers this write as well.
    w.spill(true);
    return !w.failed;
}

namespace {
QString initialsOf(const QVariantMap &summary)
{
    const QVariant who = summary.value(key::StudentInitials);
    // Trimming makes initials of blanks alone count as missing, so both name functions fall back
    // to their default.
    return who.typeId() == QMetaType::QString ? who.toString().trimmed() : QString();
}

// What Windows refuses in a file name, and control characters, become dashes.
QString fileNameOf(QString name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            c = u'-';
    // The extension is added after the replacement: "A/B plan" becomes "A-B plan.corvanta".
    return name + u'.' + kExtension;
}
} // namespace

QString suggestedFileName(const QVariantMap &summary)
{
    const QString initials = initialsOf(summary);
    const QVariant when = summary.value(key::StartedAt);
    std::optional<Micros> start;
    if (when.typeId() == QMetaType::QString)
        start = parseTimestamp(when.toString());
    if (initials.isEmpty() || !start)
        return QStringLiteral("observation.") + kExtension;
    return fileNameOf(initials + u' ' + toLocalDateTime(*start).toString(QStringLiteral("yyyy-MM-dd HHmm")));
}

QString suggestedPlanFileName(const QVariantMap &summary)
{
    const QString initials = initialsOf(summary);
    return fileNameOf(initials.isEmpty() ? QStringLiteral("plan") : initials + QStringLiteral(" plan"));
}

ReadResult fromJson(QByteArray bytes, const QString &fileName)
{
    // A byte-order mark may open the file (an editor's save); nowhere else is it skipped.
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const std::optional<QVariant> doc = JsonReader().read(bytes, skip);
    // The opening is examined only once parsing has failed, and it merely chooses the message.
    if (!doc)
        return beginsLikeObservation(std::string_view(bytes.constData() + skip, size_t(bytes.size() - skip)))
                   ? damaged(fileName)
                   : notObservation(fileName);
    if (doc->typeId() != QMetaType::QVariantMap)
        return notObservation(fileName);
    const QVariantMap root = doc->toMap();
    const QVariant format = root.value(QStringLiteral("format"));
    if (format.typeId() != QMetaType::QString || format.toString() != kFormatName)
        return notObservation(fileName);
    // A version is a whole number from 1 up; a newer file is refused before its summary is looked at.
    const QVariant version = root.value(QStringLiteral("version"));
    const int type = version.typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::Double)
        return notObservation(fileName);
    const double v = version.toDouble();
    if (std::isnan(v) || v < 1 || v != std::floor(v))
        return notObservation(fileName);
    // With kFormatVersion at 1, a version of 2 ends here, while 0 and 1.5 were already refused
    // above as no observation.
    if (v > kFormatVersion)
        return {std::nullopt,
                QCoreApplication::translate("ObservationFile", "%1 was saved by a newer version of Corvanta.")
                    .arg(fileName),
                QCoreApplication::translate("ObservationFile", "saved by a newer version of Corvanta")};
    const QVariant summary = root.value(QStringLiteral("summary"));
    if (summary.typeId() != QMetaType::QVariantMap)
        return notObservation(fileName);
    return {summary.toMap(), {}, {}};
}

ReadResult readFile(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    if (!info.exists()) {
        // A link that leads back to itself is there but cannot be followed.
        QSet<QString> seen;
        // Follows the chain one link at a time. If a points to b and b is absent, the loop ends
        // and the file is reported as missing; if b points back to a, the second visit to a is
        // caught by the set.
        for (QFileInfo link = info; link.isSymLink() && !link.exists(); link = QFileInfo(link.symLinkTarget())) {
            if (seen.contains(link.absoluteFilePath()))
                return cannotOpen(name, QCoreApplication::translate("ObservationFile", "it cannot be read"));
            seen.insert(link.absoluteFilePath());
        }
        return cannotOpen(name, QCoreApplication::translate("ObservationFile", "the file does not exist"));
    }
    if (info.isDir())
        return cannotOpen(name, QCoreApplication::translate("ObservationFile", "it is a folder"));
    // A device or a pipe could block or never end.
    if (!info.isFile())
        return cannotOpen(name, QCoreApplication::translate("ObservationFile", "it is not a regular file"));
    if (info.size() > kMaxFileBytes)
        return tooLarge(name, info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(name, file.errorString().isEmpty()
                                    ? QCoreApplication::translate("ObservationFile", "it cannot be read")
                                    : file.errorString());
    // A buffer of the measured size (one more byte shows that it has grown
    // since): reading against the limit would map the whole limit afresh each time.
    // Room for the parser's padding is made now, so that the bytes are not copied for it.
    QByteArray bytes;
    bytes.reserve(qsizetype(info.size()) + 1 + JsonReader::kPadding);
    bytes.resize(qsizetype(info.size()) + 1);
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0)
        return cannotOpen(name, file.errorString());
    bytes.truncate(qsizetype(got));
    // With 1000 bytes measured the buffer holds 1001, so only a grown file can fill it. The second
    // read may go one byte past the limit, which is how the next check notices a file that is too
    // large.
    if (got > info.size()) // it grew: read no more than the limit allows
        bytes += file.read(kMaxFileBytes + 1 - got);
    if (bytes.size() > kMaxFileBytes)
        return tooLarge(name, qMax(info.size(), qint64(bytes.size())));
    // The read that returns a QByteArray has no error value of its own, so a failure there shows
    // only in the file's state.
    if (file.error() != QFileDevice::NoError)
        return cannotOpen(name, file.errorString());
    // Moving hands over the array with its spare capacity; a shared copy would have to be detached
    // before the padding could be added.
    return fromJson(std::move(bytes), name);
}

OpenResult openFile(const QString &path)
{
    ReadResult read = readFile(path);
    OpenResult out{std::nullopt, read.error, read.reason};
    if (read.ok())
        out.input = record::ObservationRecord::fromSummary(*read.summary);
    // On failure input stays empty and the texts say why; on success both texts are empty.
    return out;
}

QList<OpenResult> openFiles(const QStringList &paths)
{
    // This thread reads too, with a helper per further core, each taking the
    // next file: two files take the time of the larger one.
    std::vector<OpenResult> out(size_t(paths.size()));
    // Each fetch hands out an index once, so no two threads write the same element of out and no
    // lock is needed. The vector is sized beforehand and never grows while they run.
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++)
            out[size_t(i)] = openFile(paths[i]);
    };
    // The calling thread counts as one worker: 3 files on 8 cores start min(2, 7) = 2 helpers. An
    // empty list gives -1, and no helper starts.
    const qsizetype helpers = std::min<qsizetype>(paths.size() - 1, QThread::idealThreadCount() - 1);
    QList<QFuture<void>> running;
    for (qsizetype h = 0; h < helpers; ++h)
        running << QtConcurrent::run(work);
    work();
    // The helpers use out, next and paths by reference, so the function must not return before all
    // of them have finished.
    for (QFuture<void> &f : running)
        f.waitForFinished(); // one not yet started runs here, and finds nothing left
    return QList<OpenResult>(std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
}

} // namespace fennick::observation
