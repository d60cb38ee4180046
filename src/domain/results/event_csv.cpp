#include "event_csv.h"
#include "domain/models/behavior.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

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
    return actor == Actor::TeacherPeer ? QStringLiteral("Teacher/Peer") : QStringLiteral("Student");
}

QString subjectText(const EventFields &e)
{
    switch (e.subject) {
    case Subject::Composite:
        return QStringLiteral("Composite peer");
    case Subject::Target:
        return QStringLiteral("Target");
    case Subject::Unknown:
        break;
    }
    return e.subjectText.isEmpty() ? kDash : e.subjectText;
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
             prettyMethodShort(e.namedMethod.value_or(Method::Unknown)), e.actionText.isEmpty() ? kDash : e.actionText,
             subjectText(e), e.intervalIndex >= 0 ? QString::number(e.intervalIndex + 1) : kDash, sessionTime,
             e.timestamp.isEmpty() ? kDash : e.timestamp});
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace fennick::results
