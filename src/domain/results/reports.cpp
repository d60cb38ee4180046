/*
 * Builds the text report of an observation and wraps such a text as RTF. buildFullTxt writes line
 * by line: the session's settings, a section for each block that has rows, the narrative, then the
 * observer's notes and the teacher's view when there are any. buildRtf takes that finished text
 * rather than the results, so both formats carry the same content and only the escaping differs.
 * Neither changes the results it is given.
 */
#include "reports.h"

#include "domain/models/behavior_catalogue.h"
#include "domain/record/record_keys.h"
#include "domain/record/session_record.h"

#include <QCoreApplication>
#include <QLocale>

namespace fennick::results {

QString recoveryNotice(const ResultsInput &in, const language::Texts &lang)
{
    const QVariant v = in.args.value(key::Recovery);
    // A missing entry is an invalid QVariant, not a map, so a session without a recovery note ends
    // here with an empty notice.
    if (v.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap note = v.toMap();
    // The elapsed time is required, as both sentences quote it. The clock time is optional: if it
    // is not a string or does not parse, the shorter sentence is used.
    const std::optional<int> elapsed = fieldWholeNumber(note.value(key::ElapsedSeconds));
    if (!elapsed)
        return {};
    const QVariant at = note.value(QStringLiteral("stoppedAt"));
    const std::optional<Micros> stopped =
        at.typeId() == QMetaType::QString ? parseTimestamp(at.toString()) : std::nullopt;
    if (!stopped)
        return lang.translate("Report", "Recovered after an interruption: recording stopped, %1 into the session.")
            .arg(fmtMinSec(*elapsed));
    return lang.translate("Report", "Recovered after an interruption: recording stopped at %1, %2 into the session.")
        .arg(fmtClockTime(toLocalDateTime(*stopped), lang, true), fmtMinSec(*elapsed));
}

QString buildFullTxt(const Results &r, const language::Texts &lang)
{
    const ResultsInput &in = r.input;
    QString t;
    auto line = [&t](const QString &s) {
        t += s;
        t += u'\n';
    };
    line(lang.translate("Report", "Corvanta — Results"));
    line(QString(32, u'-'));
    if (const QString notice = recoveryNotice(in, lang); !notice.isEmpty())
        line(notice);
    if (in.startTime)
        line(lang.translate("Report", "Session start: %1").arg(fmtDateTime(*in.startTime, lang)));
    line(lang.translate("Report", "Session time: %1").arg(fmtMinSec(in.sessionSeconds)));
    line(lang.translate("Report", "Interval length: %1s").arg(in.intervalSeconds));
    line(lang.translate("Report", "Target intervals: %1").arg(in.numIntervals));
    line(in.useComposite ? lang.translate("Report", "Composite peer: Included")
                         : lang.translate("Report", "Composite peer: Not included"));
    if (!in.setting.isEmpty())
        line(lang.translate("Report", "Setting: %1").arg(in.setting));
    if (!in.observer.isEmpty())
        line(lang.translate("Report", "Observer: %1").arg(in.observer));
    if (!in.reason.isEmpty())
        line(lang.translate("Report", "Reason: %1").arg(in.reason));
    // This blank line closes the settings. Each section below ends with its own, so a section that
    // is skipped leaves no double gap.
    line({});
    if (!r.intervals.rows.isEmpty()) {
        line(lang.translate("Report", "Interval Behaviors"));
        for (const IntervalRow &row : r.intervals.rows) {
            // Here the dash depends on the number of intervals in the whole block, not on the
            // row's own text as in the narrative.
            const QString target =
                r.intervals.targetIntervalCount < 1
                    ? kDash
                    : row.targetText + QStringLiteral(" (") + pctText(row.targetPct, lang) + QStringLiteral("%)");
            // With no composite intervals the string stays empty, which selects the line without a
            // composite part.
            const QString composite =
                r.intervals.compositeIntervalCount < 1
                    ? QString()
                    : row.compositeText + QStringLiteral(" (") + pctText(row.compositePct, lang) + QStringLiteral("%)");
            line(composite.isEmpty()
                     ? lang.translate("Report", "- %1: Target %2").arg(catalogue::shown(row.name, lang), target)
                     : lang.translate("Report", "- %1: Target %2, Composite %3")
                           .arg(catalogue::shown(row.name, lang), target, composite));
        }
        line({});
    }
    if (!r.freq.rows.isEmpty()) {
        line(lang.translate("Report", "Frequency"));
        for (const FreqRow &row : r.freq.rows)
            line(lang.translate("Report", "- %1: %2 (%3/min)")
                     .arg(catalogue::shown(row.name, lang), QString::number(row.count), rateText(row.perMinute, lang)));
        line({});
    }
    if (!r.dur.rows.isEmpty()) {
        line(lang.translate("Report", "Duration"));
        for (const DurRow &row : r.dur.rows)
            line(lang.translate("Report", "- %1: %2 total")
                     .arg(catalogue::shown(row.name, lang), fmtMinSec(row.totalSeconds)));
        line({});
    }
    line(lang.translate("Report", "Narrative"));
    // The stored narrative is used when it is already in the requested language. Otherwise it is
    // written again from the same blocks for this report only, and `r` keeps its own.
    line(lang.code() == r.language ? r.narrative : buildNarrative(in, r.freq, r.dur, r.intervals, lang));
    if (!in.notes.isEmpty()) {
        line({});
        line(lang.translate("Report", "Observer notes"));
        for (const notes::Note &n : in.notes)
            line(n.reportLine(lang));
    }
    if (const QString view = notes::teacherViewSentence(in.teacherView, lang); !view.isEmpty()) {
        line({});
        line(view);
    }
    return t;
}

namespace {
// Backslash and braces are RTF syntax and need a backslash before them; a newline becomes a
// paragraph mark, whose trailing space ends the control word and is not shown.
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

QString buildRtf(const QString &fullTxt, const language::Texts &lang)
{
    // The outer brace opened here is closed after the text; the inner group keeps the bold to the
    // title.
    QString out = QStringLiteral("{\\rtf1\\ansi {\\b ");
    appendRtfEscaped(out, lang.translate("Report", "Corvanta — Results"));
    out += QStringLiteral("}\\par ");
    appendRtfEscaped(out, fullTxt);
    out += u'}';
    return out;
}

} // namespace fennick::results
