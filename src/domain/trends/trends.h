#pragma once

#include "domain/observation/observation.h"
#include "domain/record/observation_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One student's observations side by side: per behaviour, a row of figures
// for each observation and a trend chart.
namespace fennick::trends {

// Fewer cannot show a trend; more would not fit on a page. The page and the command line both hold to it.
inline constexpr int kMinObservations = 2;
inline constexpr int kMaxObservations = 50;

using observation::Observation;

// A file that could not be opened, and why.
struct NotOpened {
    QString fileName;
    QString reason;
};

// One figure of a card's row, as the CSV names it.
struct Measure {
    enum class Format { Percent, Ratio, Count, Rate, Seconds };
    QString name;    // "% of intervals", "Target / peer", "Count", …
    QString subject; // "Target" or "Composite peer"
    Format format = Format::Percent;
};

// A line of the chart: one value per observation, none where it has none.
struct Series {
    QString name; // "Target", "Composite peer"
    bool dashed = false;
    QList<std::optional<double>> values;
    Subject subject = Subject::Target; // what the line is drawn for (its colour)
};

// Consecutive observations (page order) with the same phase name.
struct Phase {
    QString name;
    int first = 0; // observation indices, page order
    int last = 0;
};
// The phases of observations named `names` in page order; an empty name forms none.
QList<Phase> phasesOf(const QStringList &names);

// The least-squares line through points (x: the observation's place in page
// order); the level is the mean of y, the slope needs three points.
struct Fit {
    int count = 0;
    std::optional<double> level;
    std::optional<double> slope;
    double intercept = 0; // y at x = 0
    int firstX = 0;       // the first and last points' x
    int lastX = 0;
};
Fit fitOf(const QList<std::pair<int, double>> &points);

// A phase's figures for one line of a chart.
struct PhaseFigure {
    QString phase;
    int series = 0; // index into the chart's series
    Fit fit;
};

struct Chart {
    QString title;
    QStringList xLabels; // the observations' dates, one per observation
    QString unit;        // "%" or "per min"
    double yMax = 100;
    QList<Series> series;
    // The values in words, for a screen reader.
    QString description;
    // Empty without phases: the chart is drawn as it always was.
    QList<Phase> phases;
    QList<PhaseFigure> phaseFigures;
    std::optional<double> goal;
    // A point joins the one before it only within a phase.
    bool joins(int observation) const;
};

struct Card {
    QString name; // as spelled where it first appears
    Method method = Method::Unknown;
    QStringList columns;
    QList<QStringList> rows; // one per observation, page order
    QList<Measure> measures;
    // Per observation, per measure; none where the page shows —.
    QList<QList<std::optional<double>>> values;
    Chart chart;
    // Under the table, per phase and subject: "Baseline, Target: 3 observations, level 42.0 %, trend +4.2 % per
    // observation".
    QStringList phaseLines;
};

struct Overview {
    QList<Observation> observations; // page order: by session start, those without one last
    QList<Card> cards;
    QList<NotOpened> notOpened;
    QStringList noMethod; // behaviours that could not be shown, as spelled
    QStringList students; // the distinct students named, when more than one

    // Lines under the cards: files not opened, behaviours not shown.
    QStringList notes() const;
    // For the message bar, when the observations are of more than one student; else empty.
    QString studentsMessage() const;
};

// `chosen` in the order the user chose them.
Overview build(const QList<Observation> &chosen, const QList<NotOpened> &notOpened = {});

// Whether any observation names its setting (the tables and the CSV then show it).
bool anySetting(const Overview &overview);
// Whether any observation has a phase (the tables, charts and CSV then show them).
bool anyPhase(const Overview &overview);
// The highest goal a card's measure takes: 100 for a percentage.
double goalCeiling(const Card &card);
} // namespace fennick::trends
