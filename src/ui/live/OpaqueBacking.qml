import QtQuick

// Drawn under a text that changes every second, slightly larger than it: the
// second's redraw stops here instead of repainting everything beneath.
Rectangle {
    z: -1
    anchors.fill: parent
    anchors.margins: -2
}
