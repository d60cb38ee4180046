import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    Material.theme: Material.Light
    Material.primary: Material.Indigo
    header: ToolBar { Label { anchors.centerIn: parent; text: "Floor" } }
    Button { anchors.centerIn: parent; text: "Hello"; highlighted: true }
}
