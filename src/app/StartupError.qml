import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Shown instead of the application when start-up failed.
ApplicationWindow {
    // Buttons and the rest keep the case their texts are written in (the Material style shouts otherwise).
    font.capitalization: Font.MixedCase
    id: win
    property string reason
    property string databasePath
    title: "Fennick"
    width: 520
    height: 260
    visible: true
    Material.theme: Material.Light
    Material.accent: Material.Indigo

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Label {
            text: qsTr("Corvanta could not start")
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("The database could not be opened: %1").arg(win.reason)
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WrapAnywhere
            color: "#555555"
            text: qsTr("Database file: %1\nThe file has not been changed.").arg(win.databasePath)
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "quitButton"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Quit")
            highlighted: true
            Component.onCompleted: Theme.dropShadows(background)
            Accessible.name: qsTr("Quit")
            onClicked: Qt.quit()
        }
    }
}
