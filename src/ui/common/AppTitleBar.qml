import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

// Title bar: a leading logo or back control, a centred title, trailing actions.
ToolBar {
    id: bar
    property string title
    property bool showBack: false
    property bool showLogo: true
    property bool logoAtEnd: false
    property int logoSize: 32
    property int logoFallbackSize: 20
    property alias logoItem: leadingLogo
    default property alias actions: trailing.data
    signal backClicked()

    Material.background: Material.primary
    Material.foreground: "white"
    height: 56

    // The style raises the bar with a layer, which the software renderer
    // redraws on every frame (once a second on the live page); this shadow is
    // drawn once.
    background: Rectangle {
        implicitHeight: 48
        color: bar.Material.toolBarColor
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 6
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.shadowStrong }
                GradientStop { position: 0.35; color: Theme.shadowSoft }
                GradientStop { position: 1.0; color: Theme.shadowClear }
            }
        }
    }

    Row {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        ToolButton {
            objectName: "backButton"
            visible: bar.showBack
            // Read only where it shows: the home page's first frame does not wait for it.
            icon.source: bar.showBack ? "qrc:/assets/icons/arrow_back.png" : ""
            icon.color: "white"
            Accessible.name: qsTr("Back")
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: qsTr("Back")
            onClicked: bar.backClicked()
        }
        AppLogo {
            id: leadingLogo
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.showLogo && !bar.logoAtEnd
            size: bar.logoSize
            fallbackIconSize: bar.logoFallbackSize
        }
    }
    Label {
        objectName: "titleLabel"
        anchors.centerIn: parent
        width: Math.max(0, bar.width - 2 * Math.max(leading.width, trailing.width) - 32)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        font.pixelSize: Theme.fontTitle
        font.weight: Font.Medium
        color: "white"
        Accessible.role: Accessible.Heading
        Accessible.name: bar.title
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        AppLogo {
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.showLogo && bar.logoAtEnd
            size: bar.logoSize
            fallbackIconSize: bar.logoFallbackSize
        }
    }
}
