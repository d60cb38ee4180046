#pragma once

#include "ui/common/page_state.h"

#include "domain/trends.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace fennick {

// The observations-over-time page: the chosen files opened and set side by
// side, one card per behaviour.
class OverTimeScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    // The files to show; set once, when the page is made.
    Q_PROPERTY(QStringList paths READ paths WRITE setPaths NOTIFY pathsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Per card: title, method, columns, rows, description (the chart in words).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // Under the cards: files not opened, behaviours not shown.
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(int observationCount READ observationCount NOTIFY changed)
    // Above the cards: how many observations, in which order.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)

public:
    // Fewer cannot show a trend; more would not fit on the page.
    static constexpr int kMinFiles = 2;
    static constexpr int kMaxFiles = 50;

    explicit OverTimeScreenState(QObject *parent = nullptr) : PageState(parent) {}

    QStringList paths() const { return m_paths; }
    void setPaths(const QStringList &paths);
    bool loading() const { return m_loading; }
    QVariantList cards() const;
    QStringList notes() const { return m_overview.notes(); }
    int observationCount() const { return int(m_overview.observations.size()); }
    QString countText() const;
    const trends::Overview &overview() const { return m_overview; }

    Q_INVOKABLE void exportCsv();
    Q_INVOKABLE void saveChart();

    // Reads the files, skipping (and listing) those that cannot be opened.
    static trends::Overview open(const QStringList &paths);

signals:
    void pathsChanged();
    void changed();
    // Fired once the files are open, and once an export has finished (tests wait on it).
    void actionFinished();

private:
    QStringList m_paths;
    bool m_loading = false;
    trends::Overview m_overview;
};

} // namespace fennick
