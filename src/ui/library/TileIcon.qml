import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

// A tile's small edit or delete button: reached by Tab, pressed by Enter too.
ToolButton {
    id: iconButton
    width: 20
    height: 20
    padding: 3
    display: AbstractButton.IconOnly
    focusPolicy: Qt.StrongFocus
    icon.width: 14
    icon.height: 14
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: Rectangle {
        implicitWidth: 20
        implicitHeight: 20
        radius: 5
        color: iconButton.down ? Theme.gridLine : Theme.iconButton
        border.width: iconButton.visualFocus ? 2 : 0
        border.color: Material.accent
    }
}
