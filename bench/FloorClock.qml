import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The floor of the live-page CPU benchmark: a Material window that updates one
// label once a second.
ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    Material.theme: Material.Light
    Material.primary: Material.Indigo
    property int seconds: 0
    header: ToolBar { Label { anchors.centerIn: parent; text: "Floor" } }
    Label { anchors.centerIn: parent; text: "00:" + seconds; font.pixelSize: 20 }
    Timer { interval: 1000; repeat: true; running: true; onTriggered: seconds++ }
}
