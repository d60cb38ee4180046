import QtQuick
import QtQuick.Controls
import Fennick

// A small label over its value, right-aligned: the session time, the intervals.
Rectangle {
    id: chip
    required property var metrics
    property string label
    // Held by the clock that draws it (on any renderer): no binding between.
    property alias value: valueClock.text
    // A value that changes every second (a time): drawn as a clock on the
    // software renderer, where laying a text out every second costs most.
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
        // A clock on the software renderer is drawn by the clock over it, and
        // this only lays it out.
        Label {
            id: valueText
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: !valueClock.visible
            text: valueClock.visible ? valueClock.pattern : valueClock.text
            font.weight: Font.Bold
            font.pixelSize: Math.round(chip.metrics.chipValueSize)
            OpaqueBacking { color: chip.color }
        }
        ClockText {
            id: valueClock
            visible: chip.clock && GraphicsInfo.api === GraphicsInfo.Software
            padding: 2
            x: valueText.x - padding
            y: valueText.y - padding
            width: valueText.width + 2 * padding
            height: valueText.height + 2 * padding
            font: valueText.font
            color: valueText.color
            fillColor: chip.color
        }
    }
}
