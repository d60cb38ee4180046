import QtQuick

// The logo asset, or a white grid icon when the image cannot be loaded.
Item {
    id: root
    property int size: 32
    property int fallbackIconSize: 20
    property url source: "qrc:/assets/images/Corvicon.png"
    readonly property bool usingFallback: logo.status === Image.Error || logo.status === Image.Null
    implicitWidth: size
    implicitHeight: size
    objectName: "appLogo"
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Corvanta logo")

    Image {
        id: logo
        anchors.fill: parent
        source: root.source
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
        source: "qrc:/assets/icons/apps_white.png"
        visible: root.usingFallback
    }
}
