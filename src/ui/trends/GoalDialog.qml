import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// A goal for one card, in the card's measure.
Dialog {
    id: goalDialog
    objectName: "goalDialog"
    // The goal as typed, for the card it was asked for.
    signal save(int card, string goal)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)
    modal: true
    title: qsTr("Set Goal")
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
    onAccepted: save(card, goalField.text)
    ColumnLayout {
        // A dialog is no item: its content carries what a screen reader says.
        Accessible.role: Accessible.Dialog
        Accessible.name: goalDialog.title
        anchors.fill: parent
        spacing: 8
        Label {
            Layout.fillWidth: true
            text: qsTr("The goal for %1, in %2 (0 to %3), drawn as a line on its chart and kept in the latest observation's file.")
                  .arg(goalDialog.behavior).arg(goalDialog.unit).arg(goalDialog.ceiling)
            wrapMode: Text.Wrap
        }
        TextField {
            id: goalField
            objectName: "goalField"
            Layout.fillWidth: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            placeholderText: goalDialog.unit
            Accessible.name: qsTr("Goal in %1").arg(goalDialog.unit)
            onAccepted: goalDialog.accept()
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "goalCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            objectName: "goalSave"
            text: qsTr("Save")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }
}
