/*
 * Writes the event log as CSV, with the observer's notes merged in by time. Header, event and note
 * rows all go through one row helper, which escapes every field with csvField and ends the line.
 * Notes are taken by a cursor that only moves forward, so they must be flushed before the event
 * they precede and once more after the last event.
 */
#include "event_csv.h"
#include "domain/models/behavior.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

namespace fennick::results {

// The apostrophe goes in before the quoting so that it ends up inside the quotes: =A,"B" becomes
// '=A,"B" and then "'=A,""B""". Plain text starting with a minus sign, such as -5, gets the
// apostrophe too.
QString csvField(const QString &text)
{
    QString s = text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!s.isEmpty() && formulaStarts.contains(s.front()))
        s.prepend(u'\'');
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r')) {
        s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        s = u'"' + s + u'"';
    }
    return s;
}

// Any text other than the teacher/peer one, even an empty one, reads as the student.
QString actorText(const QString &actor)
{
    return actor == textOf(ActorKind::TeacherPeer) ? QStringLiteral("Teacher/Peer") : QStringLiteral("Student");
}

QString subjectText(const EventFields &e)
{
    switch (e.subject) {
    case Subject::Composite:
        return kCompositePeerName;
    case Subject::Target:
        return kTargetName;
    case Subject::Unknown:
        break;
    }
    return e.subjectText.isEmpty() ? kDash : e.subjectText;
}

QByteArray buildEventCsv(const ResultsInput &in)
{
    QString out;
    auto row = [&out](const QStringList &fields) {
        QStringList quoted;
        quoted.reserve(fields.size());
        for (const QString &f : fields)
            quoted << csvField(f);
        out += quoted.join(u',') + QStringLiteral("\r\n");
    };
    // Notes add a column of their own; without them the file is as it always was.
    const bool withNotes = !in.notes.isEmpty();
    QStringList header{QStringLiteral("Behavior"),     QStringLiteral("Actor"),    QStringLiteral("Method"),
                       QStringLiteral("Action"),       QStringLiteral("Subject"),  QStringLiteral("Interval"),
                       QStringLiteral("Session time"), QStringLiteral("Timestamp")};
    if (withNotes)
        header << QStringLiteral("Note");
    row(header);
    TimestampParser parser;
    // Each note goes before the first event recorded after the moment it was taken.
    qsizetype nextNote = 0;
    // Given a time, writes the waiting notes up to and including that time. It stops at a note
    // that is later or has no readable time, and the notes behind that one wait as well. Without a
    // time it writes all that are left.
    auto notesBefore = [&](std::optional<Micros> until) {
        for (; nextNote < in.notes.size(); ++nextNote) {
            const notes::Note &n = in.notes[nextNote];
            if (until) {
                const auto at = parser.parse(n.timestamp);
                if (!at || *at > *until)
                    return;
            }
            row({kDash, kDash, kDash, QStringLiteral("note"), kDash,
                 n.intervalIndex >= 0 ? QString::number(n.intervalIndex + 1) : kDash,
                 n.sessionSeconds >= 0 ? fmtMinSec(n.sessionSeconds) : kDash,
                 n.timestamp.isEmpty() ? kDash : n.timestamp, n.text});
        }
    };
    for (const EventFields &e : in.events) {
        // Read only when something uses it: the session time or a note's place.
        const std::optional<Micros> at =
            in.startTime || withNotes ? parser.parse(e.timestamp) : std::optional<Micros>();
        // An event without a readable time releases no notes; they wait for the next event that
        // has one.
        if (withNotes && at)
            notesBefore(at);
        QString sessionTime = kDash;
        if (in.startTime) {
            // An event from before the start keeps the dash. Otherwise the time is cut to whole
            // seconds, so 65.9 s after the start counts as 65.
            if (at && *at >= *in.startTime)
                sessionTime = fmtMinSec((*at - *in.startTime) / 1000000);
        }
        // Intervals are stored from 0 and shown from 1; a negative index means none and shows as a
        // dash.
        QStringList fields{in.displayName(e.behaviorId),
                           actorText(in.actorOf(e.behaviorId)),
                           prettyMethodShort(e.namedMethod.value_or(Method::Unknown)),
                           e.actionText.isEmpty() ? kDash : e.actionText,
                           subjectText(e),
                           e.intervalIndex >= 0 ? QString::number(e.intervalIndex + 1) : kDash,
                           sessionTime,
                           e.timestamp.isEmpty() ? kDash : e.timestamp};
        // An empty last field keeps event rows as wide as the header and the note rows.
        if (withNotes)
            fields << QString();
        row(fields);
    }
    // Writes the notes taken after the last event, or all of them when there are no events.
    notesBefore(std::nullopt);
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace fennick::results
