#pragma once

#include "ui/common/page_state.h"

#include "domain/trends/trends.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace fennick {

// The observations-over-time page: the chosen files opened and set side by
// side, one card per behaviour.
class OverTimeScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    // The files to show; set once, when the page is made.
    Q_PROPERTY(QStringList paths READ paths WRITE setPaths NOTIFY pathsChanged)
    Q_PROPERTY(fennick::PageStatus::Value status READ status NOTIFY changed)
    // Per card: title, method, columns, rows, description (the chart in words).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // Under the cards: files not opened, behaviours not shown.
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(int observationCount READ observationCount NOTIFY changed)
    // Above the cards: how many observations, in which order.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // Per observation in page order: date, fileName and phase.
    Q_PROPERTY(QVariantList phaseRows READ phaseRows NOTIFY changed)
    Q_PROPERTY(int phaseLength READ phaseLength CONSTANT)
    // A phase or goal being written into the files.
    Q_PROPERTY(bool writing READ writing NOTIFY writingChanged)

public:
    explicit OverTimeScreenState(QObject *parent = nullptr) : PageState(parent) {}

    QStringList paths() const { return m_paths; }
    void setPaths(const QStringList &paths);
    PageStatus::Value status() const { return m_status; }
    QVariantList cards() const;
    QStringList notes() const { return m_overview.notes(); }
    int observationCount() const { return int(m_overview.observations.size()); }
    QString countText() const;
    const trends::Overview &overview() const { return m_overview; }
    QVariantList phaseRows() const;
    static int phaseLength();
    bool writing() const { return m_writing; }

    // Writes each changed phase (one text per observation, page order) into
    // its file; a file that cannot be written keeps its old phase and says so.
    Q_INVOKABLE void savePhases(const QStringList &phases);
    // The card's goal, in its measure, written into the latest file; a text
    // that is no goal is said and changes nothing.
    Q_INVOKABLE void setGoal(int card, const QString &text);
    // Removes the card's goal from every file that carries one.
    Q_INVOKABLE void clearGoal(int card);

    Q_INVOKABLE void exportCsv();
    // The observations, phases and charts as an Excel workbook, with native line charts.
    Q_INVOKABLE void exportWorkbook();
    Q_INVOKABLE void saveChart();

    // Reads the files, skipping (and listing) those that cannot be opened.
    static trends::Overview open(const QStringList &paths);

signals:
    void pathsChanged();
    void changed();
    // Fired once the files are open, and once an export has finished (tests wait on it).
    void actionFinished();
    void writingChanged();

private:
    QStringList m_paths;
    PageStatus::Value m_status = PageStatus::Loading;
    trends::Overview m_overview;
    bool m_writing = false;

    // A change to one observation's summary, written into its file.
    struct Edit {
        int observation;
        std::function<QVariantMap(const QVariantMap &)> change;
    };
    // Reads each file again, changes it and writes it atomically, off the UI
    // thread; then shows what the files now hold and says `done` (with the
    // number of files) or why a file was not written.
    void rewrite(const QList<Edit> &edits, const QString &done);
};

} // namespace fennick
