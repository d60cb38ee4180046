/*
 * Sets several observations side by side, so that each behaviour can be followed over time in
 * tables, charts and CSV. build() sorts the observations, works out the figures of each in
 * parallel, makes one card per distinct behaviour, and then gives every card one row per
 * observation. Values are tied to measures, columns and observations by position alone. The
 * functions that supply them must therefore agree on the order, and neither the observations nor a
 * card's values may be reordered after build().
 */
#include "trends.h"

#include "domain/matching.h"
#include "domain/results/blocks.h"
#include "domain/results/event_csv.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>

namespace fennick::trends {

using results::ResultsInput;
using Format = Measure::Format;

namespace {

const QString kTarget = QStringLiteral("Target");
const QString kComposite = QStringLiteral("Composite peer");

// What one observation's results say of each of its behaviours, by id.
struct Figures {
    QHash<QString, std::pair<double, double>> intervalPercents; // target, composite
    QHash<QString, std::pair<qint64, double>> frequency;        // count, per minute
    QHash<QString, qint64> durationSeconds;
    // Cards are matched by key because ids belong to a plan; this leads from the shared card back
    // to the id the other hashes use.
    QHash<QString, QString> idOfCard; // card key -> this plan's behaviour id
};

// The method is part of the key, so a behaviour counted in one plan and marked by interval in
// another gets two cards. The occurrence keeps repeats within one plan apart.
QString cardKey(const matching::PlannedBehavior &p)
{
    return p.key + u'\n' + textOf(p.method) + u'\n' + QString::number(p.occurrence);
}

// Runs on worker threads, so it may touch nothing but its input and its own result. idOfCard stays
// empty here; build() fills it when it goes through the plans.
Figures figuresOf(const ResultsInput &in)
{
    Figures f;
    for (const results::IntervalRow &r : results::computeIntervals(in).rows)
        f.intervalPercents.insert(r.id, {r.targetPct, r.compositePct});
    for (const results::FreqRow &r : results::computeFrequency(in).rows)
        f.frequency.insert(r.id, {r.count, r.perMinute});
    for (const results::DurRow &r : results::computeDuration(in).rows)
        f.durationSeconds.insert(r.id, r.totalSeconds);
    return f;
}

// valuesOf() must return its values in this order, and chartOf() picks them by index. The last
// return serves durations, since build() sets unknown methods aside.
QList<Measure> measuresFor(Method method)
{
    if (isIntervalMethod(method))
        return {{QStringLiteral("% of intervals"), kTarget, Format::Percent},
                {QStringLiteral("% of intervals"), kComposite, Format::Percent},
                {QStringLiteral("Target / peer"), kTarget, Format::Ratio}};
    if (method == Method::Frequency)
        return {{QStringLiteral("Count"), kTarget, Format::Count},
                {QStringLiteral("Rate / min"), kTarget, Format::Rate}};
    return {{QStringLiteral("Total seconds"), kTarget, Format::Seconds},
            {QStringLiteral("% of session"), kTarget, Format::Percent}};
}

// After the two leading columns these follow the order of measuresFor(). build() puts the Setting
// column between them.
QStringList columnsFor(Method method)
{
    const QStringList lead{QStringLiteral("Date"), QStringLiteral("Session time")};
    if (isIntervalMethod(method))
        return lead +
               QStringList{QStringLiteral("% Target"), QStringLiteral("% Composite"), QStringLiteral("Target / peer")};
    if (method == Method::Frequency)
        return lead + QStringList{QStringLiteral("Count"), QStringLiteral("Rate / min")};
    return lead + QStringList{QStringLiteral("Total"), QStringLiteral("% of session")};
}

// The values of one card in one observation; none at all when its plan lacks the behaviour.
QList<std::optional<double>> valuesOf(Method method, const ResultsInput &in, const Figures &f, const QString &id)
{
    using V = std::optional<double>;
    // An empty id means this plan lacks the behaviour. The lists below still have their full
    // length, with empty values, so that positions keep matching the measures.
    const bool planned = !id.isEmpty();
    if (isIntervalMethod(method)) {
        if (!planned || in.numIntervals < 1)
            return {V(), V(), V()};
        // A planned behaviour without a row counts as 0 %, a real value that is shown and charted,
        // unlike the empty one of an unplanned behaviour.
        const auto pct = f.intervalPercents.value(id, {0.0, 0.0});
        const V composite = in.useComposite ? V(pct.second) : V();
        // 40 % for the target and 20 % for the peer give 2. A peer at 0 % gives no ratio, as there
        // is nothing to divide by.
        const V ratio = composite && *composite > 0 ? V(pct.first / *composite) : V();
        return {pct.first, composite, ratio};
    }
    if (method == Method::Frequency) {
        if (!planned)
            return {V(), V()};
        const auto c = f.frequency.value(id, {0, 0.0});
        return {double(c.first), c.second};
    }
    if (!planned)
        return {V(), V()};
    const qint64 total = f.durationSeconds.value(id, 0);
    // 90 seconds of a 600-second session are 15 %. A session without length has a total but no
    // percentage.
    return {double(total), in.sessionSeconds > 0 ? V(double(total) * 100.0 / double(in.sessionSeconds)) : V()};
}

QString dateText(const ResultsInput &in) { return in.startTime ? results::fmtDateTime(*in.startTime) : results::kDash; }

QString shortDate(const ResultsInput &in)
{
    if (!in.startTime)
        return results::kDash;
    // The C locale keeps month names English on every system. The line break makes a two-line axis
    // label; chartOf() turns it into a space for the description.
    return QLocale::c().toString(toLocalDateTime(*in.startTime), QStringLiteral("MMM d\nh:mm AP"));
}

// 1, 2 or 5 times a power of ten, at least the value.
double niceCeiling(double v)
{
    // Written as a negation so that NaN is caught too, as it fails every comparison.
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    // For 37 the power is 10: steps 10 and 20 are too small and 50 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= v)
            return step * power;
    // Reached only if rounding in the logarithm leaves even the largest step just under v.
    return 10 * power;
}

Chart chartOf(const Card &card, const QList<Observation> &observations)
{
    Chart chart;
    for (const Observation &o : observations)
        chart.xLabels << shortDate(o.input);
    // Takes one measure out of every row, with one entry per observation, so each series is as
    // long as the axis labels.
    auto column = [&](int measure) {
        QList<std::optional<double>> out;
        for (const auto &row : card.values)
            out << row[measure];
        return out;
    };
    Format format = Format::Percent;
    if (isIntervalMethod(card.method)) {
        chart.title = card.name + QStringLiteral(" — % of intervals");
        chart.series << Series{kTarget, false, column(0)};
        const auto composite = column(1);
        // The peer line appears once any observation has a peer value; otherwise it would be an
        // empty series in the legend.
        if (std::any_of(composite.begin(), composite.end(), [](const auto &v) { return v.has_value(); }))
            chart.series << Series{kComposite, true, composite};
        chart.unit = QStringLiteral("%");
    } else if (card.method == Method::Frequency) {
        chart.title = card.name + QStringLiteral(" — rate per minute");
        chart.series << Series{kTarget, false, column(1)};
        chart.unit = QStringLiteral("per min");
        format = Format::Rate;
        // A rate has no natural upper limit as a percentage has, so the axis is fitted to the
        // data: a highest rate of 3.2 gives 5, and no values at all give 1.
        double top = 0;
        for (const auto &v : chart.series.first().values)
            if (v && std::isfinite(*v))
                top = std::max(top, *v);
        chart.yMax = niceCeiling(top);
    } else {
        chart.title = card.name + QStringLiteral(" — % of session");
        chart.series << Series{kTarget, false, column(1)};
        chart.unit = QStringLiteral("%");
    }
    // Spells out the chart in words, series by series, with the same texts as the page. A gap is
    // named as such, not shown as a dash.
    QStringList parts{chart.title + u'.'};
    for (const Series &s : chart.series) {
        QStringList points;
        for (qsizetype i = 0; i < s.values.size(); ++i)
            points << QString(chart.xLabels[i]).replace(u'\n', u' ') + u' ' +
                          (s.values[i] ? pageText(format, s.values[i]) : QStringLiteral("no value"));
        parts << s.name + QStringLiteral(": ") + points.join(QStringLiteral(", ")) + u'.';
    }
    chart.description = parts.join(u' ');
    return chart;
}

QString studentOf(const ResultsInput &in, const char *key)
{
    // Trimmed so that stray spaces do not make one student look like two.
    return results::fieldText(in.args.value(QLatin1String(key))).trimmed();
}

} // namespace

// Text for reading, with units, and a dash for a missing value. Counts and seconds are whole
// numbers carried in a double, so the cast back loses nothing.
QString pageText(Format format, const std::optional<double> &value)
{
    if (!value)
        return results::kDash;
    switch (format) {
    case Format::Percent:
        return results::formatFixed(*value, 1) + QStringLiteral(" %");
    case Format::Ratio:
        return results::formatFixed(*value, 1) + QStringLiteral("×");
    case Format::Count:
        return QString::number(qint64(*value));
    case Format::Rate:
        return results::rateText(*value);
    case Format::Seconds:
        return results::fmtMinSec(qint64(*value));
    }
    return {};
}

// The same values for a spreadsheet: no units, durations as plain seconds, and an empty field
// where the page has a dash.
QString csvText(Format format, const std::optional<double> &value)
{
    if (!value)
        return {};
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

Overview build(const QList<Observation> &chosen, const QList<NotOpened> &notOpened)
{
    Overview o;
    o.notOpened = notOpened;
    o.observations = chosen;
    // By session start; those without one last; equal starts keep the chosen order.
    std::stable_sort(o.observations.begin(), o.observations.end(), [](const Observation &a, const Observation &b) {
        // When both lack a start neither comes first, which leaves them equal. The sort needs this
        // consistency to give a defined result.
        if (!a.input.startTime || !b.input.startTime)
            return a.input.startTime.has_value() && !b.input.startTime.has_value();
        return *a.input.startTime < *b.input.startTime;
    });

    // Each observation's figures are its own: work them out on every core.
    QList<Figures> figures =
        QtConcurrent::blockingMapped(o.observations, [](const Observation &obs) { return figuresOf(obs.input); });
    // Holds positions in o.cards and not pointers, because appending a card can move the others in
    // memory.
    QHash<QString, qsizetype> cardIndex;
    // A Setting column only when an observation names one: without, the tables stay as they were.
    const bool withSetting = anySetting(o);
    for (qsizetype i = 0; i < o.observations.size(); ++i) {
        const Observation &obs = o.observations[i];
        // blockingMapped() returns results in input order, so figures[i] belongs to
        // observations[i]. This holds because the sort came first.
        Figures &f = figures[i];
        for (const matching::PlannedBehavior &p : matching::plannedBehaviors(obs.input)) {
            if (p.method == Method::Unknown) {
                if (!o.noMethod.contains(p.name))
                    o.noMethod << p.name;
                // Without a method there is nothing to measure; the name is kept once for the
                // notes and no card is made.
                continue;
            }
            const QString key = cardKey(p);
            // Done for each observation, also when the card exists already, since its id may
            // differ from plan to plan.
            f.idOfCard.insert(key, p.id);
            if (!cardIndex.contains(key)) {
                cardIndex.insert(key, o.cards.size());
                Card card;
                // The name comes from the earliest observation that has the behaviour, as the loop
                // follows the sorted order.
                card.name = p.name;
                card.method = p.method;
                card.columns = columnsFor(p.method);
                if (withSetting)
                    card.columns.insert(2, QStringLiteral("Setting"));
                card.measures = measuresFor(p.method);
                o.cards << card;
            }
        }
    }
    // A second pass, because a behaviour may first turn up in a later observation and the earlier
    // ones need a row too. The hash has no fixed order, but each card is filled at its stored
    // position, so the order of the cards is unaffected.
    for (auto it = cardIndex.cbegin(); it != cardIndex.cend(); ++it) {
        Card &card = o.cards[it.value()];
        for (qsizetype i = 0; i < o.observations.size(); ++i) {
            const ResultsInput &in = o.observations[i].input;
            // A key this observation lacks gives an empty id, and the row then shows dashes in its
            // value cells.
            const auto values = valuesOf(card.method, in, figures[i], figures[i].idOfCard.value(it.key()));
            QStringList row{dateText(in), results::fmtMinSec(in.sessionSeconds)};
            if (withSetting)
                row << (in.setting.isEmpty() ? results::kDash : in.setting);
            for (qsizetype m = 0; m < values.size(); ++m)
                row << pageText(card.measures[m].format, values[m]);
            // Numbers and texts are added together, so both lists have one entry per observation.
            card.values << values;
            card.rows << row;
        }
        card.chart = chartOf(card, o.observations);
    }

    // More than one student when the names, or the initials, differ.
    QStringList names, initials, labels;
    for (const Observation &obs : o.observations) {
        const QString name = studentOf(obs.input, "studentName");
        const QString short_ = studentOf(obs.input, "studentInitials");
        if (!name.isEmpty() && !names.contains(name))
            names << name;
        if (!short_.isEmpty() && !initials.contains(short_))
            initials << short_;
        const QString label = name.isEmpty() ? short_ : name;
        if (!label.isEmpty() && !labels.contains(label))
            labels << label;
    }
    // Names and initials are compared separately: one observation with just a name and another
    // with just initials do not count as two students.
    if (names.size() > 1 || initials.size() > 1)
        o.students = labels;
    return o;
}

QStringList Overview::notes() const
{
    QStringList out;
    for (const NotOpened &n : notOpened)
        out << QStringLiteral("Not opened: %1: %2").arg(n.fileName, n.reason);
    if (!noMethod.isEmpty())
        out << QStringLiteral("Not shown (no method): ") + noMethod.join(QStringLiteral(", "));
    return out;
}

QString Overview::studentsMessage() const
{
    // One label can remain when the initials differ under the same name; no message is given then.
    if (students.size() < 2)
        return {};
    QString text =
        QStringLiteral("These observations are of more than one student: ") + students.join(QStringLiteral(", "));
    if (!text.endsWith(u'.')) // initials often end in one already
        text += u'.';
    return text;
}

// Asked by both build() and csv(), so that the page and the file agree on having the column.
bool anySetting(const Overview &overview)
{
    return std::any_of(overview.observations.cbegin(), overview.observations.cend(),
                       [](const Observation &o) { return !o.input.setting.isEmpty(); });
}

QByteArray csv(const Overview &overview)
{
    // Matches 12, -3 and 4.5, but neither an empty value nor other text; those go through
    // csvField().
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const bool withSetting = anySetting(overview);
    QString out = withSetting
                      ? QStringLiteral("Date,Session start,File,Setting,Behavior,Method,Subject,Measure,Value\r\n")
                      : QStringLiteral("Date,Session start,File,Behavior,Method,Subject,Measure,Value\r\n");
    for (qsizetype i = 0; i < overview.observations.size(); ++i) {
        const ResultsInput &in = overview.observations[i].input;
        const QString date = in.startTime ? results::fmtDateTime(*in.startTime) : QString();
        // The start is written as the record holds it, not formatted anew, and is left out when no
        // start time was read from it.
        const QString started =
            in.startTime ? results::fieldText(in.args.value(QStringLiteral("startedAt"))) : QString();
        QStringList leadFields{results::csvField(date), results::csvField(started),
                               results::csvField(overview.observations[i].fileName)};
        if (withSetting)
            leadFields << results::csvField(in.setting);
        const QString lead = leadFields.join(u',');
        for (const Card &card : overview.cards) {
            // One line per observation, card and measure. A behaviour missing from an observation
            // still gets its lines, with an empty value, so each observation has the same set of
            // lines.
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
    // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding, so that accented
    // names come out right.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace fennick::trends
