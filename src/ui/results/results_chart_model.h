#pragma once

#include "domain/results/chart_data.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace fennick {

// The chart's bars for QML, one row per bar; a row that opens a section or a
// behaviour says so, so the page can write the heading and the name once.
class ResultsChartModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the results page state")

public:
    enum Role {
        SectionTitleRole = Qt::UserRole + 1, // non-empty on a section's first bar
        GroupNameRole,                       // non-empty on a behaviour's first bar
        SeriesRole,
        FractionRole,
        ValueTextRole,
        KindRole,  // a BarKind: the page picks the colour
        LabelRole, // written beside the bar
    };
    Q_ENUM(Role)
    enum BarKind { TargetBar, CompositeBar, RateBar };
    Q_ENUM(BarKind)

    explicit ResultsChartModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}
    void setChart(const results::ChartData &chart);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Bar {
        QString sectionTitle;
        QString groupName;
        results::ChartBar bar;
    };
    QList<Bar> m_bars;
};

} // namespace fennick
