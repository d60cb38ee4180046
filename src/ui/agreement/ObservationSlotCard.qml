import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// One observer's slot: the chosen observation's header, and "Choose…".
Card {
    id: slot
    required property var pairs // label/value maps; empty until chosen
    required property bool busy
    signal chooseClicked()

    Layout.alignment: Qt.AlignTop
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 12
        rowSpacing: 4
        visible: slot.pairs.length > 0
        Repeater {
            // Label, value, label, value…: the grid's cells in order.
            model: {
                const cells = []
                for (const pair of slot.pairs)
                    cells.push(pair.label, pair.value)
                return cells
            }
            delegate: Label {
                required property int index
                required property string modelData
                Layout.fillWidth: index % 2 === 1
                Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                text: modelData
                font.weight: index % 2 === 0 ? Font.DemiBold : Font.Normal
                wrapMode: Text.Wrap
            }
        }
    }
    Label {
        visible: slot.pairs.length === 0
        Layout.fillWidth: true
        text: qsTr("No observation chosen.")
        color: Theme.textHint
        wrapMode: Text.Wrap
    }
    OutlineButton {
        objectName: slot.objectName + "_choose"
        text: qsTr("Choose…")
        Accessible.name: qsTr("Choose… (%1)").arg(slot.title)
        icon.source: "qrc:/assets/icons/folder_open.png"
        enabled: !slot.busy
        onClicked: slot.chooseClicked()
    }
}
