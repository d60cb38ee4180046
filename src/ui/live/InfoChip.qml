import QtQuick
import QtQuick.Controls
import Fennick

// A small label over its value, right-aligned: the session time, the intervals.
Rectangle {
    id: chip
    required property var metrics
    property string label
    property string value
    color: Theme.chipFill
    border.color: Theme.chipBorder
    border.width: 1
    radius: 10
    implicitWidth: chipColumn.implicitWidth + 2 * metrics.chipPadH
    implicitHeight: chipColumn.implicitHeight + 2 * metrics.chipPadV
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1: %2").arg(label).arg(value)
    Column {
        id: chipColumn
        anchors.centerIn: parent
        spacing: chip.metrics.chipGap
        Label {
            anchors.right: parent.right
            text: chip.label
            color: Theme.textSecondary
            font.pixelSize: Math.round(chip.metrics.chipLabelSize)
        }
        Label {
            anchors.right: parent.right
            text: chip.value
            font.weight: Font.Bold
            font.pixelSize: Math.round(chip.metrics.chipValueSize)
            OpaqueBacking { color: chip.color }
        }
    }
}
