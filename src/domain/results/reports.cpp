#include "reports.h"

#include "domain/record/record_keys.h"
#include "domain/record/session_record.h"

#include <QCoreApplication>
#include <QLocale>

namespace fennick::results {

QString recoveryNotice(const ResultsInput &in)
{
    const QVariant v = in.args.value(key::Recovery);
    if (v.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap note = v.toMap();
    const std::optional<int> elapsed = fieldWholeNumber(note.value(key::ElapsedSeconds));
    if (!elapsed)
        return {};
    const QVariant at = note.value(QStringLiteral("stoppedAt"));
    const std::optional<Micros> stopped =
        at.typeId() == QMetaType::QString ? parseTimestamp(at.toString()) : std::nullopt;
    const QString when = stopped ? QStringLiteral(" at ") +
                                       QLocale::c().toString(toLocalDateTime(*stopped), QStringLiteral("h:mm:ss AP"))
                                 : QString();
    return QStringLiteral("Recovered after an interruption: recording stopped%1, %2 into the session.")
        .arg(when, fmtMinSec(*elapsed));
}

QString buildFullTxt(const Results &r)
{
    const ResultsInput &in = r.input;
    QString t;
    auto line = [&t](const QString &s) {
        t += s;
        t += u'\n';
    };
    line(QStringLiteral("Corvanta — Results"));
    line(QString(32, u'-'));
    if (const QString notice = recoveryNotice(in); !notice.isEmpty())
        line(notice);
    if (in.startTime)
        line(QStringLiteral("Session start: ") + fmtDateTime(*in.startTime));
    line(QStringLiteral("Session time: ") + fmtMinSec(in.sessionSeconds));
    line(QStringLiteral("Interval length: %1s").arg(in.intervalSeconds));
    line(QStringLiteral("Target intervals: %1").arg(in.numIntervals));
    line(QStringLiteral("Composite peer: ") +
         (in.useComposite ? QStringLiteral("Included") : QStringLiteral("Not included")));
    if (!in.setting.isEmpty())
        line(QStringLiteral("Setting: ") + in.setting);
    if (!in.observer.isEmpty())
        line(QStringLiteral("Observer: ") + in.observer);
    if (!in.reason.isEmpty())
        line(QCoreApplication::translate("Report", "Reason: %1").arg(in.reason));
    line({});
    if (!r.intervals.rows.isEmpty()) {
        line(QStringLiteral("Interval Behaviors"));
        for (const IntervalRow &row : r.intervals.rows) {
            const QString target =
                r.intervals.targetIntervalCount < 1
                    ? kDash
                    : row.targetText + QStringLiteral(" (") + pctText(row.targetPct) + QStringLiteral("%)");
            const QString composite = r.intervals.compositeIntervalCount < 1
                                          ? QString()
                                          : QStringLiteral(", Composite ") + row.compositeText + QStringLiteral(" (") +
                                                pctText(row.compositePct) + QStringLiteral("%)");
            line(QStringLiteral("- ") + row.name + QStringLiteral(": Target ") + target + composite);
        }
        line({});
    }
    if (!r.freq.rows.isEmpty()) {
        line(QStringLiteral("Frequency"));
        for (const FreqRow &row : r.freq.rows)
            line(QStringLiteral("- ") + row.name + QStringLiteral(": ") + QString::number(row.count) +
                 QStringLiteral(" (") + rateText(row.perMinute) + QStringLiteral("/min)"));
        line({});
    }
    if (!r.dur.rows.isEmpty()) {
        line(QStringLiteral("Duration"));
        for (const DurRow &row : r.dur.rows)
            line(QStringLiteral("- ") + row.name + QStringLiteral(": ") + fmtMinSec(row.totalSeconds) +
                 QStringLiteral(" total"));
        line({});
    }
    line(QStringLiteral("Narrative"));
    line(r.narrative);
    if (!in.notes.isEmpty()) {
        line({});
        line(QStringLiteral("Observer notes"));
        for (const notes::Note &n : in.notes)
            line(n.reportLine());
    }
    if (const QString view = notes::teacherViewSentence(in.teacherView); !view.isEmpty()) {
        line({});
        line(view);
    }
    return t;
}

namespace {
void appendRtfEscaped(QString &out, const QString &text)
{
    out.reserve(out.size() + text.size() + text.size() / 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'{':
            out += QLatin1String("\\{");
            break;
        case u'}':
            out += QLatin1String("\\}");
            break;
        case u'\n':
            out += QLatin1String("\\par ");
            break;
        default:
            if (u > 127) {
                out += QLatin1String("\\u");
                out += QString::number(static_cast<qint16>(u));
                out += u'?';
            } else {
                out += c;
            }
        }
    }
}
} // namespace

QString buildRtf(const QString &fullTxt)
{
    QString out = QStringLiteral("{\\rtf1\\ansi {\\b Corvanta \\u8212? Results}\\par ");
    appendRtfEscaped(out, fullTxt);
    out += u'}';
    return out;
}

} // namespace fennick::results
