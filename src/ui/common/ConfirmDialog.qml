import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

// A question with two answers. `accepted` on the confirm button; `answered`
// tells afterwards whether it was pressed, so that `closed` can read a cancel,
// Escape or a tap outside as no.
Dialog {
    id: dialog
    property alias text: question.text
    property string cancelText: qsTr("Cancel")
    property string cancelObjectName
    property string confirmText
    property string confirmObjectName
    // A filled confirm button, in `confirmColor`; else a flat one like cancel.
    property bool confirmFilled: false
    property color confirmColor: Material.accent
    property real maxWidth: 400
    property real sideMargin: 32
    property bool answered: false

    function ask(questionText) {
        text = questionText
        answered = false
        open()
    }

    Component.onCompleted: Theme.dropShadows(background)
    modal: true
    anchors.centerIn: parent
    width: Math.min((parent ? parent.width : maxWidth + sideMargin) - sideMargin, maxWidth)
    onAccepted: answered = true

    Label { id: question; width: parent.width; wrapMode: Text.Wrap }
    // DialogButtonBox's roles are missing from Qt 6.4's type information.
    footer: DialogButtonBox {
        Button {
            objectName: dialog.cancelObjectName
            text: dialog.cancelText
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            objectName: dialog.confirmObjectName
            text: dialog.confirmText
            flat: !dialog.confirmFilled
            highlighted: dialog.confirmFilled
            Component.onCompleted: if (dialog.confirmFilled) Theme.dropShadows(background)
            Material.accent: dialog.confirmColor
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
        }
    }
}
