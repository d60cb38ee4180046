#pragma once

#include "domain/observation/observation.h"
#include "domain/record/observation_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Agreement between two observers who recorded the same session: interval by
// interval, scored and unscored intervals and Cohen's kappa for the interval
// methods; total and per-interval count and duration for the others.
namespace fennick::agreement {

using observation::Observation;

// One figure of a row: a percentage (already × 100) or a kappa; none where its
// denominator is 0.
struct Measure {
    enum class Kind { Percent, Kappa };
    QString name;
    Kind kind = Kind::Percent;
    std::optional<double> value;
    std::optional<qint64> units; // the units compared, where the figure has them

    // "71.4 %", "0.42", "N/A"
    QString text() const;
    // As text() without " %": what the CSV holds.
    QString plainText() const;
    // Below the usual minimum (80 %, or 0.60 for kappa), before rounding.
    bool marked() const;
    // What a screen reader says: the text, and "below 80 %" when marked.
    QString accessibleText() const;
};

struct Row {
    QString behavior; // as the first observation spells it
    Method method = Method::Unknown;
    bool composite = false;
    qint64 units = 0; // interval rows: the intervals compared
    qint64 first = 0; // frequency and duration rows: each observer's total
    qint64 second = 0;
    QList<Measure> measures;
};

struct Table {
    QString title;
    QStringList columns;
    QList<QStringList> cells;
    QList<QList<bool>> marked;     // per cell
    QList<QStringList> accessible; // per cell: what a screen reader says
    QStringList notes;
};

struct Report {
    // Set when the pair cannot be compared; then nothing else is.
    QString refusal;
    QList<Row> intervalRows;
    QList<Row> frequencyRows;
    QList<Row> durationRows;
    QStringList intervalNotes;
    QStringList frequencyNotes;
    QStringList durationNotes;
    // Behaviours that were not compared, and why.
    QStringList matchingNotes;

    bool refused() const { return !refusal.isEmpty(); }
    bool anyMarked() const;
    // The three tables that have rows, in page order.
    QList<Table> tables() const;
    // Under the tables: what was not compared.
    QStringList closingNotes() const;
    // The marking's meaning when anything is marked; else empty.
    QString markedNote() const;
};

// Why two observations cannot be compared, or nothing.
std::optional<QString> refusalOf(const record::ObservationRecord &first, const record::ObservationRecord &second);

Report compare(const record::ObservationRecord &first, const record::ObservationRecord &second);

} // namespace fennick::agreement
