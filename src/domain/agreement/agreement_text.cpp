/*
 * Turns a finished Report into words: table cells, notes, a plain-text copy and a CSV. Each
 * Measure formats itself, and tables() gathers those texts with their marks and spoken forms into
 * Tables. copyText() builds on headerOf(), tables() and the closing notes, while csv() goes back
 * to the raw rows and skips the tables. Nothing is computed or changed here, so the calls may come
 * in any order. A refused report keeps its reason in the copied text but yields no CSV.
 */
#include "agreement_text.h"

#include "domain/record/record_keys.h"
#include "domain/results/event_csv.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace fennick::agreement {

using record::ObservationRecord;

namespace {
// Shown for a measure without a value, in the tables and the CSV alike.
const QString kNotApplicable = QStringLiteral("N/A");
} // namespace

QString intervalLengthText(int seconds) { return QStringLiteral("%1 s").arg(seconds); }

// --- Measures ----------------------------------------------------------------------------

QString Measure::plainText() const
{
    if (!value)
        return kNotApplicable;
    // Kappa runs from -1 to 1, so it gets two decimals where a percentage gets one.
    return results::formatFixed(*value, kind == Kind::Kappa ? 2 : 1);
}

QString Measure::text() const
{
    if (!value || kind == Kind::Kappa)
        return plainText();
    return plainText() + QStringLiteral(" %");
}

bool Measure::marked() const
{
    // A measure that could not be computed is not a low one, so "N/A" is never marked.
    if (!value)
        return false;
    // The stored value is compared, not its text: 79.96 is marked even where one decimal shows it
    // as 80.0, and exactly 80 or 0.60 is not.
    return kind == Kind::Kappa ? *value < 0.60 : *value < 80.0;
}

QString Measure::accessibleText() const
{
    if (!marked())
        return text();
    // The mark is put into words after the figure, as in "71.4 %, below 80 %", so that it does not
    // depend on sight.
    return text() + (kind == Kind::Kappa ? QCoreApplication::translate("Agreement", ", below 0.60")
                                         : QCoreApplication::translate("Agreement", ", below 80 %"));
}

// --- Tables, notes, header, copy, CSV ---------------------------------------------------

QList<Table> Report::tables() const
{
    QList<Table> out;
    // Appends one row to the three parallel lists of a table. The lead cells come first, then one
    // cell per measure in list order, so the measures of a row must follow the order of the column
    // titles after the lead.
    auto addRow = [](Table &t, const QStringList &lead, const QList<Measure> &measures) {
        QStringList cells = lead, spoken = lead;
        // Lead cells are never marked, but they need entries so that a column index means the same
        // cell in all three lists.
        QList<bool> marks(lead.size(), false);
        for (const Measure &m : measures) {
            cells << m.text();
            spoken << m.accessibleText();
            marks << m.marked();
        }
        t.cells << cells;
        t.accessible << spoken;
        t.marked << marks;
    };
    if (!intervalRows.isEmpty()) {
        // The three empty lists are cells, marked and accessible, in the order Table declares
        // them; addRow fills them together.
        Table t{
            QCoreApplication::translate("Agreement", "Interval agreement"),
            {QCoreApplication::translate("Agreement", "Behavior"), QCoreApplication::translate("Agreement", "Subject"),
             QCoreApplication::translate("Agreement", "Intervals"),
             QCoreApplication::translate("Agreement", "Interval-by-interval"),
             QCoreApplication::translate("Agreement", "Scored"), QCoreApplication::translate("Agreement", "Unscored"),
             QCoreApplication::translate("Agreement", "Kappa")},
            {},
            {},
            {},
            intervalNotes};
        for (const Row &r : intervalRows)
            addRow(t,
                   {r.behavior,
                    r.composite ? QCoreApplication::translate("Agreement", "Composite peer")
                                : QCoreApplication::translate("Agreement", "Target"),
                    QString::number(r.units)},
                   r.measures);
        out << t;
    }
    if (!frequencyRows.isEmpty()) {
        Table t{QCoreApplication::translate("Agreement", "Frequency agreement"),
                {QCoreApplication::translate("Agreement", "Behavior"),
                 QCoreApplication::translate("Agreement", "First"), QCoreApplication::translate("Agreement", "Second"),
                 QCoreApplication::translate("Agreement", "Total count"),
                 QCoreApplication::translate("Agreement", "Mean per interval"),
                 QCoreApplication::translate("Agreement", "Exact per interval")},
                {},
                {},
                {},
                frequencyNotes};
        for (const Row &r : frequencyRows)
            addRow(t, {r.behavior, QString::number(r.first), QString::number(r.second)}, r.measures);
        out << t;
    }
    if (!durationRows.isEmpty()) {
        Table t{QCoreApplication::translate("Agreement", "Duration agreement"),
                {QCoreApplication::translate("Agreement", "Behavior"),
                 QCoreApplication::translate("Agreement", "First"), QCoreApplication::translate("Agreement", "Second"),
                 QCoreApplication::translate("Agreement", "Total duration"),
                 QCoreApplication::translate("Agreement", "Mean per interval")},
                {},
                {},
                {},
                durationNotes};
        // The totals are shown as minutes and seconds here, where the frequency table shows plain
        // counts.
        for (const Row &r : durationRows)
            addRow(t, {r.behavior, results::fmtMinSec(r.first), results::fmtMinSec(r.second)}, r.measures);
        out << t;
    }
    return out;
}

QStringList Report::closingNotes() const
{
    // Starts from the reasons single behaviors were left out; these can exist beside filled
    // tables.
    QStringList out = matchingNotes;
    // The general sentence goes ahead of the reasons. A refused report has no rows either, but its
    // refusal already explains that.
    if (!refused() && intervalRows.isEmpty() && frequencyRows.isEmpty() && durationRows.isEmpty())
        out.prepend(QCoreApplication::translate("Agreement", "No behavior could be compared."));
    return out;
}

QString Report::markedNote() const
{
    return anyMarked() ? QCoreApplication::translate(
                             "Agreement", "Marked: below 80 % agreement (below 0.60 for kappa), the usual minimum.")
                       : QString();
}

QList<QPair<QString, QString>> headerOf(const Observation &o)
{
    const ObservationRecord &in = o.input;
    // The full name wins, then the initials, then a dash, so the Student line is always present.
    // Observer and Setting are left out when empty.
    QString student = in.studentName;
    if (student.isEmpty())
        student = in.studentInitials;
    QList<QPair<QString, QString>> pairs{
        {QCoreApplication::translate("Agreement", "Student"), student.isEmpty() ? results::kDash : student},
    };
    if (!in.observer.isEmpty())
        pairs.append({QCoreApplication::translate("Agreement", "Observer"), in.observer});
    if (!in.setting.isEmpty())
        pairs.append({QCoreApplication::translate("Agreement", "Setting"), in.setting});
    pairs += {
        {QCoreApplication::translate("Agreement", "Start"),
         in.startTime ? results::fmtDateTime(*in.startTime) : results::kDash},
        {QCoreApplication::translate("Agreement", "Interval length"), intervalLengthText(in.intervalSeconds)},
        {QCoreApplication::translate("Agreement", "Intervals planned"), QString::number(in.numIntervals)},
        {QCoreApplication::translate("Agreement", "Composite peer"),
         in.useComposite ? QCoreApplication::translate("Agreement", "Included")
                         : QCoreApplication::translate("Agreement", "Not included")},
        {QCoreApplication::translate("Agreement", "File"), o.fileName},
    };
    return pairs;
}

QString copyText(const Observation &first, const Observation &second, const Report &report)
{
    QString out;
    // Who observed, first of all, when either observer gave a name.
    if (!first.input.observer.isEmpty() || !second.input.observer.isEmpty()) {
        auto name = [](const Observation &o) {
            return o.input.observer.isEmpty() ? QCoreApplication::translate("Agreement", "not named")
                                              : o.input.observer;
        };
        // Both names go into one arg() call, which replaces the markers in a single pass; chained
        // calls would also replace a "%2" typed inside the first name.
        out += QCoreApplication::translate("Agreement", "Observers: %1 (first) and %2 (second)\n")
                   .arg(name(first), name(second));
    }
    out += QCoreApplication::translate("Agreement", "Observer Agreement\n");
    auto header = [&out](const QString &title, const Observation &o) {
        out += u'\n' + title + u'\n';
        for (const auto &pair : headerOf(o))
            out += pair.first + QStringLiteral(": ") + pair.second + u'\n';
    };
    header(QCoreApplication::translate("Agreement", "First observer"), first);
    header(QCoreApplication::translate("Agreement", "Second observer"), second);
    if (report.refused()) {
        // Both headers are already written, so the reader still sees which observations were
        // refused and why.
        out += u'\n' + report.refusal + u'\n';
        return out;
    }
    for (const Table &t : report.tables()) {
        out += u'\n' + t.title + u'\n' + t.columns.join(u'\t') + u'\n';
        for (const QStringList &cells : t.cells)
            out += cells.join(u'\t') + u'\n';
        for (const QString &note : t.notes)
            out += note + u'\n';
    }
    QStringList closing = report.closingNotes();
    // The meaning of the marks comes last, after the notes on what was not compared.
    if (const QString marked = report.markedNote(); !marked.isEmpty())
        closing << marked;
    if (!closing.isEmpty())
        out += u'\n' + closing.join(u'\n') + u'\n';
    return out;
}

QByteArray csv(const Report &report)
{
    // Not even the byte-order mark or the title line is written, so a caller can test for an empty
    // result.
    if (report.refused())
        return {};
    QString out;
    // Text such as "71.4" or "-0.25" matches and bypasses csvField; "N/A" does not match and goes
    // through it.
    auto field = [](const QString &text) {
        // A plain number (a negative kappa too) is written as it is.
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        return number.match(text).hasMatch() ? text : results::csvField(text);
    };
    out += QStringLiteral("Behavior,Method,Subject,Measure,Value,Units compared\r\n");
    // Goes through the lists by pointer, which avoids copying them. Each measure gets its own
    // line, so a row with three measures gives three lines and a row with none gives nothing.
    // Missing units leave the last field empty, which keeps six fields on the line.
    for (const QList<Row> *rows : {&report.intervalRows, &report.frequencyRows, &report.durationRows})
        for (const Row &r : *rows)
            for (const Measure &m : r.measures)
                out += QStringList{results::csvField(r.behavior),
                                   results::prettyMethodShort(r.method),
                                   r.composite ? kCompositePeerName : kTargetName,
                                   m.name,
                                   field(m.plainText()),
                                   m.units ? QString::number(*m.units) : QString()}
                           .join(u',') +
                       QStringLiteral("\r\n");
    // The three bytes are the UTF-8 byte-order mark, by which spreadsheet programs recognise the
    // encoding.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace fennick::agreement
