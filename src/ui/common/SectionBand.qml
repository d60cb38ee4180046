import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// A full-width band in faint grey with a semi-bold title.
Rectangle {
    property alias title: label.text
    property alias trailingText: trailingLabel.text
    Layout.fillWidth: true
    // Wide enough for the title and the trailing text side by side.
    implicitWidth: Math.ceil(label.implicitWidth + (trailingLabel.visible ? trailingLabel.implicitWidth + 6 : 0) + 20) + 1
    implicitHeight: Math.max(label.implicitHeight, trailingLabel.implicitHeight) + 16
    Layout.minimumHeight: implicitHeight
    color: Theme.cardHeader
    Label {
        id: label
        objectName: "sectionTitle_" + text
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: trailingLabel.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        font.weight: Font.DemiBold
        // One line, so that bands side by side line up; a narrow pane elides.
        elide: Text.ElideRight
        Accessible.name: text
    }
    Label {
        id: trailingLabel
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: text.length > 0
        font.pixelSize: Theme.fontSmall
        color: Theme.textHeading
    }
}
