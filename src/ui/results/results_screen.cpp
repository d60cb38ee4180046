/*
 * Holds the state behind the results page. A session summary is read once and computed into
 * results, from which the chart and the table models are filled; getters and exports then read
 * those stored results. Two languages run side by side: the page's labels, tables and chart use
 * the interface's, while the narrative and most reports use the report language, which can change
 * later. Files go out through saveBytes and copies through finishCopy, and both need the services
 * to be set first. Whether the results are kept depends on the opened and saved flags, which a new
 * teacher's view clears.
 */
#include "results_screen.h"

#include "data/db/db_error.h"
#include "domain/journal/journal.h"
#include "domain/observation/observation_file.h"
#include "domain/record/record_keys.h"
#include "domain/results/event_csv.h"
#include "domain/results/family_summary.h"
#include "domain/time_util.h"
#include "platform/journal_files.h"
#include "ui/common/app_language.h"
#include "ui/common/observe_again.h"
#include "ui/common/page_support.h"
#include "ui/results/chart_image.h"
#include "ui/results/results_pdf.h"
#include "ui/results/results_report.h"
#include "ui/results/results_workbook.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

namespace fennick {

using namespace results;

// Computes results from an empty summary so that the getters have something valid to read. The
// summary does not count as read yet, so the first setSummary is still accepted.
ResultsScreenState::ResultsScreenState(QObject *parent)
    : PageState(parent), m_chartModel(new ResultsChartModel(this)), m_tables(new ResultsTableModel(this))
{
    m_results = Results::compute({});
}

// The summary is read during construction, so the computed signal goes out before the caller can
// connect to it. The values are ready as soon as the constructor returns.
ResultsScreenState::ResultsScreenState(const QVariantMap &summary, AppServices &services, QObject *parent)
    : PageState(parent), m_chartModel(new ResultsChartModel(this)), m_tables(new ResultsTableModel(this))
{
    setServices(&services);
    setSummary(summary);
}

void ResultsScreenState::setSummary(const QVariantMap &summary)
{
    // The first call wins even when its map is empty.
    if (m_read)
        return;
    m_read = true;
    // The report language starts as the interface's and must be set before computing, because the
    // results are computed in it. The chart comes from those results, and the signal goes last so
    // that listeners find everything filled.
    m_reportLanguage = interface_language::texts();
    m_results = Results::compute(summary, m_reportLanguage);
    m_chart = ChartData::fromResults(m_results);
    m_chartModel->setChart(m_chart);
    m_tables->setTables(results_report::tables(m_results, interface_language::texts()));
    emit computed();
}

QVariantList ResultsScreenState::summaryPairs() const
{
    QVariantList pairs;
    for (const auto &[label, value] : results_report::summaryPairs(m_results.input, interface_language::texts()))
        pairs << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    return pairs;
}

void ResultsScreenState::setReportLanguage(const QString &code)
{
    // Any code other than the Spanish one means English, so "fr" selects English too.
    const language::Code chosen = code == language::kSpanish ? language::Code::Spanish : language::Code::English;
    if (chosen == m_reportLanguage.code())
        return;
    m_reportLanguage = language::Texts::of(chosen);
    // Only the results take the new language. The tables and the chart model stay as they were,
    // since they follow the interface.
    m_results.setLanguage(m_reportLanguage);
    emit computed();
}

QVariantList ResultsScreenState::observerNotes() const
{
    QVariantList out;
    for (const notes::Note &n : m_results.input.notes)
        out << QVariantMap{
            {QStringLiteral("time"), n.timeText()},
            {QStringLiteral("interval"), n.intervalIndex >= 0 ? QString::number(n.intervalIndex + 1) : kDash},
            {QStringLiteral("text"), n.text}};
    return out;
}

void ResultsScreenState::setTeacherView(int view)
{
    // The range is checked before the cast, which relies on NotAsked being the lowest value and
    // Worse the highest. Out-of-range numbers and the current answer are ignored without a signal.
    if (view < int(notes::TeacherView::NotAsked) || view > int(notes::TeacherView::Worse) || view == teacherView())
        return;
    const auto v = notes::TeacherView(view);
    m_results.input.setTeacherView(v);
    emit teacherViewChanged();
    // The file no longer matches the new answer. Both flags must be cleared because either one
    // alone makes kept() true: an opened observation that was never saved would otherwise still
    // count as kept.
    if (m_saved || m_opened) {
        m_saved = false;
        m_opened = false;
        emit keptChanged();
    }
}

QString ResultsScreenState::recoveryNotice() const
{
    // The namespace is needed here: inside the class the plain name finds this method, which hides
    // the free function.
    return results::recoveryNotice(m_results.input, interface_language::texts());
}

QString ResultsScreenState::notCountedText() const
{
    return results_report::notCountedText(m_results.input, interface_language::texts());
}

// Changes kept() as well, which is why both properties share one signal.
void ResultsScreenState::setOpened(bool opened)
{
    if (m_opened == opened)
        return;
    m_opened = opened;
    emit keptChanged();
}

void ResultsScreenState::setJournal(const QString &path)
{
    if (m_journal == path)
        return;
    m_journal = path;
    emit journalChanged();
}

void ResultsScreenState::discardJournal()
{
    // Does nothing without a journal or services, so a second call is harmless. The path is
    // cleared only after the discard, which needs it.
    if (m_journal.isEmpty() || !m_services)
        return;
    m_services->journals().discard(m_journal);
    m_journal.clear();
    emit journalChanged();
}

FileWriter ResultsScreenState::observationWriter() const
{
    // Written on the worker thread from a copy of the summary, which shares
    // its data with this page's and is only read.
    return [summary = m_results.input.args, savedAt = formatTimestamp(nowMicros())](QIODevice &device) {
        return observation::writeJson(device, summary, savedAt, QStringLiteral("Corvanta " FENNICK_VERSION));
    };
}

QString ResultsScreenState::buildFullTxt() const { return results::buildFullTxt(m_results, m_reportLanguage); }

// Built from the plain-text report, so a change to that text shows up in both formats.
QString ResultsScreenState::buildRtf() const { return results::buildRtf(buildFullTxt(), m_reportLanguage); }

// Takes only the session's input, so the report language has no effect on it.
QByteArray ResultsScreenState::buildEventCsv() const { return results::buildEventCsv(m_results.input); }

QByteArray ResultsScreenState::buildPdf(const std::optional<QPageSize> &pageSize) const
{
    return results_report::pdf(m_results, m_chart, m_reportLanguage, pageSize);
}

namespace {
// The family's summary gets its language from each call, independent of the report language, with
// the same fallback to English.
language::Texts textsOf(const QString &code)
{
    return language::Texts::of(code == language::kSpanish ? language::Code::Spanish : language::Code::English);
}
} // namespace

QString ResultsScreenState::familySummaryText(const QString &language) const
{
    return results::buildFamilySummary(m_results, textsOf(language)).plainText();
}

QByteArray ResultsScreenState::buildFamilyPdf(const QString &language, const std::optional<QPageSize> &pageSize) const
{
    return results_report::familyPdf(m_results, textsOf(language), pageSize);
}

void ResultsScreenState::copyFamilySummary(const QString &language)
{
    finishCopy(m_services->clipboard().setText(familySummaryText(language)), tr("Family summary copied to clipboard."),
               tr("The family summary was not copied: %1"));
}

void ResultsScreenState::saveFamilySummary(const QString &language)
{
    // The PDF is built before the dialog is shown, so it holds the results as they were when
    // saving was asked for.
    saveBytes({QStringLiteral("PDF"), {QStringLiteral("pdf")}}, QStringLiteral("family-summary.pdf"),
              buildFamilyPdf(language));
}

// Drawn in the interface's language, as on the page. The copied chart and the PNG therefore follow
// the interface, while the chart inside the PDF is drawn separately in the report's language.
QImage ResultsScreenState::chartImage() const { return renderChartImage(m_chart, 1200, interface_language::texts()); }

void ResultsScreenState::copyChart()
{
    finishCopy(m_services->clipboard().setImage(chartImage()), tr("Chart copied to clipboard."),
               tr("The chart was not copied: %1"));
}

// Every format ends in saveBytes except a chart that cannot be drawn. The observation is the only
// one that marks the results as kept and discards the journal; exporting a report leaves both
// alone.
void ResultsScreenState::exportAs(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Observation: {
        QPointer<ResultsScreenState> self(this);
        // The callback holds the services by their own pointer, so the path is remembered even if
        // the page has gone by then. The page itself is touched only through the guarded pointer.
        saveBytes({QCoreApplication::translate("Files", "Corvanta observation"), {observation::kExtension}},
                  observation::suggestedFileName(m_results.input.args), observationWriter(),
                  [self, services = m_services](const QString &path) {
                      services->settings().rememberObservation(path);
                      if (self && !self->m_saved) {
                          self->m_saved = true;
                          emit self->keptChanged();
                      }
                      // Kept in a file now: the journal has done its work.
                      if (self)
                          self->discardJournal();
                  });
        return;
    }
    case ExportFormat::Txt:
        saveBytes({QStringLiteral("Text"), {QStringLiteral("txt")}}, QStringLiteral("results.txt"),
                  buildFullTxt().toUtf8());
        return;
    case ExportFormat::Rtf:
        saveBytes({QStringLiteral("RTF"), {QStringLiteral("rtf")}}, QStringLiteral("results.rtf"), buildRtf().toUtf8());
        return;
    case ExportFormat::Csv:
        saveBytes({QStringLiteral("CSV"), {QStringLiteral("csv")}}, QStringLiteral("results.csv"), buildEventCsv());
        return;
    case ExportFormat::Pdf:
        saveBytes({QStringLiteral("PDF"), {QStringLiteral("pdf")}}, QStringLiteral("results.pdf"), buildPdf());
        return;
    case ExportFormat::Workbook:
        // Built on the worker thread that writes the file: a long observation takes a while.
        saveBytes({QCoreApplication::translate("Files", "Excel workbook"), {QStringLiteral("xlsx")}},
                  QStringLiteral("results.xlsx"), results_workbook::writer(m_results, m_reportLanguage));
        return;
    case ExportFormat::ChartPng: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The image is encoded in memory first, so a failure is reported before any dialog opens.
        // The finished signal is still sent, after the message, because whoever waits for the
        // export would otherwise wait forever.
        if (!chartImage().save(&buffer, "PNG")) {
            say(tr("The file was not saved: the chart could not be drawn."));
            emit actionFinished();
            return;
        }
        saveBytes({QStringLiteral("PNG"), {QStringLiteral("png")}}, QStringLiteral("chart.png"), png);
        return;
    }
    }
}

void ResultsScreenState::saveBytes(const FileTypeGroup &group, const QString &suggestedName, const QByteArray &bytes,
                                   std::function<void(const QString &)> onSaved)
{
    // Wraps the bytes in a writer so that both overloads share one path through the dialog.
    saveBytes(group, suggestedName, writerOf(bytes), std::move(onSaved));
}

void ResultsScreenState::saveBytes(const FileTypeGroup &group, const QString &suggestedName, FileWriter write,
                                   std::function<void(const QString &)> onSaved)
{
    // The dialog and the write can outlast the page, so the finished signal is sent only if the
    // page still exists.
    QPointer<ResultsScreenState> self(this);
    saveThroughDialog(*m_services, group, suggestedName, std::move(write), std::move(onSaved), [self] {
        if (self)
            emit self->actionFinished();
    });
}

QVariantList ResultsScreenState::teacherViewChoices()
{
    QVariantList out;
    // The values are the numbers setTeacherView accepts, so the page can hand a choice straight
    // back.
    for (const notes::TeacherView v : notes::kTeacherViewChoices)
        out << QVariantMap{{QStringLiteral("label"), notes::teacherViewLabel(v, interface_language::texts())},
                           {QStringLiteral("value"), int(v)}};
    return out;
}

void ResultsScreenState::observeAgain()
{
    QPointer<ResultsScreenState> self(this);
    // Qualified because the method hides the free function of the same name. The plan page's data
    // comes back through observeAgainReady.
    fennick::observeAgain(
        *m_services, this, m_results.input, [self](const QVariantMap &page) { emit self->observeAgainReady(page); },
        [self] { emit self->actionFinished(); });
}

void ResultsScreenState::copyNarrativeToClipboard()
{
    // Copies the narrative in the current report language, which may differ from the page's
    // labels.
    finishCopy(m_services->clipboard().setText(m_results.narrative), tr("Narrative copied to clipboard."),
               tr("The narrative was not copied: %1"));
}

void ResultsScreenState::finishCopy(QFuture<void> copied, const QString &done, const QString &failed)
{
    // The shared ending of the three copy actions. The future is moved on, and the finished signal
    // is sent from the callback, not on return from here.
    fennick::finishCopy(*m_services, this, std::move(copied), done, failed, [this] { emit actionFinished(); });
}

} // namespace fennick
