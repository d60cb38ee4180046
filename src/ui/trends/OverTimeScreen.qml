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

    // One phase per observation, written into the files on Save.
    Dialog {
        id: phasesDialog
        objectName: "phasesDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 600, 600)
        height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
        modal: true
        title: "Phases"
        Component.onCompleted: Theme.dropShadows(background)
        property var texts: []
        // `row`: the observation whose field takes the focus, if any.
        property int focusRow: -1
        function ask(row) {
            const t = []
            for (let i = 0; i < screenState.phaseRows.length; ++i)
                t.push(screenState.phaseRows[i].phase)
            texts = t
            focusRow = row === undefined ? -1 : row
            open()
        }
        onAccepted: screenState.savePhases(texts)
        ColumnLayout {
            // A dialog is no item: its content carries what a screen reader says.
            Accessible.role: Accessible.Dialog
            Accessible.name: phasesDialog.title
            anchors.fill: parent
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: "Consecutive observations with the same phase form one phase (e.g. Baseline, Intervention). Save writes each changed phase into its file."
                wrapMode: Text.Wrap
                color: Theme.textMuted
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: Math.min(phaseColumn.implicitHeight, 360)
                clip: true
                ColumnLayout {
                    id: phaseColumn
                    width: phasesDialog.availableWidth
                    Repeater {
                        model: phasesDialog.opened || phasesDialog.visible ? screenState.phaseRows : []
                        delegate: RowLayout {
                            id: phaseRow
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label {
                                    Layout.fillWidth: true
                                    text: phaseRow.modelData.date
                                    elide: Text.ElideRight
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: phaseRow.modelData.fileName
                                    elide: Text.ElideMiddle
                                    color: Theme.textMuted
                                    font.pixelSize: Theme.fontSmall
                                }
                            }
                            TextField {
                                objectName: "phaseEdit_" + phaseRow.index
                                Layout.preferredWidth: 180
                                maximumLength: screenState.phaseLength // qmllint disable unqualified
                                placeholderText: "No phase"
                                Accessible.name: "Phase of " + phaseRow.modelData.fileName + ", " + phaseRow.modelData.date
                                text: phaseRow.modelData.phase
                                onTextEdited: phasesDialog.texts[phaseRow.index] = text // qmllint disable unqualified
                                Component.onCompleted: if (phaseRow.index === phasesDialog.focusRow) forceActiveFocus() // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "phasesCancel"
                text: "Cancel"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
            }
            Button {
                objectName: "phasesSave"
                text: "Save"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
            }
        }
    }

    // A goal for one card, in the card's measure.
    Dialog {
        id: goalDialog
        objectName: "goalDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 420, 420)
        modal: true
        title: "Set Goal"
        Component.onCompleted: Theme.dropShadows(background)
        property int card: -1
        property string behavior
        property string unit
        property real ceiling: 100
        function ask(index, behaviorName, unitText, top) {
            card = index
            behavior = behaviorName
            unit = unitText
            ceiling = top
            goalField.text = ""
            open()
            goalField.forceActiveFocus()
        }
        onAccepted: screenState.setGoal(card, goalField.text)
        ColumnLayout {
            // A dialog is no item: its content carries what a screen reader says.
            Accessible.role: Accessible.Dialog
            Accessible.name: goalDialog.title
            anchors.fill: parent
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: "The goal for " + goalDialog.behavior + ", in " + goalDialog.unit + " (0 to " + goalDialog.ceiling + "), drawn as a line on its chart and kept in the latest observation's file."
                wrapMode: Text.Wrap
            }
            TextField {
                id: goalField
                objectName: "goalField"
                Layout.fillWidth: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                placeholderText: goalDialog.unit
                Accessible.name: "Goal in " + goalDialog.unit
                onAccepted: goalDialog.accept()
            }
        }
        footer: DialogButtonBox {
            Button {
                objectName: "goalCancel"
                text: "Cancel"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
            }
            Button {
                objectName: "goalSave"
                text: "Save"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
            }
        }
    }

    header: AppTitleBar {
        title: "Observations Over Time"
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
                    text: "Phases…"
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
                    text: "Export CSV…"
                    icon.source: "qrc:/assets/icons/table.png"
                    onClicked: screenState.exportCsv()
                }
                OutlineButton {
                    objectName: "overTimeChartButton"
                    text: "Save Chart…"
                    icon.source: "qrc:/assets/icons/image.png"
                    enabled: screenState.cards.length > 0
                    onClicked: screenState.saveChart()
                }
            }
        }
    }
}
