import QtQuick
import QtQuick.Controls
import Fennick

// A flat button with a thin outline; its text is the accessible name.
Button {
    flat: true
    Accessible.name: text
    background: Rectangle {
        implicitHeight: 36
        y: 6
        height: parent.height - 12
        radius: 4
        color: "transparent"
        border.color: Theme.outline
    }
}
