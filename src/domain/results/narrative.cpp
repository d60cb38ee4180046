#include "narrative.h"

#include "domain/models/behavior.h"
#include "domain/record/record_keys.h"
#include "domain/results/text_format.h"

#include <QSet>
#include <algorithm>

namespace fennick::results {

QString studentShort(const ResultsInput &in)
{
    auto present = [&](const QString &key) {
        const QVariant v = in.args.value(key);
        return v.isValid() && !v.isNull() && isTextLike(v);
    };
    QString s;
    if (present(key::StudentInitials))
        s = in.args.value(key::StudentInitials).toString();
    else if (present(key::StudentName))
        s = in.args.value(key::StudentName).toString();
    return s.isEmpty() ? QStringLiteral("the student") : s;
}

QString prettyMethodShort(Method method)
{
    switch (method) {
    case Method::Momentary:
        return QStringLiteral("Momentary time sampling");
    case Method::Whole:
        return QStringLiteral("Whole interval");
    case Method::Partial:
        return QStringLiteral("Partial interval");
    case Method::Duration:
        return QStringLiteral("Duration recording");
    case Method::Frequency:
        return QStringLiteral("Frequency counting");
    case Method::Unknown:
        break;
    }
    return QStringLiteral("Observation method");
}

QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals)
{
    const QString date = in.startTime ? fmtDateTime(*in.startTime) : kDash;
    const QString time = fmtMinSec(in.sessionSeconds);
    const QString student = studentShort(in);
    auto methodFor = [&](const QString &id) { return prettyMethodShort(in.methodOf(id)); };
    auto definitionOf = [&](const QString &id) { return in.definitions.value(id).trimmed(); };

    auto sortedIds = [&](const QString &actor) {
        QList<QPair<QString, QString>> keyed; // lower-cased name, id
        for (auto it = in.names.cbegin(); it != in.names.cend(); ++it)
            if (in.actorOf(it.key()) == actor)
                keyed.append({in.displayName(it.key()).toLower(), it.key()});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList ids;
        for (const auto &k : keyed)
            ids << k.second;
        return ids;
    };
    const QStringList studentIds = sortedIds(textOf(ActorKind::Student));
    const QStringList tpIds = sortedIds(textOf(ActorKind::TeacherPeer));

    QString studentBehaviorsBlock;
    if (studentIds.isEmpty()) {
        studentBehaviorsBlock = QStringLiteral("No student behaviors were selected.");
    } else {
        QStringList lines;
        for (const QString &id : studentIds) {
            const QString def = definitionOf(id);
            lines << (QStringLiteral("- ") + in.displayName(id) + QStringLiteral(" [") + methodFor(id) +
                      QStringLiteral("]:") + (def.isEmpty() ? QString() : u' ' + def))
                         .trimmed();
        }
        studentBehaviorsBlock = lines.join(u'\n');
    }

    QString tpBehaviorsBlock;
    if (tpIds.isEmpty()) {
        tpBehaviorsBlock = QStringLiteral("No teacher/peer behaviors were selected.");
    } else {
        QStringList lines;
        for (const QString &id : tpIds) {
            const QString def = definitionOf(id);
            lines << (QStringLiteral("- ") + in.displayName(id) + u':' + (def.isEmpty() ? QString() : u' ' + def))
                         .trimmed();
        }
        tpBehaviorsBlock = lines.join(u'\n');
    }

    QString intervalResultsBlock;
    if (intervals.rows.isEmpty()) {
        intervalResultsBlock = QStringLiteral("No interval behaviors were recorded.");
    } else {
        QStringList lines;
        for (const IntervalRow &r : intervals.rows) {
            const QString targetPart = r.targetText == kDash ? kDash
                                                             : r.targetText + QStringLiteral(" (") +
                                                                   pctText(r.targetPct) + QStringLiteral("%)");
            const QString compositePart = r.compositeText == kDash ? QString()
                                                                   : r.compositeText + QStringLiteral(" (") +
                                                                         pctText(r.compositePct) + QStringLiteral("%)");
            QString line = QStringLiteral("During the observation ") + r.name + QStringLiteral(" [") + methodFor(r.id) +
                           QStringLiteral("] occurred ") + targetPart + QStringLiteral(" of observed intervals for ") +
                           student;
            line += compositePart.isEmpty()
                        ? QStringLiteral(".")
                        : QStringLiteral(" and ") + compositePart + QStringLiteral(" for the Composite Peer.");
            lines << line;
        }
        intervalResultsBlock = lines.join(u'\n');
    }

    QStringList freqLines;
    QStringList tpItems;
    for (const FreqRow &r : freq.rows) {
        const QString actor = in.actorOf(r.id);
        if (actor == textOf(ActorKind::Student)) {
            freqLines << QStringLiteral("For ") + student + QStringLiteral(" only frequency data were recorded for ") +
                             r.name + QStringLiteral(". Results indicated that the behavior occurred ") +
                             QString::number(r.count) + QStringLiteral(" times during the (") + time +
                             QStringLiteral(") for a rate of ") + rateText(r.perMinute) + QStringLiteral("/minute.");
        } else if (actor == textOf(ActorKind::TeacherPeer)) {
            tpItems << r.name + QStringLiteral(" occurred ") + QString::number(r.count) + QStringLiteral(" times (") +
                           rateText(r.perMinute) + QStringLiteral("/minute)");
        }
    }
    const QString studentFrequencyLines =
        freqLines.isEmpty() ? QStringLiteral("No student frequency behaviors were recorded.") : freqLines.join(u'\n');

    QStringList durLines;
    for (const DurRow &r : dur.rows)
        durLines << QStringLiteral("For ") + student + QStringLiteral(", duration was recorded for ") + r.name +
                        QStringLiteral(". Total duration was ") + fmtMinSec(r.totalSeconds) +
                        QStringLiteral(" over the session.");
    const QString studentDurationLines = durLines.join(u'\n');

    QString tpFrequencyLine;
    if (tpItems.size() == 1)
        tpFrequencyLine = tpItems.first() + u'.';
    else if (tpItems.size() > 1)
        tpFrequencyLine = tpItems.mid(0, tpItems.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", and ") +
                          tpItems.last() + u'.';

    QStringList paragraphs;
    paragraphs << QStringLiteral(
                      "Behavior Observation Narrative\nA structured behavioral observation was conducted on (") +
                      date + QStringLiteral(") for (") + student + QStringLiteral(") for a total duration of ") + time +
                      QStringLiteral(". ") +
                      (in.useComposite ? QStringLiteral("All Interval observations alternated between (") + student +
                                             QStringLiteral(") and a composite peer to provide comparative context.")
                                       : QStringLiteral("No composite peer comparison was included."));
    paragraphs << QStringLiteral("Data were collected for the following behaviors:\n") + studentBehaviorsBlock;
    paragraphs << QStringLiteral("Teacher/Peer Behavior\nDuring the observation additional frequency data were "
                                 "collected on Teacher/Peer behavior. These behaviors included:\n") +
                      tpBehaviorsBlock;
    QStringList results;
    for (const QString &part : {QStringLiteral("Observation Results:"), intervalResultsBlock, studentFrequencyLines,
                                dur.rows.isEmpty() ? QString() : studentDurationLines})
        if (!part.trimmed().isEmpty())
            results << part;
    paragraphs << results.join(u'\n');
    if (!tpFrequencyLine.isEmpty())
        paragraphs << QStringLiteral("_Teacher/Peer Data_\n") + tpFrequencyLine;
    paragraphs << QStringLiteral(
        "Overall Interpretation\nThese findings indicate the student\u2019s behavioral patterns within the observed "
        "context. These data can be used to inform hypothesis development for a Functional Behavioral Assessment "
        "(FBA), intervention planning, and monitoring of progress over time.");
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace fennick::results
