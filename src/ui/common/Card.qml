import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// A white card with a titled header strip; its children stack below the strip.
Rectangle {
    id: card
    default property alias content: cardColumn.data
    property string title
    Layout.fillWidth: true
    implicitHeight: cardColumn.implicitHeight + 24
    radius: 10
    color: "white"
    border.color: Theme.cardBorder
    ColumnLayout {
        id: cardColumn
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10
        Rectangle { // the header strip
            Layout.fillWidth: true
            implicitHeight: headerLabel.implicitHeight + 12
            radius: 6
            color: Theme.cardHeader
            Label {
                id: headerLabel
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                font.bold: true
                Accessible.role: Accessible.Heading
            }
        }
    }
}
