/*
 * Turns the chosen observations into the cards of the page: tables, charts, phase figures and
 * goals. Control enters at build, which sorts the observations, works out their figures in
 * parallel, makes one card per distinct planned behaviour, and then fills each card with a row and
 * a chart. Everything after the sort is tied together by position, so index i means the same
 * observation in the figures, rows, values, axis labels and phases. Phases and goals go in last,
 * because they add a column to finished rows, fit lines through finished chart series and extend a
 * finished description.
 */
#include "trends.h"
#include "domain/record/record_keys.h"
#include "trends_text.h"

#include "domain/field_values.h"
#include "domain/observation/matching.h"
#include "domain/record/observer_notes.h"
#include "domain/record/record_edits.h"
#include "domain/results/blocks.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>

namespace fennick::trends {

using record::ObservationRecord;
using Format = Measure::Format;

namespace {

// What one observation's results say of each of its behaviours, by id.
struct Figures {
    QHash<QString, std::pair<double, double>> intervalPercents; // target, composite
    QHash<QString, std::pair<qint64, double>> frequency;        // count, per minute
    QHash<QString, qint64> durationSeconds;
    // figuresOf leaves this empty; build fills it while it walks the plans, then looks up each
    // card's figures through it.
    QHash<QString, QString> idOfCard; // card key -> this plan's behaviour id
};

// Runs on worker threads, one call per observation, and touches nothing but its own record and
// result. blockingMapped keeps the input order, so the results line up with the sorted
// observations. A behaviour without a row is simply absent from the hashes; valuesOf decides what
// that means.
Figures figuresOf(const ObservationRecord &in)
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

// The order here is a contract: valuesOf returns its values in the same order, build and csv pair
// the two by index, and chartOf picks its lines by number (0 and 1 for interval methods, 1 for the
// others). Change all of them together. The last case takes whatever is neither an interval method
// nor Frequency; Unknown does not arrive here, since build skips it.
QList<Measure> measuresFor(Method method)
{
    if (isIntervalMethod(method))
        return {{QStringLiteral("% of intervals"), kTargetName, Format::Percent},
                {QStringLiteral("% of intervals"), kCompositePeerName, Format::Percent},
                {QStringLiteral("Target / peer"), kTargetName, Format::Ratio}};
    if (method == Method::Frequency)
        return {{QStringLiteral("Count"), kTargetName, Format::Count},
                {QStringLiteral("Rate / min"), kTargetName, Format::Rate}};
    return {{QStringLiteral("Total seconds"), kTargetName, Format::Seconds},
            {QStringLiteral("% of session"), kTargetName, Format::Percent}};
}

// Two lead columns, then one per entry of measuresFor in the same order. Setting and Phase are
// later inserted at fixed positions after the lead, so a change to the lead must also move those
// indices. The macro only marks the headings for translation; what is stored is the source text.
QStringList columnsFor(Method method)
{
    const QStringList lead{QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Date")),
                           QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Session time"))};
    if (isIntervalMethod(method))
        return lead + QStringList{QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "% Target")),
                                  QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "% Composite")),
                                  QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Target / peer"))};
    if (method == Method::Frequency)
        return lead + QStringList{QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Count")),
                                  QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Rate / min"))};
    return lead + QStringList{QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Total")),
                              QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "% of session"))};
}

// The values of one card in one observation; none at all when its plan lacks the behaviour.
QList<std::optional<double>> valuesOf(Method method, const ObservationRecord &in, const Figures &f, const QString &id)
{
    using V = std::optional<double>;
    // build looks the id up in idOfCard, which gives an empty string when this observation's plan
    // lacks the behaviour.
    const bool planned = !id.isEmpty();
    if (isIntervalMethod(method)) {
        // Without intervals a percentage has no denominator, so the cells stay without a value
        // instead of reading 0 %.
        if (!planned || in.numIntervals < 1)
            return {V(), V(), V()};
        // A planned behaviour that has no row counts as 0 %, which is a real value; only an
        // unplanned one has none.
        const auto pct = f.intervalPercents.value(id, {0.0, 0.0});
        const V composite = in.useComposite ? V(pct.second) : V();
        // A target of 30 % against a composite of 12 % gives 2.5. A composite of zero, or none in
        // use, gives no ratio, which also keeps the division from being by zero.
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
    // 90 seconds in a 600-second session is 15 %. With no session length the total is still given,
    // but the percentage has no value.
    return {double(total), in.sessionSeconds > 0 ? V(double(total) * 100.0 / double(in.sessionSeconds)) : V()};
}

// 1, 2 or 5 times a power of ten, at least the value.
double niceCeiling(double v)
{
    // The negated comparison also catches NaN. Zero lands here too, so a chart whose rates are all
    // zero still gets an axis from 0 to 1.
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    // For 3.2 the power is 1 and the first step that reaches it is 5. For 0.04 the power is 0.01,
    // giving 0.05. For 70 the power is 10 and only the last step is enough, giving 100.
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= v)
            return step * power;
    // Reached only if floating-point rounding leaves the power a shade too small for the steps
    // above.
    return 10 * power;
}

QString foldedName(const QString &name) { return name.trimmed().toCaseFolded(); }

// Needs card.values complete, with one entry per observation, because the labels come from the
// observations and the points from the values, and the description pairs them by index.
Chart chartOf(const Card &card, const QList<Observation> &observations)
{
    Chart chart;
    for (const Observation &o : observations)
        chart.xLabels << shortDate(o.input);
    // Turns the per-observation rows into one measure's values across observations, keeping the
    // gaps as empty optionals. The index must exist in measuresFor for the card's method.
    auto column = [&](int measure) {
        QList<std::optional<double>> out;
        for (const auto &row : card.values)
            out << row[measure];
        return out;
    };
    Format format = Format::Percent;
    if (isIntervalMethod(card.method)) {
        chart.title = card.name + QCoreApplication::translate("OverTime", " — % of intervals");
        chart.series << Series{kTargetName, false, column(0)};
        const auto composite = column(1);
        // One composite value is enough to draw the line. If no observation used a composite peer,
        // the series is left out, so neither the chart nor the description mentions it.
        if (std::any_of(composite.begin(), composite.end(), [](const auto &v) { return v.has_value(); }))
            chart.series << Series{kCompositePeerName, true, composite, Subject::Composite};
        chart.unit = QStringLiteral("%");
    } else if (card.method == Method::Frequency) {
        chart.title = card.name + QCoreApplication::translate("OverTime", " — rate per minute");
        chart.series << Series{kTargetName, false, column(1)};
        chart.unit = QCoreApplication::translate("OverTime", "per min");
        format = Format::Rate;
        // Rates have no natural maximum, so the axis follows the highest one: 3.2 per minute gives
        // an axis to 5. The percentage charts keep the default of 100.
        double top = 0;
        for (const auto &v : chart.series.first().values)
            if (v && std::isfinite(*v))
                top = std::max(top, *v);
        chart.yMax = niceCeiling(top);
    } else {
        chart.title = card.name + QCoreApplication::translate("OverTime", " — % of session");
        chart.series << Series{kTargetName, false, column(1)};
        chart.unit = QStringLiteral("%");
    }
    QStringList parts{chart.title + u'.'};
    for (const Series &s : chart.series) {
        QStringList points;
        // The label's line break is replaced by a space so that each point reads as one phrase,
        // its date and time followed by its value or by "no value".
        for (qsizetype i = 0; i < s.values.size(); ++i)
            points << QString(chart.xLabels[i]).replace(u'\n', u' ') + u' ' +
                          (s.values[i] ? pageText(format, s.values[i])
                                       : QCoreApplication::translate("OverTime", "no value"));
        parts << s.name + QStringLiteral(": ") + points.join(QStringLiteral(", ")) + u'.';
    }
    chart.description = parts.join(u' ');
    return chart;
}

// Phases, their levels and trends, and the goals: only what the files hold;
// without any, the cards stay exactly as they were.
void addPhasesAndGoals(Overview &o)
{
    // One name per observation, empty ones included, so that the indices phasesOf returns are also
    // indices into the rows and series.
    QStringList names;
    for (const Observation &obs : o.observations)
        names << obs.input.phase;
    const QList<Phase> phases = phasesOf(names);
    const bool withSetting = anySetting(o);
    for (Card &card : o.cards) {
        Chart &chart = card.chart;
        const Format format = chartFormat(card.method);
        QStringList spoken;
        if (!phases.isEmpty()) {
            // Phase goes after Date and Session time, and after Setting when that column is there.
            // The heading and each row must use the same index, or the cells would slide under the
            // wrong headings.
            card.columns.insert(withSetting ? 3 : 2, QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Phase")));
            for (qsizetype i = 0; i < card.rows.size(); ++i)
                card.rows[i].insert(withSetting ? 3 : 2, names[i].isEmpty() ? results::kDash : names[i]);
            chart.phases = phases;
            for (const Phase &phase : phases) {
                for (int s = 0; s < chart.series.size(); ++s) {
                    QList<std::pair<int, double>> points;
                    // x is the observation's index, not a running number, so one without a value
                    // leaves a gap and the slope stays per observation. Values at 0 and 2 are two
                    // steps apart even when 1 has none.
                    for (int i = phase.first; i <= phase.last && i < chart.series[s].values.size(); ++i)
                        if (const auto v = chart.series[s].values[i]; v && std::isfinite(*v))
                            points.append({i, *v});
                    const Fit fit = fitOf(points);
                    // This line has no values in this phase, so there is no level to read;
                    // fit.level is empty here and must not be dereferenced below.
                    if (fit.count == 0)
                        continue;
                    // Stores the position of the series, not its name. The chart's series must
                    // therefore not be reordered or removed afterwards, as csv looks the name up
                    // by this index.
                    chart.phaseFigures << PhaseFigure{phase.name, s, fit};
                    QString line = QStringLiteral("%1, %2: %3, level %4")
                                       .arg(phase.name, chart.series[s].name,
                                            fit.count == 1 ? QStringLiteral("1 observation")
                                                           : QStringLiteral("%1 observations").arg(fit.count),
                                            valueText(format, *fit.level));
                    if (fit.slope)
                        line += QStringLiteral(", trend ") + slopeText(format, *fit.slope);
                    card.phaseLines << line;
                }
            }
            spoken << QStringLiteral("Phases: ") + card.phaseLines.join(QStringLiteral("; ")) + u'.';
        }
        // The goal the latest file carrying one holds.
        for (qsizetype i = o.observations.size() - 1; i >= 0 && !chart.goal; --i)
            chart.goal = record::goalOf(o.observations[i].input.args, card.name, goalCeiling(card));
        if (chart.goal) {
            spoken << QStringLiteral("Goal: ") + valueText(format, *chart.goal) + u'.';
            // Widens the rate axis so the goal fits on it: with an axis to 2 and a goal of 3, it
            // becomes 5. It never shrinks below what the data needed.
            if (format == Format::Rate)
                chart.yMax = niceCeiling(std::max(chart.yMax, *chart.goal));
        }
        if (!spoken.isEmpty())
            chart.description += u' ' + spoken.join(u' ');
    }
}

} // namespace

// A phase is an unbroken run, so a name that comes back later starts a new one. The names A, A,
// empty, A give A for 0 to 1 and A for 3 to 3; the check on the last index is what stops the run
// from bridging the unnamed observation.
QList<Phase> phasesOf(const QStringList &names)
{
    QList<Phase> out;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty())
            continue;
        if (!out.isEmpty() && out.last().name == names[i] && out.last().last == i - 1)
            out.last().last = i;
        else
            out << Phase{names[i], i, i};
    }
    return out;
}

// Expects the points in ascending x, since firstX and lastX are read from the two ends. No points
// gives a count of 0 and no level, which callers must test before reading it.
Fit fitOf(const QList<std::pair<int, double>> &points)
{
    Fit f;
    f.count = int(points.size());
    if (points.isEmpty())
        return f;
    f.firstX = points.first().first;
    f.lastX = points.last().first;
    double sx = 0, sy = 0;
    for (const auto &[x, y] : points) {
        sx += x;
        sy += y;
    }
    const double mx = sx / f.count, my = sy / f.count;
    f.level = my;
    f.intercept = my;
    // With one or two points the line stays flat at the mean. For (0, 40), (1, 42), (2, 47) the
    // means are 1 and 43, the sums 7 and 2, so the slope is 3.5 and the intercept 39.5.
    if (f.count >= 3) {
        double sxy = 0, sxx = 0;
        for (const auto &[x, y] : points) {
            sxy += (x - mx) * (y - my);
            sxx += (x - mx) * (x - mx);
        }
        // If all x were equal there would be no spread to divide by, and the fit keeps its level
        // without a slope.
        if (sxx > 0) {
            f.slope = sxy / sxx;
            f.intercept = my - *f.slope * mx;
        }
    }
    return f;
}

// Compares the phase of a point with that of its predecessor, so it is meaningful from observation
// 1 on. With phases 0 to 1 and 2 to 3, point 1 joins and point 2 does not. Neighbours that are
// both outside any phase both give -1 and join.
bool Chart::joins(int observation) const
{
    if (phases.isEmpty())
        return true;
    auto phaseAt = [this](int i) {
        for (qsizetype p = 0; p < phases.size(); ++p)
            if (i >= phases[p].first && i <= phases[p].last)
                return int(p);
        return -1;
    };
    return phaseAt(observation) == phaseAt(observation - 1);
}

// The limit is in the unit of the charted measure, which for Frequency is the rate per minute and
// not the count.
double goalCeiling(const Card &card) { return card.method == Method::Frequency ? 10000 : 100; }

// True exactly when phasesOf finds a phase, so the CSV has its Phase column whenever the tables
// have theirs.
bool anyPhase(const Overview &overview)
{
    return std::any_of(overview.observations.cbegin(), overview.observations.cend(),
                       [](const Observation &o) { return !o.input.phase.isEmpty(); });
}

Overview build(const QList<Observation> &chosen, const QList<NotOpened> &notOpened)
{
    Overview o;
    o.notOpened = notOpened;
    o.observations = chosen;
    // By session start; those without one last; equal starts keep the chosen order.
    std::stable_sort(o.observations.begin(), o.observations.end(), [](const Observation &a, const Observation &b) {
        // Two observations without a start compare as equal, which the sort needs for a consistent
        // order, and the empty optionals are never dereferenced.
        if (!a.input.startTime || !b.input.startTime)
            return a.input.startTime.has_value() && !b.input.startTime.has_value();
        return *a.input.startTime < *b.input.startTime;
    });

    // Each observation's figures are its own: work them out on every core.
    QList<Figures> figures =
        QtConcurrent::blockingMapped(o.observations, [](const Observation &obs) { return figuresOf(obs.input); });
    // Holds positions instead of pointers, because o.cards can move its elements as it grows.
    QHash<QString, qsizetype> cardIndex;
    // A Setting column only when an observation names one: without, the tables stay as they were.
    const bool withSetting = anySetting(o);
    for (qsizetype i = 0; i < o.observations.size(); ++i) {
        const Observation &obs = o.observations[i];
        // A reference, so that the ids stored below are still in figures when the second pass
        // reads them.
        Figures &f = figures[i];
        for (const matching::PlannedBehavior &p : matching::plannedBehaviors(obs.input)) {
            // There is nothing to measure without a method, so the behaviour gets no card; its
            // name is kept once per spelling for notes().
            if (p.method == Method::Unknown) {
                if (!o.noMethod.contains(p.name))
                    o.noMethod << p.name;
                continue;
            }
            const QString key = matching::identityOf(p);
            f.idOfCard.insert(key, p.id);
            // The first observation in page order that plans a behaviour sets the card's spelling
            // and its place on the page.
            if (!cardIndex.contains(key)) {
                cardIndex.insert(key, o.cards.size());
                Card card;
                card.name = p.name;
                card.method = p.method;
                card.columns = columnsFor(p.method);
                if (withSetting)
                    card.columns.insert(2, QStringLiteral(QT_TRANSLATE_NOOP("OverTime", "Setting")));
                card.measures = measuresFor(p.method);
                o.cards << card;
            }
        }
    }
    // The second pass waits until all cards exist, so each card gets a row for each observation,
    // including those that do not plan the behaviour. The hash runs in no fixed order, but cards
    // are reached by index, so their order on the page is unaffected.
    for (auto it = cardIndex.cbegin(); it != cardIndex.cend(); ++it) {
        Card &card = o.cards[it.value()];
        for (qsizetype i = 0; i < o.observations.size(); ++i) {
            const ObservationRecord &in = o.observations[i].input;
            const auto values = valuesOf(card.method, in, figures[i], figures[i].idOfCard.value(it.key()));
            QStringList row{dateText(in), results::fmtMinSec(in.sessionSeconds)};
            if (withSetting)
                row << (in.setting.isEmpty() ? results::kDash : in.setting);
            for (qsizetype m = 0; m < values.size(); ++m)
                row << pageText(card.measures[m].format, values[m]);
            card.values << values;
            card.rows << row;
        }
        card.chart = chartOf(card, o.observations);
    }
    addPhasesAndGoals(o);

    // More than one student when the names, or the initials, differ.
    QStringList names, initials, labels;
    // Names and initials are counted apart, so one file with only a name and one with only
    // initials are not taken for two students. The labels prefer the name and fall back on the
    // initials.
    for (const Observation &obs : o.observations) {
        const QString &name = obs.input.studentName;
        const QString &short_ = obs.input.studentInitials;
        if (!name.isEmpty() && !names.contains(name))
            names << name;
        if (!short_.isEmpty() && !initials.contains(short_))
            initials << short_;
        const QString label = name.isEmpty() ? short_ : name;
        if (!label.isEmpty() && !labels.contains(label))
            labels << label;
    }
    if (names.size() > 1 || initials.size() > 1)
        o.students = labels;
    return o;
}

// build, addPhasesAndGoals and csv all ask this, which keeps the Setting column, and the position
// of Phase after it, consistent between headings and rows.
bool anySetting(const Overview &overview)
{
    return std::any_of(overview.observations.cbegin(), overview.observations.cend(),
                       [](const Observation &o) { return !o.input.setting.isEmpty(); });
}

} // namespace fennick::trends
