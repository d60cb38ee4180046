import QtQuick

// The logo asset, or a white grid icon when the image cannot be loaded.
Item {
    id: root
    property int size: 32
    property int fallbackIconSize: 20
    // Drawn at most 32 pixels wide: an image of twice that (and its @2x for a
    // high-density screen) decodes in a fraction of the full-size logo's time.
    property url source: "qrc:/assets/images/Corvicon_64.png"
    // Not while the logo is still being read: the fallback would be read for nothing.
    readonly property bool usingFallback: logo.status === Image.Error
                                          || (logo.status === Image.Null && String(root.source) === "")
    implicitWidth: size
    implicitHeight: size
    objectName: "appLogo"
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Corvanta logo")

    Image {
        id: logo
        anchors.fill: parent
        // A logo that is not shown (a title bar has one at each end) reads nothing.
        source: root.visible ? root.source : ""
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: !root.usingFallback
    }
    Image {
        objectName: "logoFallback"
        anchors.centerIn: parent
        width: root.fallbackIconSize
        height: root.fallbackIconSize
        sourceSize.width: root.fallbackIconSize
        sourceSize.height: root.fallbackIconSize
        source: root.visible && root.usingFallback ? "qrc:/assets/icons/apps_white.png" : ""
        visible: root.usingFallback
    }
}
