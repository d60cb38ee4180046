import QtQuick
import QtQuick.Controls
import Fennick

// Asked when the window is closed while an observation is open.
ConfirmDialog {
    objectName: "closeDialog"
    title: qsTr("Close Corvanta?")
    closePolicy: Popup.CloseOnEscape
    maxWidth: 420
    sideMargin: 48
    cancelText: qsTr("No")
    cancelObjectName: "closeNo"
    confirmText: qsTr("Yes, close")
    confirmObjectName: "closeYes"
}
