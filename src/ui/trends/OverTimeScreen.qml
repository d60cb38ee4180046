import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Fennick

// One student's saved observations side by side: per behaviour a table and a trend.
Page {
    id: page
    objectName: "overTimeScreen"
    required property var paths

    OverTimeScreenState {
        id: screenState
        services: AppServices
        objectName: "overTimeState"
        paths: page.paths
    }

    PhasesDialog {
        id: phasesDialog
        rows: screenState.phaseRows
        phaseLength: screenState.phaseLength
        onSave: (phases) => screenState.savePhases(phases)
    }
    GoalDialog {
        id: goalDialog
        onSave: (card, goal) => screenState.setGoal(card, goal)
    }

    header: AppTitleBar {
        title: qsTr("Observations Over Time")
        showBack: true
        logoAtEnd: true
        onBackClicked: page.StackView.view.pop()
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: screenState.status === PageStatus.Loading
        visible: running
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: screenState.status === PageStatus.Ready
        contentHeight: column.implicitHeight + 80 // room for a message bar below the buttons
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                visible: screenState.observationCount > 0
                Label {
                    Layout.fillWidth: true
                    text: screenState.countText
                    color: Theme.textMuted
                    wrapMode: Text.Wrap
                }
                OutlineButton {
                    objectName: "phasesButton"
                    text: qsTr("Phases…")
                    icon.source: "qrc:/assets/icons/edit.png"
                    enabled: !screenState.writing
                    onClicked: phasesDialog.ask()
                }
            }

            Repeater {
                model: screenState.cards
                delegate: TrendCard {
                    required property var modelData
                    required property int index
                    objectName: "trendCard_" + modelData.title
                    phaseLines: modelData.phaseLines
                    phaseColumn: modelData.phaseColumn
                    goalText: modelData.goalText
                    // qmllint disable unqualified
                    onSetGoalClicked: goalDialog.ask(index, modelData.title, modelData.goalUnit, modelData.goalCeiling)
                    onClearGoalClicked: screenState.clearGoal(index)
                    onPhaseClicked: (row) => phasesDialog.ask(row)
                    // qmllint enable unqualified
                    title: modelData.title
                    columns: modelData.columns
                    rows: modelData.rows
                    method: modelData.method
                    chartTitle: modelData.chartTitle
                    description: modelData.description
                    chart: modelData.chart
                }
            }

            Repeater {
                model: screenState.notes
                delegate: Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
            }

            Flow {
                Layout.fillWidth: true
                visible: screenState.observationCount > 0
                spacing: 8
                OutlineButton {
                    objectName: "overTimeCsvButton"
                    text: qsTr("Export CSV…")
                    icon.source: "qrc:/assets/icons/table.png"
                    onClicked: screenState.exportCsv()
                }
                OutlineButton {
                    objectName: "overTimeWorkbookButton"
                    text: qsTr("Export Workbook…")
                    icon.source: "qrc:/assets/icons/table.png"
                    onClicked: screenState.exportWorkbook()
                }
                OutlineButton {
                    objectName: "overTimeChartButton"
                    text: qsTr("Save Chart…")
                    icon.source: "qrc:/assets/icons/image.png"
                    enabled: screenState.cards.length > 0
                    onClicked: screenState.saveChart()
                }
            }
        }
    }
}
