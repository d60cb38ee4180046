/*
 * Builds the results workbook on disk: write() opens a book on the path, fills the sheets one
 * after another from the same Results, and returns what closing the book reports. Each function
 * that fills a sheet adds it and keeps a running zero-based row, which moves on once the row's
 * cells are written. Measured values go in as numbers with a cell style, names and headings as
 * text. Most values that are absent leave a blank cell or no row, so that they are not mistaken
 * for a zero.
 */
#include "results_workbook.h"

#include "domain/models/behavior_catalogue.h"
#include "domain/results/event_csv.h"
#include "domain/results/narrative.h"
#include "domain/results/reports.h"
#include "platform/xlsx.h"
#include "ui/results/results_report.h"

#include <QHash>

namespace fennick::results_workbook {

using namespace results;
using xlsx::Style;

namespace {

// A table's title and header row; the next free row.
int tableHead(xlsx::Workbook &book, int sheet, int row, const QString &title, const QStringList &columns)
{
    // With row 10 coming in, the title lands on row 10, the headers on row 11, and 12 comes back
    // for the first data row. `row` is a copy here, so the caller has to take the returned value.
    book.text(sheet, row++, 0, title, Style::Bold);
    for (int c = 0; c < columns.size(); ++c)
        book.text(sheet, row, c, columns[c], Style::Header);
    return row + 1;
}

void summarySheet(xlsx::Workbook &book, const Results &r, const language::Texts &lang)
{
    const ResultsInput &in = r.input;
    const int sheet = book.addSheet(QStringLiteral("Summary"));
    book.columnWidth(sheet, 0, 0, 34);
    book.fitToPageWidth(sheet, true);
    book.columnWidth(sheet, 1, 4, 22);
    int row = 0;
    book.text(sheet, row, 0, lang.translate("Report", "Corvanta — Results"), Style::Title);
    row += 2;
    // Both lambdas hold `row` by reference. label() does not move on, so a value can go beside it;
    // textRow() does, and for an empty value it writes nothing and uses no row, so no gap is left.
    auto label = [&](const QString &text) { book.text(sheet, row, 0, text, Style::Bold); };
    auto textRow = [&](const QString &name, const QString &value) {
        if (value.isEmpty())
            return;
        label(name);
        book.text(sheet, row++, 1, value);
    };
    textRow(lang.translate("Workbook", "Student"), in.studentName);
    textRow(lang.translate("Workbook", "Initials"), in.studentInitials);
    // The start keeps its label even without a start time, the cell beside it blank, which is why
    // the row moves on outside the if.
    label(lang.translate("ResultsReport", "Session start"));
    if (in.startTime)
        book.dateTime(sheet, row, 1, toLocalDateTime(*in.startTime));
    ++row;
    label(lang.translate("ResultsReport", "Session time"));
    // Excel counts time in days, so seconds become a fraction of a day before a time style can
    // show them.
    book.number(sheet, row++, 1, xlsx::dayFraction(double(in.sessionSeconds)), Style::MinSec);
    textRow(lang.translate("ResultsReport", "Setting"), in.setting);
    textRow(lang.translate("ResultsReport", "Observer"), in.observer);
    textRow(lang.translate("ResultsReport", "Reason"), in.reason);
    textRow(lang.translate("Workbook", "Phase"), in.phase);
    label(lang.translate("Workbook", "Interval length (seconds)"));
    book.number(sheet, row++, 1, in.intervalSeconds, Style::Integer);
    label(lang.translate("ResultsReport", "Target intervals"));
    book.number(sheet, row++, 1, in.numIntervals, Style::Integer);
    textRow(lang.translate("ResultsReport", "Composite peer"), in.useComposite
                                                                   ? lang.translate("ResultsReport", "Included")
                                                                   : lang.translate("ResultsReport", "Not included"));

    // The tables as the page shows them, their cells as numbers.
    for (const ResultsTable &t : results_report::tables(r, lang)) {
        // One blank row above each table. Title and headers come from `t`, but the cells below
        // come from `r`, because `t.rows` holds text and not numbers.
        ++row;
        row = tableHead(book, sheet, row, t.title, t.columns);
        if (t.kind == ResultsTable::Kind::Interval) {
            for (const IntervalRow &i : r.intervals.rows) {
                book.text(sheet, row, 0, catalogue::shown(i.name, lang));
                // Without a target interval both cells stay blank. The composite pair has its own
                // check and fixed columns, so it does not slide left when the target pair is
                // missing.
                if (r.intervals.targetIntervalCount >= 1) {
                    book.number(sheet, row, 1, double(i.targetMarks), Style::Integer);
                    // Excel's percent formats multiply by 100 for display: 85 is stored as 0.85 to
                    // read as 85 percent.
                    book.number(sheet, row, 2, i.targetPct / 100.0, Style::Percent1);
                }
                if (r.intervals.compositeIntervalCount >= 1) {
                    book.number(sheet, row, 3, double(i.compositeMarks), Style::Integer);
                    book.number(sheet, row, 4, i.compositePct / 100.0, Style::Percent1);
                }
                ++row;
            }
        } else if (t.kind == ResultsTable::Kind::Frequency) {
            for (const FreqRow &f : r.freq.rows) {
                book.text(sheet, row, 0, catalogue::shown(f.name, lang));
                book.number(sheet, row, 1, double(f.count), Style::Integer);
                if (in.sessionSeconds > 0) // no rate without time to divide by
                    book.number(sheet, row, 2, f.perMinute, Style::Fixed2);
                ++row;
            }
        } else {
            for (const DurRow &d : r.dur.rows) {
                book.text(sheet, row, 0, catalogue::shown(d.name, lang));
                book.number(sheet, row++, 1, xlsx::dayFraction(double(d.totalSeconds)), Style::MinSec);
            }
            if (!t.note.isEmpty())
                book.text(sheet, row++, 0, t.note);
        }
    }

    ++row;
    // The stored narrative serves when it is already in the language asked for; otherwise it is
    // built again from the same results, to match the headings. Below, an empty line still takes a
    // row, and a line of 300 characters asks for 300 / 130 + 1 = 3 lines.
    book.text(sheet, row++, 0, lang.translate("ResultsReport", "Narrative"), Style::Bold);
    const QString narrative =
        lang.code() == r.language ? r.narrative : buildNarrative(in, r.freq, r.dur, r.intervals, lang);
    // Each line across the tables' width, wrapped there: about 130 characters a line.
    for (const QString &line : narrative.split(u'\n'))
        book.paragraph(sheet, row++, 0, 4, line, int(line.size() / 130) + 1);
}

// The event log of the CSV, column for column, its times as numbers.
void eventsSheet(xlsx::Workbook &book, const ResultsInput &in)
{
    const int sheet = book.addSheet(QStringLiteral("Events"));
    // The position of a header is the column number used in the loop below, so a new column has to
    // be added in both places and in the widths.
    const QStringList header{QStringLiteral("Behavior"),     QStringLiteral("Actor"),    QStringLiteral("Method"),
                             QStringLiteral("Action"),       QStringLiteral("Subject"),  QStringLiteral("Interval"),
                             QStringLiteral("Session time"), QStringLiteral("Timestamp")};
    book.columnWidth(sheet, 0, 0, 28);
    book.fitToPageWidth(sheet, true);
    book.columnWidth(sheet, 1, 5, 14);
    book.columnWidth(sheet, 6, 6, 13);
    book.columnWidth(sheet, 7, 7, 20);
    for (int c = 0; c < header.size(); ++c)
        book.text(sheet, 0, c, header[c], Style::Header);
    // A hundred thousand rows: each repeated text is made UTF-8 once, and the
    // zone's offset is looked up once a quarter of an hour (localOffsetMsecs).
    QHash<QString, QByteArray> utf8;
    // The reference points into the hash, where a later insert may move the entry, so each result
    // is passed straight to one call and not kept.
    auto once = [&utf8](const QString &text) -> const QByteArray & {
        auto it = utf8.find(text);
        if (it == utf8.end())
            it = utf8.insert(text, xlsx::cellText(text).toUtf8());
        return *it;
    };
    // An Excel date has no time zone, so the local offset is added before the conversion. The
    // division drops what is below a millisecond.
    auto localMsecs = [](Micros t) {
        const qint64 ms = t / 1000;
        return ms + localOffsetMsecs(ms);
    };
    TimestampParser parser;
    int row = 1;
    for (const EventFields &e : in.events) {
        book.textUtf8(sheet, row, 0, once(in.displayName(e.behaviorId)));
        book.textUtf8(sheet, row, 1, once(actorText(in.actorOf(e.behaviorId))));
        book.textUtf8(sheet, row, 2, once(prettyMethodShort(e.namedMethod.value_or(Method::Unknown))));
        book.textUtf8(sheet, row, 3, once(e.actionText.isEmpty() ? kDash : e.actionText));
        book.textUtf8(sheet, row, 4, once(subjectText(e)));
        // intervalIndex counts from 0: index 0 is written as 1, and a negative one leaves the cell
        // blank.
        if (e.intervalIndex >= 0)
            book.number(sheet, row, 5, double(e.intervalIndex + 1), Style::Integer);
        const std::optional<Micros> at = parser.parse(e.timestamp);
        // Plain seconds here, not a fraction of a day as on the summary: an event 90,500,000
        // microseconds after the start gives 90.5. An event stamped before the start gets no
        // value.
        if (at && in.startTime && *at >= *in.startTime)
            book.number(sheet, row, 6, double(*at - *in.startTime) / 1e6, Style::Fixed1);
        // A timestamp that does not parse is kept as text, so the row still shows what the log
        // holds.
        if (at)
            book.number(sheet, row, 7, xlsx::excelSerial(localMsecs(*at)), Style::DateTime);
        else if (!e.timestamp.isEmpty())
            book.text(sheet, row, 7, e.timestamp);
        ++row;
    }
    book.freezeRows(sheet, 1);
    // `row` is one past the last event: three events leave it at 4 and the filter ends at row 3.
    // With no events it covers the header alone.
    book.autofilter(sheet, 0, std::max(0, row - 1), int(header.size()) - 1);
}

void notesSheet(xlsx::Workbook &book, const ResultsInput &in)
{
    // Returns before the sheet is added, so a workbook without notes has no empty sheet.
    if (in.notes.isEmpty())
        return;
    const int sheet = book.addSheet(QStringLiteral("Notes"));
    book.columnWidth(sheet, 2, 2, 80);
    book.fitToPageWidth(sheet);
    const QStringList header{QStringLiteral("Session time"), QStringLiteral("Interval"), QStringLiteral("Note")};
    for (int c = 0; c < header.size(); ++c)
        book.text(sheet, 0, c, header[c], Style::Header);
    int row = 1;
    for (const notes::Note &n : in.notes) {
        if (n.sessionSeconds >= 0)
            book.number(sheet, row, 0, xlsx::dayFraction(double(n.sessionSeconds)), Style::MinSec);
        if (n.intervalIndex >= 0)
            book.number(sheet, row, 1, double(n.intervalIndex + 1), Style::Integer);
        book.text(sheet, row++, 2, n.text);
    }
    book.freezeRows(sheet, 1);
}

} // namespace

QString write(const Results &r, const language::Texts &lang, const QString &path)
{
    xlsx::Workbook book(path);
    book.setProperties(lang.translate("Report", "Corvanta — Results"), QStringLiteral("Corvanta"));
    summarySheet(book, r, lang);
    eventsSheet(book, r.input);
    notesSheet(book, r.input);
    // No result of the calls above is looked at, so what close() returns is the error report for
    // the whole write.
    return book.close();
}

FileWriter writer(const Results &r, const language::Texts &lang)
{
    return xlsx::fileWriter([r, lang](const QString &path) { return write(r, lang, path); });
}

} // namespace fennick::results_workbook
