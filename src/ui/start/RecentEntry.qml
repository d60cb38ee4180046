import QtQuick
import QtQuick.Controls
import Fennick

// One recent observation on the home page: a click opens it; a readable one can
// be observed again, one that cannot be read can be taken off the list.
Item {
    id: entry
    // {path, fileName, detail, spoken, readable}
    required property var modelData
    required property int index
    // While an observation is being opened, nothing else is.
    required property bool busy
    signal openClicked(string path)
    signal observeAgainClicked(string path)
    signal removeClicked(string path)

    height: Math.max(openEntry.implicitHeight, removeEntry.implicitHeight, againEntry.implicitHeight)
    ItemDelegate {
        id: openEntry
        objectName: "recent_" + entry.index
        width: parent.width - (entry.modelData.readable ? againEntry.width : removeEntry.width) - 8
        enabled: entry.modelData.readable && !entry.busy
        text: entry.modelData.fileName
        Accessible.name: entry.modelData.spoken
        contentItem: Column {
            spacing: 2
            Label {
                width: openEntry.availableWidth
                text: entry.modelData.fileName
                elide: Text.ElideMiddle
                color: entry.modelData.readable ? Theme.textStrong : Theme.textHint
            }
            Label {
                width: openEntry.availableWidth
                text: entry.modelData.detail
                elide: Text.ElideRight
                color: entry.modelData.readable ? Theme.textMuted : Theme.textError
                font.pixelSize: Theme.fontSmall
            }
        }
        onClicked: entry.openClicked(entry.modelData.path)
    }
    ToolButton {
        id: againEntry
        objectName: "observeAgainRecent_" + entry.index
        visible: entry.modelData.readable
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: !entry.busy
        icon.source: "qrc:/assets/icons/refresh.png"
        Accessible.name: qsTr("Observe again from %1").arg(entry.modelData.fileName)
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTr("Observe Again")
        onClicked: entry.observeAgainClicked(entry.modelData.path)
    }
    Button {
        id: removeEntry
        objectName: "removeRecent_" + entry.index
        visible: !entry.modelData.readable
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        text: qsTr("Remove from list")
        Accessible.name: qsTr("Remove %1 from list").arg(entry.modelData.fileName)
        onClicked: entry.removeClicked(entry.modelData.path)
    }
}
