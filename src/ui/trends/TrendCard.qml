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
    // Under the table: each phase's level and trend; the goal, when set.
    property var phaseLines: []
    property string goalText
    // The table's Phase column, where a click edits the phases; -1 without one.
    property int phaseColumn: -1
    signal phaseClicked(int row)
    signal setGoalClicked()
    signal clearGoalClicked()

    Label {
        text: card.method
        color: Theme.textMuted
        font.pixelSize: Theme.fontSmall
    }
    GridTable {
        columns: card.columns
        rows: card.rows
        clickableColumn: card.phaseColumn
        onCellClicked: (row) => card.phaseClicked(row)
    }
    Repeater {
        model: card.phaseLines
        delegate: Label {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSmall
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label {
            objectName: "goalText_" + card.title
            visible: text !== ""
            text: card.goalText
            color: Theme.textMuted
        }
        OutlineButton {
            objectName: "setGoal_" + card.title
            text: qsTr("Set Goal…")
            Accessible.name: qsTr("Set a goal for %1").arg(card.title)
            onClicked: card.setGoalClicked()
        }
        OutlineButton {
            objectName: "clearGoal_" + card.title
            visible: card.goalText !== ""
            text: qsTr("Clear Goal")
            Accessible.name: qsTr("Clear the goal for %1").arg(card.title)
            onClicked: card.clearGoalClicked()
        }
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
