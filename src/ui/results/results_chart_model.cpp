/*
 * Flattens the chart's sections and groups into one list of bars and serves it to QML by role.
 * setChart replaces the whole list inside a model reset, so attached views drop their old rows and
 * read the new ones.
 */
#include "results_chart_model.h"

#include <QCoreApplication>

namespace fennick {

void ResultsChartModel::setChart(const results::ChartData &chart)
{
    beginResetModel();
    m_bars.clear();
    auto add = [this](const QString &title, const QList<results::ChartGroup> &groups) {
        bool first = true;
        for (const auto &g : groups) {
            bool firstOfGroup = true;
            for (const auto &b : g.bars) {
                // Title and group name go on the first bar only: two groups of two bars put the
                // title on row 0 and names on rows 0 and 2. A group without bars adds no row, and
                // the title then waits for the section's next bar.
                m_bars.append(Bar{first ? title : QString(), firstOfGroup ? g.name : QString(), b});
                first = false;
                firstOfGroup = false;
            }
        }
    };
    add(QCoreApplication::translate("Chart", "Percent of intervals"), chart.intervalGroups);
    add(QCoreApplication::translate("Chart", "Rate per minute"), chart.rateGroups);
    endResetModel();
}

// Bars have no children, so a valid parent gets 0, as Qt expects of a flat list.
int ResultsChartModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_bars.size()); }

QVariant ResultsChartModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_bars.size())
        return {};
    const Bar &b = m_bars.at(index.row());
    switch (role) {
    case SectionTitleRole:
        return b.sectionTitle;
    case GroupNameRole:
        return b.groupName;
    case SeriesRole:
    case Qt::DisplayRole:
        return results::seriesName(b.bar.series);
    case FractionRole:
        return b.bar.fraction;
    case ValueTextRole:
        return b.bar.valueText;
    case KindRole:
        switch (b.bar.series) {
        case results::ChartSeries::Target:
            return TargetBar;
        case results::ChartSeries::Composite:
            return CompositeBar;
        case results::ChartSeries::Rate:
            break;
        }
        return RateBar;
    case LabelRole:
        return b.bar.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> ResultsChartModel::roleNames() const
{
    return {{SectionTitleRole, "sectionTitle"},
            {GroupNameRole, "groupName"},
            {SeriesRole, "series"},
            {FractionRole, "fraction"},
            {ValueTextRole, "valueText"},
            {KindRole, "kind"},
            {LabelRole, "label"}};
}

} // namespace fennick
