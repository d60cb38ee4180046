/*
 * Turns computed results into what a reader sees: label and value pairs, tables, a note on
 * unfinished durations, and two PDFs. The functions keep no state; each works from its arguments,
 * and the same `lang` is handed down through the calls so that one report stays in one language.
 * pdf() gathers the pieces into a ResultsPdfContent and leaves the layout to buildResultsPdf,
 * while familyPdf() lays out a separate summary but shares the footer and the choice of paper.
 */
#include "results_report.h"

#include "domain/models/behavior_catalogue.h"
#include "domain/record/session_record.h"
#include "domain/results/family_summary.h"
#include "domain/results/reports.h"
#include "ui/results/chart_image.h"
#include "ui/results/results_pdf.h"

namespace fennick::results_report {

using namespace results;

// The first five pairs are present whatever the input holds, with a dash for a missing start time;
// setting, observer and reason follow only when filled in, so no label stands without a value.
QList<QPair<QString, QString>> summaryPairs(const ResultsInput &in, const language::Texts &lang)
{
    QList<QPair<QString, QString>> pairs{
        {lang.translate("ResultsReport", "Session start"), in.startTime ? fmtDateTime(*in.startTime, lang) : kDash},
        {lang.translate("ResultsReport", "Session time"), fmtMinSec(in.sessionSeconds)},
        {lang.translate("ResultsReport", "Interval length"),
         lang.translate("ResultsReport", "%1s").arg(in.intervalSeconds)},
        {lang.translate("ResultsReport", "Target intervals"), QString::number(in.numIntervals)},
        {lang.translate("ResultsReport", "Composite peer"), in.useComposite
                                                                ? lang.translate("ResultsReport", "Included")
                                                                : lang.translate("ResultsReport", "Not included")},
    };
    if (!in.setting.isEmpty())
        pairs << qMakePair(lang.translate("ResultsReport", "Setting"), in.setting);
    if (!in.observer.isEmpty())
        pairs << qMakePair(lang.translate("ResultsReport", "Observer"), in.observer);
    if (!in.reason.isEmpty())
        pairs << qMakePair(lang.translate("ResultsReport", "Reason"), in.reason);
    return pairs;
}

// Each row must give its cells in the order of the column list: the PDF fills cells by position,
// drops those beyond the last column and leaves missing ones blank.
QList<ResultsTable> tables(const Results &r, const language::Texts &lang)
{
    QList<ResultsTable> out;
    const QString behavior = lang.translate("ResultsReport", "Behavior");
    if (!r.intervals.rows.isEmpty()) {
        // The two empty braces are the rows, appended below, and the note, which only the duration
        // table uses.
        ResultsTable t{lang.translate("ResultsReport", "Interval Behaviors"),
                       {behavior, lang.translate("ResultsReport", "Occurrences (Target)"),
                        lang.translate("ResultsReport", "% (Target)"),
                        lang.translate("ResultsReport", "Occurrences (Composite)"),
                        lang.translate("ResultsReport", "% (Composite)")},
                       {},
                       {},
                       ResultsTable::Kind::Interval};
        for (const IntervalRow &row : r.intervals.rows)
            t.rows << QStringList{catalogue::shown(row.name, lang), row.targetText, pctText(row.targetPct, lang),
                                  row.compositeText, pctText(row.compositePct, lang)};
        out << t;
    }
    if (!r.freq.rows.isEmpty()) {
        ResultsTable t{
            lang.translate("ResultsReport", "Frequency"),
            {behavior, lang.translate("ResultsReport", "Count"), lang.translate("ResultsReport", "Rate / min")},
            {},
            {},
            ResultsTable::Kind::Frequency};
        for (const FreqRow &row : r.freq.rows)
            t.rows << QStringList{catalogue::shown(row.name, lang), QString::number(row.count),
                                  rateText(row.perMinute, lang)};
        out << t;
    }
    const QString note = notCountedText(r.input, lang);
    // A note alone is enough for this table. With no rows the PDF then prints the title and the
    // note without a grid, so durations left out of the totals are still mentioned.
    if (!r.dur.rows.isEmpty() || !note.isEmpty()) {
        ResultsTable t{lang.translate("ResultsReport", "Duration"),
                       {behavior, lang.translate("ResultsReport", "Total")},
                       {},
                       note,
                       ResultsTable::Kind::Duration};
        for (const DurRow &row : r.dur.rows)
            t.rows << QStringList{catalogue::shown(row.name, lang), fmtMinSec(row.totalSeconds)};
        out << t;
    }
    return out;
}

QString notCountedText(const ResultsInput &in, const language::Texts &lang)
{
    QStringList names = openDurationNames(in);
    if (names.isEmpty())
        return {};
    // Names are put into the report's language before joining; two names A and B end the sentence
    // as "A, B.".
    for (QString &name : names)
        name = catalogue::shown(name, lang);
    return lang.translate("ResultsReport", "Not counted (still timing when the session ended): %1.")
        .arg(names.join(QStringLiteral(", ")));
}

namespace {

// The full name stands in when there are no initials. The date is taken after conversion to local
// time, so a session begun near midnight carries the local day.
PdfFooter footerOf(const ResultsInput &in, const language::Texts &lang)
{
    PdfFooter footer;
    footer.student = in.studentInitials.isEmpty() ? in.studentName : in.studentInitials;
    footer.date = in.startTime ? lang.longDate(toLocalDateTime(*in.startTime).date()) : kDash;
    footer.pageOf = lang.translate("ResultsReport", "Page %1 of %2");
    return footer;
}

} // namespace

QByteArray pdf(const Results &r, const ChartData &chart, const language::Texts &lang,
               const std::optional<QPageSize> &pageSize)
{
    const ResultsInput &in = r.input;
    ResultsPdfContent content;
    content.title = lang.translate("Report", "Corvanta — Results");
    // The order matters: writeReport picks these by position, 0 for the summary, 1 for the
    // narrative and 2 for the notes.
    content.headings = {lang.translate("ResultsReport", "Session Summary"),
                        lang.translate("ResultsReport", "Narrative"),
                        lang.translate("ResultsReport", "Observer notes")};
    content.pageOf = lang.translate("ResultsReport", "Page %1 of %2");
    content.notice = recoveryNotice(in, lang);
    content.summary = summaryPairs(in, lang);
    content.tables = tables(r, lang);
    // Without bars the image stays null, and writeReport then leaves the chart out.
    if (!chart.isEmpty())
        content.chart = renderChartImage(chart, 1200, lang);
    // The stored narrative is reused only when it is already in the report's language; otherwise
    // it is built again from the same results, so that text and tables agree.
    content.narrative = lang.code() == r.language ? r.narrative : buildNarrative(in, r.freq, r.dur, r.intervals, lang);
    for (const notes::Note &n : in.notes)
        content.notes << n.reportLine(lang);
    content.teacherView = notes::teacherViewSentence(in.teacherView, lang);
    const PdfFooter footer = footerOf(in, lang);
    content.footerStudent = footer.student;
    content.footerDate = footer.date;
    // A given page size wins; otherwise a system locale with US units gets Letter and others A4,
    // whatever the report's language.
    return buildResultsPdf(content, pageSize.value_or(pdfPageSizeFor(QLocale::system())));
}

QByteArray familyPdf(const Results &r, const language::Texts &lang, const std::optional<QPageSize> &pageSize)
{
    return buildFamilyPdf(buildFamilySummary(r, lang), footerOf(r.input, lang),
                          pageSize.value_or(pdfPageSizeFor(QLocale::system())));
}

} // namespace fennick::results_report
