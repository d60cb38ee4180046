import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

// A tile is a real control: Tab reaches it, Space or Enter selects it, a
// screen reader reads and presses it; its edit and delete buttons follow it
// in the tab order.
AbstractButton {
    id: tile
    required property string behaviorId
    required property string label
    required property string name
    required property string tooltip
    required property bool selected
    required property bool builtIn
    // The definition shows after a short hover; it never takes a click.
    required property TileTooltip tip

    signal selectRequested()
    signal editRequested()
    signal deleteRequested()
    // The tile or one of its icons took the focus: the grid scrolls it into view.
    signal focusedIn()

    objectName: "tile_" + name
    focusPolicy: Qt.StrongFocus
    // Checkable, so that a screen reader hears a check box, checked or not.
    // The page's state decides: a click's own toggle is undone at once and
    // the click asks the state instead.
    checkable: true
    checked: selected
    onToggled: checked = Qt.binding(() => tile.selected)
    hoverEnabled: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.description: tooltip
    onClicked: selectRequested()
    onPressAndHold: editRequested()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onActiveFocusChanged: if (activeFocus) focusedIn()
    onHoveredChanged: hovered ? tip.showFor(tile, tooltip) : tip.hideFor(tile)
    onPressedChanged: if (pressed) tip.hideFor(tile)

    background: Rectangle {
        radius: 8
        color: tile.selected ? Material.primary : "white"
        border.color: tile.visualFocus ? Material.accent : (tile.selected ? Material.primary : Theme.tileBorder)
        border.width: tile.visualFocus ? 3 : 1
        Behavior on color { ColorAnimation { duration: 110 } }
    }
    contentItem: Item {
        Label {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: icons.width + 8
            anchors.topMargin: 2
            anchors.bottomMargin: 2
            text: tile.label
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: Theme.fontCaption
            font.weight: Font.DemiBold
            color: tile.selected ? "white" : Theme.textStrong
        }
    }
    Row {
        id: icons
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 3
        spacing: 3
        TileIcon {
            objectName: "edit_" + tile.name
            icon.source: "qrc:/assets/icons/edit.png"
            icon.color: Theme.textHeading
            Accessible.name: qsTr("Edit %1").arg(tile.label)
            onActiveFocusChanged: if (activeFocus) tile.focusedIn()
            onClicked: tile.editRequested()
        }
        TileIcon {
            objectName: "delete_" + tile.name
            visible: !tile.builtIn
            icon.source: "qrc:/assets/icons/delete.png"
            icon.color: Theme.danger
            Accessible.name: qsTr("Delete %1").arg(tile.label)
            onActiveFocusChanged: if (activeFocus) tile.focusedIn()
            onClicked: tile.deleteRequested()
        }
    }
}
