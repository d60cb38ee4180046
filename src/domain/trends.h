#pragma once

#include "domain/results/summary_input.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One student's observations side by side: per behaviour, a row of figures
// for each observation and a trend chart.
namespace fennick::trends {

struct Observation {
    results::ResultsInput input;
    QString fileName;
};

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
};

struct Chart {
    QString title;
    QStringList xLabels; // the observations' dates, one per observation
    QString unit;        // "%" or "per min"
    double yMax = 100;
    QList<Series> series;
    // The values in words, for a screen reader.
    QString description;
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

// A value as the page shows it ("30.0 %", "2.5×", "02:30"), or as the CSV holds it (no units).
QString pageText(Measure::Format format, const std::optional<double> &value);
QString csvText(Measure::Format format, const std::optional<double> &value);

// Whether any observation names its setting (the tables and the CSV then show it).
bool anySetting(const Overview &overview);

// One row per observation, behaviour and measure, in page order; UTF-8 with a
// byte-order mark, CRLF line ends.
QByteArray csv(const Overview &overview);

} // namespace fennick::trends
