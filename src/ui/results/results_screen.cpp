#include "results_screen.h"

#include "data/db/db_error.h"
#include "domain/journal/journal.h"
#include "domain/observation/observation_file.h"
#include "domain/record/record_keys.h"
#include "domain/results/event_csv.h"
#include "domain/time_util.h"
#include "platform/journal_files.h"
#include "ui/common/app_language.h"
#include "ui/common/observe_again.h"
#include "ui/common/page_support.h"
#include "ui/results/chart_image.h"
#include "ui/results/results_pdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

namespace fennick {

using namespace results;

ResultsScreenState::ResultsScreenState(QObject *parent)
    : PageState(parent), m_chartModel(new ResultsChartModel(this)), m_tables(new ResultsTableModel(this))
{
    m_results = Results::compute({});
}

ResultsScreenState::ResultsScreenState(const QVariantMap &summary, AppServices &services, QObject *parent)
    : PageState(parent), m_chartModel(new ResultsChartModel(this)), m_tables(new ResultsTableModel(this))
{
    setServices(&services);
    setSummary(summary);
}

void ResultsScreenState::setSummary(const QVariantMap &summary)
{
    if (m_read)
        return;
    m_read = true;
    m_results = Results::compute(summary);
    m_chart = ChartData::fromResults(m_results);
    m_chartModel->setChart(m_chart);
    m_tables->setTables(buildTables());
    emit computed();
}

QVariantList ResultsScreenState::summaryPairs() const
{
    const record::ObservationRecord &in = m_results.input;
    auto pair = [](const QString &label, const QString &value) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    };
    QVariantList pairs{
        pair(tr("Session start"), in.startTime ? fmtDateTime(*in.startTime) : kDash),
        pair(tr("Session time"), fmtMinSec(in.sessionSeconds)),
        pair(tr("Interval length"), QStringLiteral("%1s").arg(in.intervalSeconds)),
        pair(tr("Target intervals"), QString::number(in.numIntervals)),
        pair(tr("Composite peer"), in.useComposite ? tr("Included") : tr("Not included")),
    };
    if (!in.setting.isEmpty())
        pairs << pair(tr("Setting"), in.setting);
    if (!in.observer.isEmpty())
        pairs << pair(tr("Observer"), in.observer);
    if (!in.reason.isEmpty())
        pairs << pair(tr("Reason"), in.reason);
    return pairs;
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
    if (view < int(notes::TeacherView::NotAsked) || view > int(notes::TeacherView::Worse) || view == teacherView())
        return;
    const auto v = notes::TeacherView(view);
    m_results.input.setTeacherView(v);
    emit teacherViewChanged();
    if (m_saved || m_opened) {
        m_saved = false;
        m_opened = false;
        emit keptChanged();
    }
}

QList<ResultsTable> ResultsScreenState::buildTables() const
{
    QList<ResultsTable> out;
    if (!m_results.intervals.rows.isEmpty()) {
        ResultsTable t{tr("Interval Behaviors"),
                       {tr("Behavior"), tr("Occurrences (Target)"), tr("% (Target)"), tr("Occurrences (Composite)"),
                        tr("% (Composite)")},
                       {},
                       {}};
        for (const IntervalRow &r : m_results.intervals.rows)
            t.rows << QStringList{r.name, r.targetText, pctText(r.targetPct), r.compositeText, pctText(r.compositePct)};
        out << t;
    }
    if (!m_results.freq.rows.isEmpty()) {
        ResultsTable t{tr("Frequency"), {tr("Behavior"), tr("Count"), tr("Rate / min")}, {}, {}};
        for (const FreqRow &r : m_results.freq.rows)
            t.rows << QStringList{r.name, QString::number(r.count), rateText(r.perMinute)};
        out << t;
    }
    const QString note = notCountedText();
    if (!m_results.dur.rows.isEmpty() || !note.isEmpty()) {
        ResultsTable t{tr("Duration"), {tr("Behavior"), tr("Total")}, {}, note};
        for (const DurRow &r : m_results.dur.rows)
            t.rows << QStringList{r.name, fmtMinSec(r.totalSeconds)};
        out << t;
    }
    return out;
}

QString ResultsScreenState::notCountedText() const
{
    const QStringList names = openDurationNames(m_results.input);
    if (names.isEmpty())
        return {};
    return tr("Not counted (still timing when the session ended): %1.").arg(names.join(QStringLiteral(", ")));
}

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

QString ResultsScreenState::buildFullTxt() const { return results::buildFullTxt(m_results); }

QString ResultsScreenState::buildRtf() const { return results::buildRtf(buildFullTxt()); }

QByteArray ResultsScreenState::buildEventCsv() const { return results::buildEventCsv(m_results.input); }

QByteArray ResultsScreenState::buildPdf(const std::optional<QPageSize> &pageSize) const
{
    ResultsPdfContent content;
    content.notice = recoveryNotice();
    for (const QVariant &v : summaryPairs()) {
        const QVariantMap pair = v.toMap();
        content.summary << qMakePair(pair.value(QStringLiteral("label")).toString(),
                                     pair.value(QStringLiteral("value")).toString());
    }
    content.tables = m_tables->tables();
    if (hasChart())
        content.chart = chartImage();
    content.narrative = m_results.narrative;
    const record::ObservationRecord &in = m_results.input;
    for (const notes::Note &n : in.notes)
        content.notes << n.reportLine();
    content.teacherView = notes::teacherViewSentence(in.teacherView);
    content.footerStudent = in.studentInitials;
    if (content.footerStudent.isEmpty())
        content.footerStudent = in.studentName;
    content.footerDate =
        in.startTime ? QLocale::c().toString(toLocalDateTime(*in.startTime).date(), QStringLiteral("MMMM d, yyyy"))
                     : kDash;
    return buildResultsPdf(content, pageSize.value_or(pdfPageSizeFor(QLocale::system())));
}

QImage ResultsScreenState::chartImage() const { return renderChartImage(m_chart); }

void ResultsScreenState::copyChart()
{
    finishCopy(m_services->clipboard().setImage(chartImage()), tr("Chart copied to clipboard."),
               tr("The chart was not copied: %1"));
}

void ResultsScreenState::exportAs(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Observation: {
        QPointer<ResultsScreenState> self(this);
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
    case ExportFormat::ChartPng: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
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
    saveBytes(group, suggestedName, writerOf(bytes), std::move(onSaved));
}

void ResultsScreenState::saveBytes(const FileTypeGroup &group, const QString &suggestedName, FileWriter write,
                                   std::function<void(const QString &)> onSaved)
{
    QPointer<ResultsScreenState> self(this);
    saveThroughDialog(*m_services, group, suggestedName, std::move(write), std::move(onSaved), [self] {
        if (self)
            emit self->actionFinished();
    });
}

QVariantList ResultsScreenState::teacherViewChoices()
{
    QVariantList out;
    for (const notes::TeacherView v : notes::kTeacherViewChoices)
        out << QVariantMap{{QStringLiteral("label"), notes::teacherViewLabel(v, interface_language::texts())},
                           {QStringLiteral("value"), int(v)}};
    return out;
}

void ResultsScreenState::observeAgain()
{
    QPointer<ResultsScreenState> self(this);
    fennick::observeAgain(
        *m_services, this, m_results.input, [self](const QVariantMap &page) { emit self->observeAgainReady(page); },
        [self] { emit self->actionFinished(); });
}

void ResultsScreenState::copyNarrativeToClipboard()
{
    finishCopy(m_services->clipboard().setText(m_results.narrative), tr("Narrative copied to clipboard."),
               tr("The narrative was not copied: %1"));
}

void ResultsScreenState::finishCopy(QFuture<void> copied, const QString &done, const QString &failed)
{
    fennick::finishCopy(*m_services, this, std::move(copied), done, failed, [this] { emit actionFinished(); });
}

} // namespace fennick
