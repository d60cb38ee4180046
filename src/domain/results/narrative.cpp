/*
 * Writes one observation as prose, from the parsed input and the three blocks computed from it.
 * buildNarrative first makes each piece as a string of its own (the two behaviour lists, then the
 * interval, frequency and duration sentences) and only then joins them into paragraphs in a fixed
 * order. The figures are taken from the blocks' rows as they stand, while definitions, methods and
 * actors are looked up in the input by behaviour id. studentShort and prettyMethodShort supply the
 * wording used inside those sentences. A piece with nothing to tell either becomes a fixed
 * sentence or is left out.
 */
#include "narrative.h"

#include "domain/models/behavior.h"
#include "domain/models/behavior_catalogue.h"
#include "domain/record/record_keys.h"
#include "domain/results/text_format.h"

#include <QSet>
#include <algorithm>

namespace fennick::results {

QString studentShort(const ResultsInput &in, const language::Texts &lang)
{
    // A key that is missing from the map gives an invalid QVariant, so it fails here and the next
    // choice is tried.
    auto present = [&](const QString &key) {
        const QVariant v = in.args.value(key);
        return v.isValid() && !v.isNull() && isTextLike(v);
    };
    QString s;
    if (present(key::StudentInitials))
        s = in.args.value(key::StudentInitials).toString();
    else if (present(key::StudentName))
        s = in.args.value(key::StudentName).toString();
    // The sentences name the student in the middle of a phrase, so an empty name would leave a gap
    // there.
    return s.isEmpty() ? lang.translate("Narrative", "the student") : s;
}

QString prettyMethodShort(Method method, const language::Texts &lang)
{
    // There is no default label, so a compiler that checks enum switches can point out a method
    // added later. Unknown leaves the switch for the general wording below.
    switch (method) {
    case Method::Momentary:
        return lang.translate("Methods", "Momentary time sampling");
    case Method::Whole:
        return lang.translate("Methods", "Whole interval");
    case Method::Partial:
        return lang.translate("Methods", "Partial interval");
    case Method::Duration:
        return lang.translate("Methods", "Duration recording");
    case Method::Frequency:
        return lang.translate("Methods", "Frequency counting");
    case Method::Unknown:
        break;
    }
    return lang.translate("Methods", "Observation method");
}

// Each sentence is one translatable whole; what is typed goes in through a single
// arg() call, so that a "%1" in a behaviour's name stays as typed.
QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals, const language::Texts &lang)
{
    // The start time is optional; without one the opening sentence shows the dash in place of a
    // date.
    const QString date = in.startTime ? fmtDateTime(*in.startTime, lang) : kDash;
    const QString time = fmtMinSec(in.sessionSeconds);
    const QString student = studentShort(in, lang);
    auto methodFor = [&](const QString &id) { return prettyMethodShort(in.methodOf(id), lang); };
    // Spaces around a typed definition are removed before the lookup, so they do not reach the
    // lists below.
    auto definitionOf = [&](const QString &id) { return catalogue::shown(in.definitions.value(id).trimmed(), lang); };
    auto nameOf = [&](const QString &id) { return catalogue::shown(in.displayName(id), lang); };
    auto shown = [&](const QString &name) { return catalogue::shown(name, lang); };

    // Lists the ids of one actor kind in order of name. The sort uses the stored name in lower
    // case, not the wording shown in `lang`, so the order is the same in each language. Names that
    // differ only in case keep the order of in.names, because the sort is stable. Only behaviours
    // with an entry in in.names can appear.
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
        studentBehaviorsBlock = lang.translate("Narrative", "No student behaviors were selected.");
    } else {
        QStringList lines;
        for (const QString &id : studentIds) {
            const QString def = definitionOf(id);
            // With a definition the line reads "- Name [Method]: definition"; without one it ends
            // at the colon.
            lines << (QStringLiteral("- ") + nameOf(id) + QStringLiteral(" [") + methodFor(id) + QStringLiteral("]:") +
                      (def.isEmpty() ? QString() : u' ' + def))
                         .trimmed();
        }
        studentBehaviorsBlock = lines.join(u'\n');
    }

    QString tpBehaviorsBlock;
    if (tpIds.isEmpty()) {
        tpBehaviorsBlock = lang.translate("Narrative", "No teacher/peer behaviors were selected.");
    } else {
        QStringList lines;
        for (const QString &id : tpIds) {
            const QString def = definitionOf(id);
            // Teacher/peer lines leave out the method, since the paragraph that holds them already
            // says the data are frequency counts.
            lines << (QStringLiteral("- ") + nameOf(id) + u':' + (def.isEmpty() ? QString() : u' ' + def)).trimmed();
        }
        tpBehaviorsBlock = lines.join(u'\n');
    }

    QString intervalResultsBlock;
    if (intervals.rows.isEmpty()) {
        intervalResultsBlock = lang.translate("Narrative", "No interval behaviors were recorded.");
    } else {
        QStringList lines;
        for (const IntervalRow &r : intervals.rows) {
            // The dash marks a missing value, so it stands alone with no percentage after it.
            const QString targetPart = r.targetText == kDash ? kDash
                                                             : r.targetText + QStringLiteral(" (") +
                                                                   pctText(r.targetPct, lang) + QStringLiteral("%)");
            // An empty string here means no composite figure for this row, and it selects the
            // sentence without the peer clause below. The choice is made row by row, so both forms
            // can occur in one report.
            const QString compositePart =
                r.compositeText == kDash
                    ? QString()
                    : r.compositeText + QStringLiteral(" (") + pctText(r.compositePct, lang) + QStringLiteral("%)");
            lines << (compositePart.isEmpty()
                          ? lang.translate("Narrative",
                                           "During the observation %1 [%2] occurred %3 of observed intervals for %4.")
                                .arg(shown(r.name), methodFor(r.id), targetPart, student)
                          : lang.translate(
                                    "Narrative",
                                    "During the observation %1 [%2] occurred %3 of observed intervals for %4 and %5 "
                                    "for the Composite Peer.")
                                .arg(shown(r.name), methodFor(r.id), targetPart, student, compositePart));
        }
        intervalResultsBlock = lines.join(u'\n');
    }

    QStringList freqLines;
    QStringList tpItems;
    for (const FreqRow &r : freq.rows) {
        const QString actor = in.actorOf(r.id);
        // The plural form takes an int while the row's count is 64 bits wide, so the count is held
        // between 0 and INT_MAX: 3,000,000,000 would read as 2,147,483,647. The rate comes from
        // the row and is not touched by this.
        const int count = int(qBound(qint64(0), r.count, qint64(INT_MAX)));
        // The actor decides where a row goes: a student's behaviour gets a full sentence in the
        // results, a teacher's or peer's a short phrase for the closing list. A row with another
        // actor text adds nothing.
        if (actor == textOf(ActorKind::Student)) {
            freqLines << lang.translate(
                                 "Narrative",
                                 "For %1 only frequency data were recorded for %2. Results indicated that the behavior "
                                 "occurred %n times during the (%3) for a rate of %4/minute.",
                                 nullptr, count)
                             .arg(student, shown(r.name), time, rateText(r.perMinute, lang));
        } else if (actor == textOf(ActorKind::TeacherPeer)) {
            tpItems << lang.translate("Narrative", "%1 occurred %n times (%2/minute)", nullptr, count)
                           .arg(shown(r.name), rateText(r.perMinute, lang));
        }
    }
    const QString studentFrequencyLines =
        freqLines.isEmpty() ? lang.translate("Narrative", "No student frequency behaviors were recorded.")
                            : freqLines.join(u'\n');

    // Unlike the frequency lines, these have no sentence for the empty case; the string stays
    // empty and is dropped when the results are joined.
    QStringList durLines;
    for (const DurRow &r : dur.rows)
        durLines << lang.translate("Narrative",
                                   "For %1, duration was recorded for %2. Total duration was %3 over the session.")
                        .arg(student, shown(r.name), fmtMinSec(r.totalSeconds));
    const QString studentDurationLines = durLines.join(u'\n');

    // One item simply gets a full stop. With three, A, B and C, the first two are joined to "A, B"
    // and the template gives "A, B, and C."; two give "A, and B." With no items the line stays
    // empty and its paragraph is left out.
    QString tpFrequencyLine;
    if (tpItems.size() == 1)
        tpFrequencyLine = tpItems.first() + u'.';
    else if (tpItems.size() > 1)
        tpFrequencyLine = lang.translate("Narrative", "%1, and %2.")
                              .arg(tpItems.mid(0, tpItems.size() - 1).join(QStringLiteral(", ")), tpItems.last());

    QStringList paragraphs;
    // The sentence about the composite peer is filled in first and enters the outer text as %4.
    // All four values go in through one call, so a percent sign in the student's name is not taken
    // for a placeholder.
    paragraphs << lang.translate(
                          "Narrative",
                          "Behavior Observation Narrative\nA structured behavioral observation was conducted on (%1) "
                          "for (%2) for a total duration of %3. %4")
                      .arg(date, student, time,
                           in.useComposite
                               ? lang.translate("Narrative", "All Interval observations alternated between (%1) and a "
                                                             "composite peer to provide comparative context.")
                                     .arg(student)
                               : lang.translate("Narrative", "No composite peer comparison was included."));
    paragraphs << lang.translate("Narrative", "Data were collected for the following behaviors:\n%1")
                      .arg(studentBehaviorsBlock);
    paragraphs << lang.translate(
                          "Narrative",
                          "Teacher/Peer Behavior\nDuring the observation additional frequency data were collected on "
                          "Teacher/Peer behavior. These behaviors included:\n%1")
                      .arg(tpBehaviorsBlock);
    // These parts are joined by single newlines to form one paragraph under the heading. Blank
    // parts are skipped, because each would otherwise leave an empty line in the middle of the
    // results.
    QStringList results;
    for (const QString &part : {lang.translate("Narrative", "Observation Results:"), intervalResultsBlock,
                                studentFrequencyLines, dur.rows.isEmpty() ? QString() : studentDurationLines})
        if (!part.trimmed().isEmpty())
            results << part;
    paragraphs << results.join(u'\n');
    if (!tpFrequencyLine.isEmpty())
        paragraphs << lang.translate("Narrative", "_Teacher/Peer Data_\n%1").arg(tpFrequencyLine);
    paragraphs << lang.translate(
        "Narrative", "Overall Interpretation\nThese findings indicate the student’s behavioral patterns "
                     "within the observed context. These data can be used to inform hypothesis development for "
                     "a Functional Behavioral Assessment (FBA), intervention planning, and monitoring of progress "
                     "over time.");
    // The blank line between paragraphs is added only here, so a paragraph that was left out
    // leaves no gap.
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace fennick::results
