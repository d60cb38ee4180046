import QtQuick
import QtQuick.Controls
import Fennick

// A value that changes every second, such as a time. On the software renderer,
// where laying a text out every second costs most, a clock draws each value into
// the places of its pattern over `fill`, and the Label only lays it out; on the
// others (or with `asClock` off) the Label draws it. The clock holds the value:
// no binding between.
Item {
    id: root
    property alias value: clock.text
    property bool asClock: true
    property color fill
    property alias font: label.font
    property alias color: label.color
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Label {
        id: label
        visible: !clock.visible
        text: clock.visible ? clock.pattern : clock.text
        OpaqueBacking { color: root.fill }
    }
    ClockText {
        id: clock
        visible: root.asClock && GraphicsInfo.api === GraphicsInfo.Software
        padding: 2
        x: label.x - padding
        y: label.y - padding
        width: label.width + 2 * padding
        height: label.height + 2 * padding
        font: label.font
        color: label.color
        fillColor: root.fill
    }
}
