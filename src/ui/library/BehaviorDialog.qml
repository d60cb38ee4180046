import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// Adding and editing ask the same: a label and an optional definition
// (adding also asks for the category).
Dialog {
    id: dialog
    Component.onCompleted: Theme.dropShadows(background)
    property string namePrefix
    property string labelCaption
    property bool withCategory: false
    property string category: "student"
    property string confirmText
    property string confirmObjectName
    signal submitted(string label, string definition)
    function openWith(label, definition) {
        labelField.text = label
        definitionField.text = definition
        open()
        labelField.forceActiveFocus()
    }
    modal: true
    anchors.centerIn: parent
    width: Math.min((parent ? parent.width : 512) - 32, 480)

    component Caption: Label {
        color: Material.primary
        font.pixelSize: Theme.fontSmall
    }

    ColumnLayout {
        width: parent.width
        spacing: 8
        Label { visible: dialog.withCategory; text: qsTr("Category"); color: Theme.textMuted }
        Flow {
            visible: dialog.withCategory
            Layout.fillWidth: true
            spacing: 8
            CategoryChip {
                value: "student"
                text: qsTr("Target Student Behavior")
                selected: dialog.category === value
                onClicked: dialog.category = value
            }
            CategoryChip {
                value: "teacher_peer"
                text: qsTr("Teacher/Peer Behavior")
                selected: dialog.category === value
                onClicked: dialog.category = value
            }
        }
        Caption { text: dialog.labelCaption }
        TextField {
            id: labelField
            objectName: dialog.namePrefix + "LabelField"
            Layout.fillWidth: true
            Accessible.name: dialog.labelCaption
        }
        Caption { text: qsTr("Operational definition (optional)") }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(definitionField.implicitHeight, 3 * 20 + 24)
            TextArea {
                id: definitionField
                objectName: dialog.namePrefix + "DefinitionField"
                wrapMode: TextEdit.Wrap
                Accessible.name: qsTr("Operational definition (optional)")
            }
        }
    }
    // DialogButtonBox's roles are missing from Qt 6.4's type information.
    footer: DialogButtonBox {
        Button { objectName: dialog.namePrefix + "Cancel"; text: qsTr("Cancel"); flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole } // qmllint disable type
        Button { objectName: dialog.confirmObjectName; text: dialog.confirmText; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole } // qmllint disable type
    }
    onAccepted: submitted(labelField.text, definitionField.text)
}
