/*
 * Puts the figures of an Overview into words: table cells, chart values, notes, the message about
 * students, and the CSV export. Each value has two forms, one for the page with units and a dash
 * for a missing value, and one for the CSV with bare numbers and an empty cell. Levels, slopes and
 * goals share a third path, valueText and slopeText, whose format comes from chartFormat so that
 * they match what the chart draws. csv expects an Overview as build leaves it, with values and
 * phase figures in step with the observations, measures and series.
 */
#include "trends_text.h"

#include "domain/record/record_keys.h"
#include "domain/results/event_csv.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace fennick::trends {

using record::ObservationRecord;
using Format = Measure::Format;

QString dateText(const ObservationRecord &in)
{
    return in.startTime ? results::fmtDateTime(*in.startTime) : results::kDash;
}

// The C locale keeps month names and AM/PM in English whatever the system's language. The line
// break puts the time under the date on the axis; chartOf removes it for the spoken description.
QString shortDate(const ObservationRecord &in)
{
    if (!in.startTime)
        return results::kDash;
    return QLocale::c().toString(toLocalDateTime(*in.startTime), QStringLiteral("MMM d\nh:mm AP"));
}

// The format of what a card's chart shows.
Format chartFormat(Method method) { return method == Method::Frequency ? Format::Rate : Format::Percent; }

namespace {
QString numberText(Format format, double v)
{
    return format == Format::Rate ? results::rateText(v) : results::formatFixed(v, 1);
}
QString unitText(Format format)
{
    return format == Format::Rate ? QCoreApplication::translate("OverTime", " per min") : QStringLiteral(" %");
}
} // namespace

// A level or goal with its unit: "42.0 %", "1.25 per min".
QString valueText(Format format, double v) { return numberText(format, v) + unitText(format); }

// A slope with its sign: "+4.2 % per observation"; one that rounds to nothing is "+0.0".
QString slopeText(Format format, double v)
{
    // The sign is chosen after rounding: -4.2 gives "-4.2 %", but -0.04 has the magnitude "0.0",
    // which reads back as zero and so gets a plus.
    const QString magnitude = numberText(format, std::abs(v));
    const bool negative = v < 0 && magnitude.toDouble() != 0;
    return (negative ? u'-' : u'+') + magnitude + unitText(format) +
           QCoreApplication::translate("OverTime", " per observation");
}

// Names the unit of the measure on the chart, so a Frequency goal is a rate even though the card
// also has a count.
QString goalUnit(const Card &card)
{
    if (card.method == Method::Frequency)
        return QCoreApplication::translate("OverTime", "per minute");
    return isIntervalMethod(card.method) ? QCoreApplication::translate("OverTime", "% of intervals")
                                         : QCoreApplication::translate("OverTime", "% of session");
}

QString chartValueText(const Card &card, double value) { return valueText(chartFormat(card.method), value); }

QString pageText(Format format, const std::optional<double> &value)
{
    // The dash keeps "no value" apart from a measured zero, which is written as a number.
    if (!value)
        return results::kDash;
    switch (format) {
    case Format::Percent:
        return results::formatFixed(*value, 1) + QStringLiteral(" %");
    case Format::Ratio:
        return results::formatFixed(*value, 1) + QStringLiteral("×");
    // All measures are stored as doubles so that they fit one list; counts and seconds are turned
    // back into whole numbers here.
    case Format::Count:
        return QString::number(qint64(*value));
    case Format::Rate:
        return results::rateText(*value);
    case Format::Seconds:
        return results::fmtMinSec(qint64(*value));
    }
    // The switch has no default, which lets the compiler warn when a new format is not handled;
    // this return only covers a value outside the enumeration.
    return {};
}

QString csvText(Format format, const std::optional<double> &value)
{
    if (!value)
        return {};
    // Seconds stay a plain number so that they can be calculated with: 150 is written as 150,
    // where the page shows 02:30. Ratios lose their × for the same reason.
    switch (format) {
    case Format::Percent:
    case Format::Ratio:
        return results::formatFixed(*value, 1);
    case Format::Count:
    case Format::Seconds:
        return QString::number(qint64(*value));
    case Format::Rate:
        return results::rateText(*value);
    }
    return {};
}

QStringList Overview::notes() const
{
    QStringList out;
    // One line per file, but a single line for all the behaviours without a method. Passing both
    // texts to one arg call means a "%1" inside a file name is not replaced in turn.
    for (const NotOpened &n : notOpened)
        out << QCoreApplication::translate("OverTime", "Not opened: %1: %2").arg(n.fileName, n.reason);
    if (!noMethod.isEmpty())
        out << QCoreApplication::translate("OverTime", "Not shown (no method): %1")
                   .arg(noMethod.join(QStringLiteral(", ")));
    return out;
}

QString Overview::studentsMessage() const
{
    // build fills the list only when names or initials differ; with fewer than two labels there is
    // nothing to tell apart, and an empty text means no message.
    if (students.size() < 2)
        return {};
    QString text = QCoreApplication::translate("OverTime", "These observations are of more than one student: %1")
                       .arg(students.join(QStringLiteral(", ")));
    if (!text.endsWith(u'.')) // initials often end in one already
        text += u'.';
    return text;
}

QByteArray csv(const Overview &overview)
{
    // Decides which values bypass csvField: "30.0" and "-4.2" match, while an empty value or one
    // with an exponent does not. It is static so the pattern is compiled once.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const bool withSetting = anySetting(overview);
    const bool withPhase = anyPhase(overview);
    // The optional headings must stand in the same order as the fields added to leadFields below
    // and to the summary rows at the end.
    QString out = QStringLiteral("Date,Session start,File,") + (withSetting ? QStringLiteral("Setting,") : QString()) +
                  (withPhase ? QStringLiteral("Phase,") : QString()) +
                  QStringLiteral("Behavior,Method,Subject,Measure,Value\r\n");
    for (qsizetype i = 0; i < overview.observations.size(); ++i) {
        const ObservationRecord &in = overview.observations[i].input;
        // Without a start time both date fields are left empty, not filled with the dash used on
        // the page.
        const QString date = in.startTime ? results::fmtDateTime(*in.startTime) : QString();
        const QString started = in.startTime ? results::fieldText(in.args.value(key::StartedAt)) : QString();
        QStringList leadFields{results::csvField(date), results::csvField(started),
                               results::csvField(overview.observations[i].fileName)};
        if (withSetting)
            leadFields << results::csvField(in.setting);
        if (withPhase)
            leadFields << results::csvField(in.phase);
        // Built once per observation and repeated on each of its lines, so every row can be
        // filtered or sorted on its own. Two observations with one interval card of three measures
        // give six rows.
        const QString lead = leadFields.join(u',');
        for (const Card &card : overview.cards) {
            for (qsizetype m = 0; m < card.measures.size(); ++m) {
                const Measure &measure = card.measures[m];
                const QString value = csvText(measure.format, card.values[i][m]);
                // A plain number (a negative one too) is written as it is.
                out += lead + u',' +
                       QStringList{results::csvField(card.name), results::prettyMethodShort(card.method),
                                   measure.subject, results::csvField(measure.name),
                                   number.match(value).hasMatch() ? value : results::csvField(value)}
                           .join(u',') +
                       QStringLiteral("\r\n");
            }
        }
    }
    // Each card's level and trend per phase, after the observations' rows.
    for (const Card &card : overview.cards) {
        const Format format = chartFormat(card.method);
        for (const PhaseFigure &f : card.chart.phaseFigures) {
            // These rows belong to a phase and not to one observation, so Date, Session start and
            // File are blank, as is Setting when present. Phase needs no check of its own: phase
            // figures exist only when some observation names a phase, and then the column is
            // there.
            QStringList lead{QString(), QString(), QString()};
            if (withSetting)
                lead << QString();
            lead << results::csvField(f.phase) << results::csvField(card.name)
                 << results::prettyMethodShort(card.method) << card.chart.series[f.series].name;
            out += (lead + QStringList{QStringLiteral("Level"), csvText(format, f.fit.level)}).join(u',') +
                   QStringLiteral("\r\n");
            // A phase with fewer than three points has a level but no slope, and so gets one row
            // instead of two. A rising trend carries no plus sign here, unlike on the page.
            if (f.fit.slope)
                out += (lead + QStringList{QStringLiteral("Trend per observation"), csvText(format, f.fit.slope)})
                           .join(u',') +
                       QStringLiteral("\r\n");
        }
    }
    // The mark at the start lets spreadsheet programs recognise the text as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace fennick::trends
