import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// What a page shows when its data could not be loaded: an error icon, the
// message, an optional hint, and Retry (with any further actions after it).
ColumnLayout {
    id: panel
    property string message
    property bool messageBold: false
    property string messageObjectName: ""
    property string hint: ""
    property string retryObjectName: "retryButton"
    default property alias actions: buttons.data
    signal retry()

    spacing: 10
    Image {
        Layout.alignment: Qt.AlignHCenter
        source: "qrc:/assets/icons/error_orange.png"
        sourceSize.width: 40
        sourceSize.height: 40
    }
    Label {
        objectName: panel.messageObjectName
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.weight: panel.messageBold ? Font.DemiBold : Font.Normal
        text: panel.message
    }
    Label {
        visible: panel.hint !== ""
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.textHint
        text: panel.hint
    }
    RowLayout {
        id: buttons
        Layout.alignment: Qt.AlignHCenter
        spacing: 12
        Button {
            objectName: panel.retryObjectName
            text: qsTr("Retry")
            icon.source: "qrc:/assets/icons/refresh.png"
            Accessible.name: qsTr("Retry")
            onClicked: panel.retry()
        }
    }
}
