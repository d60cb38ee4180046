#include "event_csv.h"
#include "domain/session/method_keys.h"

namespace fennick::results {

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

namespace {

QString actorText(const QString &actor)
{
    return actor == QLatin1String("teacher_peer") ? QStringLiteral("Teacher/Peer") : QStringLiteral("Student");
}

QString subjectText(const QString &subject)
{
    if (subject == subject::Composite)
        return QStringLiteral("Composite peer");
    if (subject == subject::Target)
        return QStringLiteral("Target");
    return subject.isEmpty() ? kDash : subject;
}
} // namespace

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
    row({QStringLiteral("Behavior"), QStringLiteral("Actor"), QStringLiteral("Method"), QStringLiteral("Action"),
         QStringLiteral("Subject"), QStringLiteral("Interval"), QStringLiteral("Session time"),
         QStringLiteral("Timestamp")});
    TimestampParser parser;
    for (const EventFields &e : in.events) {
        QString sessionTime = kDash;
        if (in.startTime) {
            if (const auto t = parser.parse(e.timestamp); t && *t >= *in.startTime)
                sessionTime = fmtMinSec((*t - *in.startTime) / 1000000);
        }
        row({in.displayName(e.behaviorId), actorText(in.actorOf(e.behaviorId)),
             prettyMethodShort(e.mode.trimmed().toLower()), e.action.isEmpty() ? kDash : e.action,
             subjectText(e.subject), e.intervalIndex >= 0 ? QString::number(e.intervalIndex + 1) : kDash, sessionTime,
             e.timestamp.isEmpty() ? kDash : e.timestamp});
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace fennick::results
