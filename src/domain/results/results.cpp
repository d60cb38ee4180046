#include "results.h"

#include "domain/session/interval_math.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>

namespace fennick::results {

namespace {

const QString kDash = QStringLiteral("—");
const QString kStudent = QStringLiteral("student");
const QString kTeacherPeer = QStringLiteral("teacher_peer");

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}

// A count, length or index: a whole number from 0 to 2^31 - 1. Anything
// outside that range counts as missing, so no later cast can wrap or overflow.
std::optional<int> wholeNumber(const QVariant &v)
{
    if (!isNumber(v))
        return std::nullopt;
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = std::trunc(v.toDouble());
        if (d < 0 || d > double(kMax))
            return std::nullopt;
        return int(d);
    }
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
        const quint64 u = v.toULongLong();
        return u > quint64(kMax) ? std::nullopt : std::optional<int>(int(u));
    }
    const qint64 n = v.toLongLong();
    if (n < 0 || n > kMax)
        return std::nullopt;
    return int(n);
}

bool isMap(const QVariant &v) { return v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantHash; }

bool isTextLike(const QVariant &v) { return v.typeId() == QMetaType::QString || isNumber(v) || v.typeId() == QMetaType::Bool; }

// A value turned into text; a missing one (or one that has no text form) is empty.
QString asText(const QVariant &v) { return (v.isValid() && !v.isNull() && isTextLike(v)) ? v.toString() : QString(); }

template <typename Row>
void sortByName(QList<Row> &rows)
{
    QList<QPair<QString, Row>> keyed;
    keyed.reserve(rows.size());
    for (const Row &r : rows)
        keyed.append({r.name.toLower(), r});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].second;
}

} // namespace

// ---- reading the summary ---------------------------------------------------

namespace {
QList<EventFields> readEvents(const QVariantList &events)
{
    QList<EventFields> out;
    out.reserve(events.size());
    for (const QVariant &ev : events) {
        const QVariantMap m = isMap(ev) ? ev.toMap() : QVariantMap();
        EventFields f;
        f.mode = asText(m.value(QStringLiteral("mode")));
        f.action = asText(m.value(QStringLiteral("action")));
        f.subject = asText(m.value(QStringLiteral("subject")));
        f.behaviorId = asText(m.value(QStringLiteral("behaviorId")));
        f.intervalIndex = wholeNumber(m.value(QStringLiteral("intervalIndex"))).value_or(-1);
        f.timestamp = asText(m.value(QStringLiteral("timestamp")));
        out.append(f);
    }
    return out;
}
} // namespace

ResultsInput ResultsInput::fromSummary(const QVariantMap &summary)
{
    ResultsInput in;
    in.args = summary;
    const QVariant events = summary.value(QStringLiteral("behaviorEvents"));
    if (events.typeId() == QMetaType::QVariantList)
        in.events = readEvents(events.toList());
    const QVariant names = summary.value(QStringLiteral("behaviorNames"));
    if (isMap(names))
        in.names = names.toMap();
    const QVariant actors = summary.value(QStringLiteral("behaviorActors"));
    if (isMap(actors))
        in.actors = actors.toMap();
    const QVariant modes = summary.value(QStringLiteral("studentModeByBehaviorId"));
    if (isMap(modes)) {
        const QVariantMap m = modes.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            in.modes.insert(it.key(), asText(it.value()).toLower().trimmed());
    }
    const QVariant composite = summary.value(QStringLiteral("useCompositePeer"));
    in.useComposite = composite.typeId() == QMetaType::Bool && composite.toBool();
    in.intervalSeconds = wholeNumber(summary.value(QStringLiteral("intervalSeconds"))).value_or(10);
    auto num = wholeNumber(summary.value(QStringLiteral("numIntervals")));
    if (!num)
        num = wholeNumber(summary.value(QStringLiteral("targetIntervals")));
    in.numIntervals = num.value_or(0);
    in.sessionSeconds = wholeNumber(summary.value(QStringLiteral("elapsedSeconds"))).value_or(0);
    const QVariant defs = summary.value(QStringLiteral("behaviorDefinitions"));
    if (isMap(defs)) {
        const QVariantMap m = defs.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            in.definitions.insert(it.key(), asText(it.value()));
    }
    const QVariant started = summary.value(QStringLiteral("startedAt"));
    if (started.typeId() == QMetaType::QString)
        in.startTime = parseTimestamp(started.toString());
    return in;
}

QString ResultsInput::displayName(const QString &id) const
{
    const QVariant v = names.value(id);
    if (!v.isValid() || v.isNull())
        return id;
    return v.typeId() == QMetaType::QString ? v.toString() : (isTextLike(v) ? v.toString() : id);
}

QString ResultsInput::actorOf(const QString &id) const
{
    const QVariant v = actors.value(id);
    if (!v.isValid() || v.isNull())
        return kStudent;
    return asText(v);
}

// ---- blocks ----------------------------------------------------------------

FrequencyBlock computeFrequency(const ResultsInput &in)
{
    QStringList order;
    QHash<QString, qint64> counts;
    for (const EventFields &e : in.events) {
        if (e.mode != QLatin1String("frequency") || e.action != QLatin1String("count") ||
            e.subject != QLatin1String("target"))
            continue;
        auto it = counts.find(e.behaviorId);
        if (it == counts.end()) {
            order << e.behaviorId;
            counts.insert(e.behaviorId, 1);
        } else {
            ++*it;
        }
    }
    const double minutes = in.sessionSeconds > 0 ? double(in.sessionSeconds) / 60.0 : 1e-7;
    FrequencyBlock block;
    for (const QString &id : order) {
        const qint64 c = counts.value(id);
        block.rows.append(FreqRow{id, in.displayName(id), c, double(c) / minutes});
    }
    sortByName(block.rows);
    return block;
}

namespace {
// Pairs duration starts and stops: starts queue up per behaviour and a stop
// closes the oldest open one; a stop with nothing open, or an event whose time
// does not parse, is skipped. Calls onRun(id, start, stop) for every closed
// run and returns the ids still open at the end, in the order first started.
template <typename OnRun>
QStringList pairDurationRuns(const ResultsInput &in, OnRun onRun)
{
    QHash<QString, std::deque<Micros>> open;
    QStringList started;
    TimestampParser parser;
    for (const EventFields &e : in.events) {
        if (e.mode != QLatin1String("duration"))
            continue;
        const auto t = parser.parse(e.timestamp);
        if (!t)
            continue;
        if (e.action == QLatin1String("start")) {
            if (!open.contains(e.behaviorId))
                started << e.behaviorId;
            open[e.behaviorId].push_back(*t);
        } else if (e.action == QLatin1String("stop")) {
            auto it = open.find(e.behaviorId);
            if (it == open.end() || it->empty())
                continue;
            const Micros start = it->front();
            it->pop_front();
            onRun(e.behaviorId, start, *t);
        }
    }
    QStringList stillOpen;
    for (const QString &id : started)
        if (!open.value(id).empty())
            stillOpen << id;
    return stillOpen;
}
} // namespace

DurationBlock computeDuration(const ResultsInput &in)
{
    QStringList order;
    QHash<QString, qint64> totals;
    pairDurationRuns(in, [&](const QString &id, Micros start, Micros stop) {
        const qint64 run = (stop - start) / 1000000; // truncates toward zero
        if (!totals.contains(id))
            order << id;
        const qint64 old = totals.value(id, 0);
        totals.insert(id, run > 0 ? old + run : old);
    });
    DurationBlock block;
    for (const QString &id : order)
        block.rows.append(DurRow{in.displayName(id), totals.value(id)});
    sortByName(block.rows);
    return block;
}

QStringList openDurationNames(const ResultsInput &in)
{
    struct Named {
        QString name;
    };
    QList<Named> rows;
    for (const QString &id : pairDurationRuns(in, [](const QString &, Micros, Micros) {}))
        rows.append(Named{in.displayName(id)});
    sortByName(rows);
    QStringList names;
    for (const Named &r : rows)
        names << r.name;
    return names;
}

IntervalBlock computeIntervals(const ResultsInput &in)
{
    QStringList targetOrder, compositeOrder;
    QHash<QString, QSet<qint64>> target, composite;
    // Marks past the plan are dropped like negative ones: no share can pass 100 %.
    const qint64 plannedTotal = qint64(in.numIntervals) * (in.useComposite ? 2 : 1);
    for (const EventFields &e : in.events) {
        if (e.mode != QLatin1String("partial") && e.mode != QLatin1String("whole") &&
            e.mode != QLatin1String("momentary"))
            continue;
        if (e.intervalIndex < 0 || (plannedTotal >= 1 && e.intervalIndex >= plannedTotal))
            continue;
        QStringList *order;
        QHash<QString, QSet<qint64>> *sets;
        if (e.subject == QLatin1String("target")) {
            order = &targetOrder;
            sets = &target;
        } else if (e.subject == QLatin1String("composite")) {
            order = &compositeOrder;
            sets = &composite;
        } else {
            continue;
        }
        auto it = sets->find(e.behaviorId);
        if (it == sets->end()) {
            *order << e.behaviorId;
            it = sets->insert(e.behaviorId, {});
        }
        it->insert(e.intervalIndex);
    }
    IntervalBlock block;
    block.targetIntervalCount = in.numIntervals;
    block.compositeIntervalCount = in.useComposite ? in.numIntervals : 0;
    QStringList ids = targetOrder;
    for (const QString &id : compositeOrder)
        if (!target.contains(id))
            ids << id;
    auto part = [](qsizetype k, int n, QString &text, double &pct) {
        if (n >= 1) {
            pct = double(k) / double(n) * 100.0;
            text = QStringLiteral("%1/%2").arg(k).arg(n);
        } else {
            pct = 0;
            text = kDash;
        }
    };
    for (const QString &id : ids) {
        IntervalRow row;
        row.id = id;
        row.name = in.displayName(id);
        part(target.value(id).size(), block.targetIntervalCount, row.targetText, row.targetPct);
        part(composite.value(id).size(), block.compositeIntervalCount, row.compositeText, row.compositePct);
        block.rows.append(row);
    }
    sortByName(block.rows);
    return block;
}

// ---- numbers and dates -----------------------------------------------------

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    // Qt rounds the exact binary value, ties away from zero: 6.25 gives 6.3.
    QString text = QString::number(value, 'f', decimals);
    // A negative value that rounds to zero reads as zero.
    if (text.startsWith(u'-') && QStringView(text).mid(1).toString().remove(u'0').remove(u'.').isEmpty())
        text.remove(0, 1);
    return text;
}

QString rateText(double perMinute) { return std::isfinite(perMinute) ? formatFixed(perMinute, 2) : QStringLiteral("0.00"); }

QString pctText(double pct) { return formatFixed(pct, 1); }

QString fmtMinSec(qint64 seconds) { return intervals::formatCountdown(seconds); }

QString fmtDateTime(Micros t)
{
    // The C locale gives English month names and AM/PM whatever the system's language.
    return QLocale::c().toString(toLocalDateTime(t), QStringLiteral("MMMM d, yyyy: h:mm AP"));
}

// ---- narrative -------------------------------------------------------------

QString studentShort(const ResultsInput &in)
{
    auto present = [&](const char *key) {
        const QVariant v = in.args.value(QLatin1String(key));
        return v.isValid() && !v.isNull() && isTextLike(v);
    };
    QString s;
    if (present("studentInitials"))
        s = in.args.value(QStringLiteral("studentInitials")).toString();
    else if (present("studentName"))
        s = in.args.value(QStringLiteral("studentName")).toString();
    return s.isEmpty() ? QStringLiteral("the student") : s;
}

QString inferModeForBehavior(const ResultsInput &in, const QString &id)
{
    const QString planned = in.modes.value(id).trimmed().toLower();
    if (!planned.isEmpty())
        return planned;
    for (const EventFields &e : in.events) {
        if (e.behaviorId != id)
            continue;
        const QString m = e.mode.trimmed().toLower();
        if (!m.isEmpty())
            return m;
    }
    return {};
}

QString prettyMethodShort(const QString &key)
{
    if (key == QLatin1String("momentary"))
        return QStringLiteral("Momentary time sampling");
    if (key == QLatin1String("whole"))
        return QStringLiteral("Whole interval");
    if (key == QLatin1String("partial"))
        return QStringLiteral("Partial interval");
    if (key == QLatin1String("duration"))
        return QStringLiteral("Duration recording");
    if (key == QLatin1String("frequency"))
        return QStringLiteral("Frequency counting");
    return QStringLiteral("Observation method");
}

QString buildNarrative(const ResultsInput &in, const FrequencyBlock &freq, const DurationBlock &dur,
                       const IntervalBlock &intervals)
{
    const QString date = in.startTime ? fmtDateTime(*in.startTime) : kDash;
    const QString time = fmtMinSec(in.sessionSeconds);
    const QString student = studentShort(in);
    auto methodFor = [&](const QString &id) { return prettyMethodShort(inferModeForBehavior(in, id)); };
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
    const QStringList studentIds = sortedIds(kStudent);
    const QStringList tpIds = sortedIds(kTeacherPeer);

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
            const QString targetPart = r.targetText == kDash
                                           ? kDash
                                           : r.targetText + QStringLiteral(" (") + pctText(r.targetPct) +
                                                 QStringLiteral("%)");
            const QString compositePart = r.compositeText == kDash
                                              ? QString()
                                              : r.compositeText + QStringLiteral(" (") + pctText(r.compositePct) +
                                                    QStringLiteral("%)");
            QString line = QStringLiteral("During the observation ") + r.name + QStringLiteral(" [") + methodFor(r.id) +
                           QStringLiteral("] occurred ") + targetPart +
                           QStringLiteral(" of observed intervals for ") + student;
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
        if (actor == kStudent) {
            freqLines << QStringLiteral("For ") + student + QStringLiteral(" only frequency data were recorded for ") +
                             r.name + QStringLiteral(". Results indicated that the behavior occurred ") +
                             QString::number(r.count) + QStringLiteral(" times during the (") + time +
                             QStringLiteral(") for a rate of ") + rateText(r.perMinute) + QStringLiteral("/minute.");
        } else if (actor == kTeacherPeer) {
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
    paragraphs << QStringLiteral("Behavior Observation Narrative\nA structured behavioral observation was conducted on (") +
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

Results Results::compute(const QVariantMap &summary)
{
    Results r;
    r.input = ResultsInput::fromSummary(summary);
    r.freq = computeFrequency(r.input);
    r.dur = computeDuration(r.input);
    r.intervals = computeIntervals(r.input);
    r.narrative = buildNarrative(r.input, r.freq, r.dur, r.intervals);
    return r;
}

// ---- reports ---------------------------------------------------------------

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
    if (in.startTime)
        line(QStringLiteral("Session start: ") + fmtDateTime(*in.startTime));
    line(QStringLiteral("Session time: ") + fmtMinSec(in.sessionSeconds));
    line(QStringLiteral("Interval length: %1s").arg(in.intervalSeconds));
    line(QStringLiteral("Target intervals: %1").arg(in.numIntervals));
    line(QStringLiteral("Composite peer: ") +
         (in.useComposite ? QStringLiteral("Included") : QStringLiteral("Not included")));
    line({});
    if (!r.intervals.rows.isEmpty()) {
        line(QStringLiteral("Interval Behaviors"));
        for (const IntervalRow &row : r.intervals.rows) {
            const QString target = r.intervals.targetIntervalCount < 1
                                       ? kDash
                                       : row.targetText + QStringLiteral(" (") + pctText(row.targetPct) +
                                             QStringLiteral("%)");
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
