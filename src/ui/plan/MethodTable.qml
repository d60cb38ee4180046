import QtQuick
import QtQuick.Controls
import Fennick

// The target student's behaviours, one row each, against the observation
// methods, one radio button per method. Wider than a narrow window: it then
// scrolls sideways.
//
// The delegates read this file's ids (tableFlick, table, the row's id). Qt 6.4
// has no bound components, so qmllint cannot tell those ids are in scope;
// those lines carry "qmllint disable unqualified".
Flickable {
    id: tableFlick
    required property var methodColumns // {key, label} maps
    required property var rows // behaviorId, label, tooltip, method
    signal methodChosen(string behaviorId, string method)

    readonly property real tableWidth: Math.max(900, width)
    readonly property bool needsScroll: tableWidth > width + 0.5
    implicitHeight: table.height + (needsScroll ? 14 : 0)
    contentWidth: tableWidth
    contentHeight: table.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.horizontal: ScrollBar { policy: tableFlick.needsScroll ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
    Rectangle {
        id: table
        width: tableFlick.tableWidth
        height: tableColumn.implicitHeight + 2 // the grid line under the last row too
        color: Theme.gridLine
        readonly property real methodWidth: 110
        readonly property real labelWidth: width - 1 - 5 * (methodWidth + 1)
        Column {
            id: tableColumn
            x: 1; y: 1
            spacing: 1
            Row {
                spacing: 1
                Rectangle {
                    width: table.labelWidth - 1; height: 44; color: Theme.tableHeader
                    Label { anchors.fill: parent; anchors.leftMargin: 10; verticalAlignment: Text.AlignVCenter; text: qsTr("Target Student Behavior"); font.bold: true }
                }
                Repeater {
                    model: tableFlick.methodColumns
                    delegate: Rectangle {
                        id: methodHeader
                        required property var modelData
                        width: table.methodWidth; height: 44; color: Theme.tableHeader // qmllint disable unqualified
                        Label { anchors.centerIn: parent; text: methodHeader.modelData.label; font.weight: Font.DemiBold; font.pixelSize: Theme.fontSmall }
                    }
                }
            }
            Repeater {
                model: tableFlick.rows
                delegate: Row {
                    id: methodRow
                    required property string behaviorId
                    required property string label
                    required property string name
                    required property string tooltip
                    required property string method
                    spacing: 1
                    ButtonGroup { id: rowGroup }
                    Rectangle {
                        width: table.labelWidth - 1; height: 52; color: "white" // qmllint disable unqualified
                        Label {
                            id: rowLabel
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            verticalAlignment: Text.AlignVCenter
                            text: methodRow.label
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            MouseArea { id: labelHover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                            ToolTip.visible: labelHover.containsMouse
                            ToolTip.delay: 250
                            ToolTip.text: methodRow.tooltip
                        }
                    }
                    Repeater {
                        model: tableFlick.methodColumns // qmllint disable unqualified
                        // qmllint disable unqualified
                        delegate: Rectangle {
                            id: methodCell
                            required property var modelData
                            width: table.methodWidth; height: 52; color: "white"
                            RadioButton {
                                objectName: "method_" + methodRow.name + "_" + methodCell.modelData.key
                                anchors.centerIn: parent
                                ButtonGroup.group: rowGroup
                                checked: methodRow.method === methodCell.modelData.key
                                Accessible.name: qsTr("%1: %2").arg(methodRow.label).arg(methodCell.modelData.label)
                                onClicked: tableFlick.methodChosen(methodRow.behaviorId, methodCell.modelData.key)
                            }
                        }
                        // qmllint enable unqualified
                    }
                }
            }
        }
    }
}
