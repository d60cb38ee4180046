import QtQuick
import QtQuick.Controls
import Fennick

// A small label over its value, right-aligned: the session time, the intervals.
Rectangle {
    id: chip
    required property var metrics
    property string label
    property alias value: valueText.value
    // A value that changes every second (a time): see ClockLabel.
    property bool clock: false
    color: Theme.chipFill
    border.color: Theme.chipBorder
    border.width: 1
    radius: 10
    implicitWidth: chipColumn.implicitWidth + 2 * metrics.chipPadH
    implicitHeight: chipColumn.implicitHeight + 2 * metrics.chipPadV
    Accessible.role: Accessible.StaticText
    // The form is looked up once: the session's value changes every second.
    readonly property string nameForm: qsTr("%1: %2")
    Accessible.name: nameForm.arg(label).arg(value)
    // Anchored, not a Column: see TurnBadge.
    Item {
        id: chipColumn
        anchors.centerIn: parent
        implicitWidth: Math.max(labelText.implicitWidth, valueText.implicitWidth)
        implicitHeight: labelText.implicitHeight + chip.metrics.chipGap + valueText.implicitHeight
        width: implicitWidth
        height: implicitHeight
        Label {
            id: labelText
            anchors.right: parent.right
            anchors.top: parent.top
            text: chip.label
            color: Theme.textSecondary
            font.pixelSize: Math.round(chip.metrics.chipLabelSize)
        }
        ClockLabel {
            id: valueText
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            asClock: chip.clock
            font.weight: Font.Bold
            font.pixelSize: Math.round(chip.metrics.chipValueSize)
            fill: chip.color
        }
    }
}
