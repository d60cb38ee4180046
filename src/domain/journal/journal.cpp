/*
 * Writes an observation in progress as one JSON object per line, and adds those lines up again
 * into a summary after a stop. The writing functions build bytes and leave storing them to the
 * caller. On the way back readFile() loads the bytes, recover() cuts them at newlines, and one
 * Replay takes the header first and then the later lines in order. A damaged whole line refuses
 * the entire journal, while an unfinished last line is dropped. describe() turns the resulting
 * Recovery into texts for display.
 */
#include "journal.h"

#include "domain/models/interval_math.h"
#include "domain/observation/json_reader.h"
#include "domain/observation/json_writer.h"
#include "domain/observation/observation_file.h"
#include "domain/record/observation_record.h"
#include "domain/record/record_keys.h"
#include "domain/results/text_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace fennick::journal {

namespace {

const QString kFormat = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kSummary = QStringLiteral("summary");
const QString kUndo = QStringLiteral("undo");
const QString kElapsed = QStringLiteral("elapsed");
const QString kAt = QStringLiteral("at");
const QString kEnd = QStringLiteral("end");
const QString kNote = QStringLiteral("note");

// The header holds the plan, never what the lines after it hold.
QVariantMap planOf(QVariantMap summary)
{
    // Used on reading too, so any of these found in a stored summary is dropped and
    // Replay::result() fills them from the replayed lines alone. The argument is a copy, so the
    // caller's map keeps its entries.
    summary.remove(key::BehaviorEvents);
    summary.remove(key::ElapsedSeconds);
    summary.remove(key::Recovery);
    summary.remove(key::Notes);
    return summary;
}

// A whole number of seconds as the engine writes it, else nothing.
std::optional<int> seconds(const QVariant &v)
{
    if (v.typeId() != QMetaType::Int)
        return std::nullopt; // larger than an int, a fraction, text: not the engine's
    const int n = v.toInt();
    // Zero is a valid time, as at the very start; -1 gives nothing, which makes add() report the
    // line as damaged.
    return n >= 0 ? std::optional<int>(n) : std::nullopt;
}

Recovery refused(const QString &reason)
{
    // The summary stays unset, which is how describe() tells a refusal from a recovered
    // observation.
    Recovery r;
    r.reason = reason;
    return r;
}

QString mebibytes(qint64 bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1); }

QString tooLarge(qint64 bytes)
{
    return QCoreApplication::translate("Journal", "the journal is too large (%1 MiB; at most %2 MiB can be read)")
        .arg(mebibytes(bytes))
        .arg(kMaxBytes / (1024 * 1024));
}

} // namespace

QByteArray headerLine(const QVariantMap &summary, const QString &application)
{
    // The format first, as in an observation file (a map would sort it elsewhere).
    return "{\"format\": " + observation::jsonInline(kFormatName) + ", \"version\": " + QByteArray::number(kVersion) +
           ", \"application\": " + observation::jsonInline(application) +
           ", \"summary\": " + observation::jsonInline(planOf(summary)) + "}\n";
}

QByteArray planLine(const QVariantMap &summary) { return observation::jsonLine({{kSummary, planOf(summary)}}); }

// The event's map has no wrapping key. Replay::add() takes a line for an event when it holds none
// of undo, note, elapsed and summary, so an event must not gain a top-level member with one of
// those names.
QByteArray eventLine(const BehaviorEvent &event) { return observation::jsonLine(event.toMap()); }

QByteArray undoLine() { return QByteArrayLiteral("{\"undo\": true}\n"); }

QByteArray noteLine(const notes::Note &note) { return observation::jsonLine({{kNote, note.toMap()}}); }

QByteArray clockLine(int elapsedSeconds, Micros now, bool ended)
{
    // Written directly, a line every second: the bytes the writer gives the
    // map {at, elapsed, end}, whose members need no escaping.
    const QString at = formatTimestamp(now);
    // Printable ASCII without a quote or backslash needs no escaping and survives toLatin1()
    // unchanged. Any other timestamp text goes through the JSON writer below.
    const bool plain = std::all_of(at.cbegin(), at.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\';
    });
    if (!plain) {
        // The map sorts its keys, giving at, elapsed, end: the order of the text built directly
        // below.
        QVariantMap m{{kAt, at}, {kElapsed, elapsedSeconds}};
        if (ended)
            m.insert(kEnd, true);
        return observation::jsonLine(m);
    }
    QByteArray out;
    out.reserve(64);
    out += "{\"at\": \"";
    out += at.toLatin1();
    out += "\", \"elapsed\": ";
    out += QByteArray::number(elapsedSeconds);
    if (ended)
        out += ", \"end\": true";
    out += "}\n";
    return out;
}

namespace {

// What the journal's lines add up to, one line at a time.
class Replay {
public:
    // The first line: nothing when it opens a journal of ours, else why not.
    std::optional<QString> header(const QVariantMap &line)
    {
        const QString notOurs = QCoreApplication::translate("Journal", "it is not a Corvanta journal");
        const QVariant format = line.value(kFormat);
        if (format.typeId() != QMetaType::QString || format.toString() != kFormatName)
            return notOurs;
        const QVariant version = line.value(kVersionKey);
        if (version.typeId() != QMetaType::Int || version.toInt() < 1)
            return notOurs;
        // Tested before the summary, so a newer journal with a different layout is still reported
        // as newer. Versions from 1 up to the current one go on.
        if (version.toInt() > kVersion)
            return QCoreApplication::translate("Journal", "it was written by a newer version of Corvanta");
        const QVariant summary = line.value(kSummary);
        if (summary.typeId() != QMetaType::QVariantMap)
            return notOurs;
        m_plan = planOf(summary.toMap());
        return std::nullopt;
    }

    // Any later line; false when it is damaged.
    bool add(const QVariantMap &line)
    {
        // The shape is tested first, so a malformed undo line changes nothing. An undo with
        // nothing to take back also counts as damage.
        if (line.contains(kUndo))
            return line.size() == 1 && line.value(kUndo) == QVariant(true) && undo();
        if (line.contains(kNote)) {
            const std::optional<notes::Note> note =
                line.size() == 1 ? notes::Note::fromVariant(line.value(kNote)) : std::nullopt;
            if (!note)
                return false;
            if (m_notes.size() < notes::kMaxNotes) {
                m_notes.append(note->toMap());
                // Appended together with the note, so both lists keep the same length and the same
                // index means the same note.
                m_noteAfter.append(m_events.size());
            }
            return true;
        }
        if (line.contains(kElapsed)) {
            const std::optional<int> elapsed = seconds(line.value(kElapsed));
            // Time may stand still but not run back: after 10, another 10 is accepted, as when the
            // closing line falls in the same second, but 9 is damage.
            if (!elapsed || *elapsed < m_elapsed)
                return false;
            m_elapsed = *elapsed;
            seen(line.value(kAt));
            if (line.value(kEnd) == QVariant(true))
                m_ended = true;
            return true;
        }
        if (line.contains(kSummary)) {
            const QVariant summary = line.value(kSummary);
            if (line.size() != 1 || summary.typeId() != QMetaType::QVariantMap)
                return false;
            // The new plan replaces the old one whole; events, notes and elapsed time gathered so
            // far stay.
            m_plan = planOf(summary.toMap());
            return true;
        }
        // An event: read later as the results read any event.
        seen(line.value(key::Timestamp));
        m_events.append(line);
        return true;
    }

    // The observation as if ended by hand at the last second held.
    Recovery result() const
    {
        QVariantMap summary = m_plan;
        summary.insert(key::ElapsedSeconds, m_elapsed);
        summary.insert(key::BehaviorEvents, m_events);
        if (!m_notes.isEmpty())
            summary.insert(key::Notes, m_notes);
        // With no readable time on any event or clock line, the planned start stands in. If that
        // is missing too, stoppedAt is left out of the summary and is 0 in the Recovery.
        std::optional<Micros> latest = m_latest;
        if (!latest) {
            const QVariant started = m_plan.value(key::StartedAt);
            if (started.typeId() == QMetaType::QString)
                latest = parseTimestamp(started.toString());
        }
        QVariantMap note{{key::ElapsedSeconds, m_elapsed}};
        if (latest)
            note.insert(QStringLiteral("stoppedAt"), formatTimestamp(*latest));
        summary.insert(key::Recovery, note);
        Recovery r;
        r.ended = m_ended;
        r.elapsedSeconds = m_elapsed;
        r.stoppedAt = latest.value_or(0);
        r.eventCount = m_events.size();
        r.summary = std::move(summary);
        return r;
    }

private:
    QVariantMap m_plan;
    QVariantList m_events;
    QVariantList m_notes;
    // What an undo takes back: for each note, how many events came before it.
    QList<qsizetype> m_noteAfter;
    // The greatest time read from events and clock lines. An undo does not lower it, since the
    // time had still been reached.
    std::optional<Micros> m_latest;
    int m_elapsed = 0;
    bool m_ended = false;

    // An undo takes back the last note or event, whichever came last.
    bool undo()
    {
        // Equal counts mean no event has come since the last note. After two events and a note,
        // the stored count is 2 and so is the list's size, so the note goes. Had a third event
        // followed, 3 differs from 2 and that event goes first; the next undo then finds 2 and 2
        // and takes the note.
        if (!m_noteAfter.isEmpty() && m_noteAfter.constLast() == m_events.size()) {
            m_notes.removeLast();
            m_noteAfter.removeLast();
        } else if (!m_events.isEmpty()) {
            m_events.removeLast();
        } else {
            return false;
        }
        return true;
    }

    void seen(const QVariant &stamp)
    {
        // Keeps the maximum, not the last value, so a system clock set back does not move the stop
        // time earlier. A missing or unreadable stamp is ignored and does not damage the line.
        if (stamp.typeId() == QMetaType::QString)
            if (const auto t = parseTimestamp(stamp.toString()); t && (!m_latest || *t > *m_latest))
                m_latest = t;
    }
};

} // namespace

Recovery recover(const QByteArray &bytes)
{
    if (bytes.size() > kMaxBytes)
        return refused(tooLarge(bytes.size()));
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    observation::JsonReader reader; // its buffers serve every line
    Replay replay;
    qint64 lineNumber = 0;
    bool headerSeen = false;
    // Only whole lines: what follows the last newline was being written when it stopped.
    while (p != end) {
        // The search stops at the end of the buffer, which need not hold a newline. A journal cut
        // off in the middle of its fifth line is thus recovered from the first four.
        const char *nl = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
        if (!nl)
            break;
        const char *lineStart = p;
        p = nl + 1;
        ++lineNumber;
        // Said only of the line that is damaged, not made for every line read.
        auto damaged = [lineNumber] {
            return QCoreApplication::translate("Journal", "line %1 of the journal is damaged").arg(lineNumber);
        };
        const std::optional<QVariant> parsed = reader.read(lineStart, nl);
        if (!parsed || parsed->typeId() != QMetaType::QVariantMap)
            return refused(headerSeen ? damaged()
                                      : QCoreApplication::translate("Journal", "it is not a Corvanta journal"));
        const QVariantMap line = parsed->toMap();
        if (!headerSeen) {
            if (const std::optional<QString> why = replay.header(line))
                return refused(*why);
            headerSeen = true;
        } else if (!replay.add(line)) {
            return refused(damaged());
        }
    }
    // Reached for empty input and for a header cut off before its newline.
    if (!headerSeen)
        return refused(QCoreApplication::translate("Journal", "the journal holds no observation"));
    return replay.result();
}

Recovery readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QCoreApplication::translate("Journal", "the journal does not exist"));
    if (!info.isFile())
        return refused(QCoreApplication::translate("Journal", "it is not a regular file"));
    if (info.size() > kMaxBytes)
        return refused(tooLarge(info.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString().isEmpty() ? QCoreApplication::translate("Journal", "it cannot be read")
                                                    : file.errorString());
    // The file may have grown since its size was tested. Asking for one byte more than the limit
    // lets recover() see that and refuse, where a read of exactly the limit would pass for a
    // shorter journal.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    // Without this test, bytes from a failed read could pass for a journal that simply stopped
    // early.
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    return recover(bytes);
}

Listing describe(const Recovery &r)
{
    Listing l;
    if (!r.summary)
        return l;
    const record::ObservationRecord in = record::ObservationRecord::fromSummary(*r.summary);
    l.student = in.studentName;
    if (l.student.isEmpty())
        l.student = in.studentInitials;
    l.started = in.startTime ? results::fmtDateTime(*in.startTime) : results::kDash;
    // Widened before multiplying, so a large plan does not overflow an int. An interval length of
    // 0 counts as 1 second: 60 intervals of 10 s give 600, and 60 of 0 s give 60. When no
    // intervals are planned, the recorded time is shown alone.
    const qint64 planned =
        qint64(intervals::plannedTotalIntervals(in.numIntervals, in.useComposite)) * qMax(1, in.intervalSeconds);
    l.recorded = results::fmtMinSec(r.elapsedSeconds);
    if (planned > 0)
        l.recorded = QCoreApplication::translate("Recovery", "%1 of %2").arg(l.recorded, results::fmtMinSec(planned));
    // The plural form takes an int, so a larger count is capped instead of wrapping round.
    const int events = int(qMin(r.eventCount, qsizetype(INT_MAX)));
    l.events = QCoreApplication::translate("Recovery", "%n event(s)", nullptr, events);
    l.ended = r.ended;
    return l;
}

} // namespace fennick::journal
