import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

// Message bars at the bottom of the window, four seconds each; a new message
// replaces the one shown.
Rectangle {
    id: bar
    objectName: "messageBar"
    property alias text: label.text
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: Math.max(48, label.implicitHeight + 28)
    color: Theme.messageBar
    visible: false
    z: 1000
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    function show(message) {
        label.text = message
        bar.visible = true
        hideTimer.restart()
    }

    Label {
        id: label
        objectName: "messageBarText"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        color: "white"
        font.pixelSize: Theme.fontBody
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: bar.visible = false
    }
    Connections {
        target: AppServices.messages
        function onMessage(text) { bar.show(text) }
    }
}
