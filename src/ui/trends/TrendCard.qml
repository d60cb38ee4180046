import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// One behaviour across the observations: its table and its trend chart.
Card {
    id: card
    required property var columns
    required property var rows
    required property string method
    required property string chartTitle
    required property string description
    required property var chart

    Label {
        text: card.method
        color: Theme.textMuted
        font.pixelSize: Theme.fontSmall
    }
    GridTable {
        columns: card.columns
        rows: card.rows
    }
    TrendChartItem {
        objectName: "trendChart_" + card.title
        Layout.fillWidth: true
        Layout.preferredHeight: 240
        chart: card.chart
        Accessible.role: Accessible.Chart
        Accessible.name: card.chartTitle
        Accessible.description: card.description
    }
}
