pragma Singleton
import QtQuick

// Colours of the app in one place. States say what a thing means (enabled,
// flashing, timing); the pages pick the colour here.
QtObject {
    readonly property color liveButton: "#616161"
    readonly property color liveButtonDisabled: "#1F000000"
    readonly property color liveButtonFlash: "#2979FF"
    readonly property color durationIdle: "#757575"
    readonly property color durationTiming: "#2E7D32"
    readonly property color liveText: "#FFFFFF"
    readonly property color liveHint: "#B3FFFFFF"
    readonly property color liveTextDisabled: "#61000000"
    readonly property color compositeOutline: "#CE93D8"
}
