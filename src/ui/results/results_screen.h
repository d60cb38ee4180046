#pragma once

#include "ui/common/page_state.h"

#include "domain/results/reports.h"
#include "platform/platform.h"
#include "ui/results/results_chart_model.h"
#include "ui/results/results_table_model.h"

#include <QObject>
#include <QPageSize>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace fennick {

// The results page: reads the session summary once, holds the blocks and the
// narrative, and writes them out on request.
class ResultsScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap summary READ summary WRITE setSummary NOTIFY computed)
    Q_PROPERTY(QVariantList summaryPairs READ summaryPairs NOTIFY computed)
    Q_PROPERTY(fennick::ResultsTableModel *tables READ tables CONSTANT)
    Q_PROPERTY(QString narrative READ narrative NOTIFY computed)
    Q_PROPERTY(QString notCountedText READ notCountedText NOTIFY computed)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY computed)
    Q_PROPERTY(QString chartDescription READ chartDescription NOTIFY computed)
    Q_PROPERTY(fennick::ResultsChartModel *chartModel READ chartModel CONSTANT)
    // Opened from a file rather than just recorded.
    Q_PROPERTY(bool opened READ opened WRITE setOpened NOTIFY keptChanged)
    // Saved or opened from a file: closing loses nothing.
    Q_PROPERTY(bool kept READ kept NOTIFY keptChanged)
    // The journal that keeps this observation until it is saved or discarded (recorded or recovered).
    Q_PROPERTY(QString journal READ journal WRITE setJournal NOTIFY journalChanged)
    // Asked before Back leaves results that are not kept.
    Q_PROPERTY(QString leaveQuestion READ leaveQuestion CONSTANT)
    // Said above the tables of an observation recovered after an interruption.
    Q_PROPERTY(QString recoveryNotice READ recoveryNotice NOTIFY computed)
    // The notes taken while recording: time, interval and text of each.
    Q_PROPERTY(QVariantList observerNotes READ observerNotes NOTIFY computed)
    // "Was this typical for the student?": 0 not asked, 1 typical, 2 better, 3 worse.
    Q_PROPERTY(int teacherView READ teacherView WRITE setTeacherView NOTIFY teacherViewChanged)
    // The answers offered, in order: label and value.
    Q_PROPERTY(QVariantList teacherViewChoices READ teacherViewChoices CONSTANT)
    // The language of the narrative and the reports ("en", "es"): the interface's unless chosen.
    Q_PROPERTY(QString reportLanguage READ reportLanguage WRITE setReportLanguage NOTIFY computed)

public:
    explicit ResultsScreenState(QObject *parent = nullptr);
    ResultsScreenState(const QVariantMap &summary, AppServices &services, QObject *parent = nullptr);

    QVariantMap summary() const { return m_results.input.args; }
    // Read once; later calls change nothing.
    void setSummary(const QVariantMap &summary);

    const results::Results &results() const { return m_results; }
    QString narrative() const { return m_results.narrative; }
    QVariantList summaryPairs() const;
    QString reportLanguage() const { return language::codeName(m_reportLanguage.code()); }
    void setReportLanguage(const QString &code);
    // The interval, frequency and duration tables that have rows (or, for
    // durations, a note), in page order.
    ResultsTableModel *tables() const { return m_tables; }

    // Durations still timing at the end are left out of the totals; say which.
    QString notCountedText() const;

    QString buildFullTxt() const;
    QString buildRtf() const;
    QByteArray buildEventCsv() const;
    // The print-ready PDF, on paper of the system's usual size unless `pageSize` says otherwise.
    QByteArray buildPdf(const std::optional<QPageSize> &pageSize = std::nullopt) const;

    // The family's summary in a language ("en", "es"): the text Copy Text puts on the
    // clipboard, and the one-page PDF.
    QString familySummaryText(const QString &language) const;
    QByteArray buildFamilyPdf(const QString &language, const std::optional<QPageSize> &pageSize = std::nullopt) const;
    Q_INVOKABLE void copyFamilySummary(const QString &language);
    Q_INVOKABLE void saveFamilySummary(const QString &language);

    const results::ChartData &chart() const { return m_chart; }
    bool hasChart() const { return !m_chart.isEmpty(); }
    QString chartDescription() const { return m_chart.description(); }
    ResultsChartModel *chartModel() const { return m_chartModel; }
    QImage chartImage() const;

    bool opened() const { return m_opened; }
    void setOpened(bool opened);
    bool kept() const { return m_opened || m_saved; }
    QString journal() const { return m_journal; }
    void setJournal(const QString &path);
    QString recoveryNotice() const;
    QVariantList observerNotes() const;
    int teacherView() const { return int(m_results.input.teacherView); }
    static QVariantList teacherViewChoices();
    // Goes into the reports and the saved observation; a saved one is unsaved again.
    void setTeacherView(int view);
    static QString leaveQuestion()
    {
        return tr("These results are not saved. Save the observation or export the results first if you need them. "
                  "Leave them anyway?");
    }
    // The user let the results go unsaved: their journal goes too.
    Q_INVOKABLE void discardJournal();
    // Writes the observation file (the session summary as JSON).
    FileWriter observationWriter() const;

    // What the page can write to a file.
    enum class ExportFormat { Observation, Txt, Rtf, Csv, ChartPng, Pdf, Workbook };
    Q_ENUM(ExportFormat)
    // Asks for a path with the save dialog and writes the results in that format there.
    Q_INVOKABLE void exportAs(fennick::ResultsScreenState::ExportFormat format);
    Q_INVOKABLE void copyNarrativeToClipboard();
    Q_INVOKABLE void copyChart();
    // A new observation with this one's plan: the student stored, its behaviours
    // taken into the library; observeAgainReady with what the plan page needs.
    Q_INVOKABLE void observeAgain();

signals:
    void computed();
    void keptChanged();
    void journalChanged();
    void teacherViewChanged();
    // studentName, behaviorIds (the library's) and initial, for the plan page.
    void observeAgainReady(const QVariantMap &planPage);
    // Fired once an export or copy has finished, after its message (tests wait on it).
    void actionFinished();

private:
    // Asks for a path, then writes the bytes. The bytes are made before the
    // dialog opens, so the write and its message do not need this page to live on.
    // `onSaved` runs after a successful write while this page still lives.
    void saveBytes(const FileTypeGroup &group, const QString &suggestedName, const QByteArray &bytes,
                   std::function<void(const QString &)> onSaved = {});
    void saveBytes(const FileTypeGroup &group, const QString &suggestedName, FileWriter write,
                   std::function<void(const QString &)> onSaved = {});

    void finishCopy(QFuture<void> copied, const QString &done, const QString &failed);

    bool m_read = false;
    bool m_opened = false;
    bool m_saved = false;
    QString m_journal;
    results::Results m_results;
    language::Texts m_reportLanguage;
    results::ChartData m_chart;
    ResultsChartModel *m_chartModel = nullptr;
    ResultsTableModel *m_tables = nullptr;
};

} // namespace fennick
