import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// One phase per observation, written into the files on Save.
Dialog {
    id: phasesDialog
    objectName: "phasesDialog"
    // [{date, fileName, phase}], one per observation in order.
    required property var rows
    required property int phaseLength
    // The phases as typed, one per row, when the user saves.
    signal save(var phases)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 600, 600)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    modal: true
    title: qsTr("Phases")
    Component.onCompleted: Theme.dropShadows(background)
    property var texts: []
    // The observation whose field takes the focus, if any.
    property int focusRow: -1
    function ask(row) {
        const t = []
        for (let i = 0; i < rows.length; ++i)
            t.push(rows[i].phase)
        texts = t
        focusRow = row === undefined ? -1 : row
        open()
    }
    onAccepted: save(texts)
    ColumnLayout {
        // A dialog is no item: its content carries what a screen reader says.
        Accessible.role: Accessible.Dialog
        Accessible.name: phasesDialog.title
        anchors.fill: parent
        spacing: 8
        Label {
            Layout.fillWidth: true
            text: qsTr("Consecutive observations with the same phase form one phase (e.g. Baseline, Intervention). Save writes each changed phase into its file.")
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
                    model: phasesDialog.opened || phasesDialog.visible ? phasesDialog.rows : []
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
                            maximumLength: phasesDialog.phaseLength // qmllint disable unqualified
                            placeholderText: qsTr("No phase")
                            Accessible.name: qsTr("Phase of %1, %2").arg(phaseRow.modelData.fileName).arg(phaseRow.modelData.date)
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
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            objectName: "phasesSave"
            text: qsTr("Save")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }
}
