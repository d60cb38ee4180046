import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// A white card; its children stack in a column, below a titled header strip
// when it has a title.
Rectangle {
    id: card
    default property alias content: cardColumn.data
    property string title
    // A soft lift under the card.
    property bool lifted: false
    // Drawn under parts of it that change while it stays (a pulsing badge, a
    // button turning on): its middle band is a plain opaque rectangle of the
    // card's colour, so redrawing them stops at the card instead of repainting
    // the page and the lift beneath. It looks the same.
    property bool solidInside: false
    property real horizontalPadding: 12
    property real verticalPadding: 12
    property alias spacing: cardColumn.spacing
    Layout.fillWidth: true
    implicitHeight: cardColumn.implicitHeight + 2 * verticalPadding
    radius: 10
    color: "white"
    border.color: Theme.cardBorder
    Rectangle {
        visible: card.lifted
        z: -1
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: 10
        color: Theme.shadowSoft
    }
    Rectangle {
        visible: card.solidInside
        x: card.border.width
        y: card.radius
        width: card.width - 2 * card.border.width
        height: card.height - 2 * card.radius
        color: card.color
    }
    ColumnLayout {
        id: cardColumn
        x: card.horizontalPadding
        y: card.verticalPadding
        width: parent.width - 2 * card.horizontalPadding
        spacing: 10
        Rectangle { // the header strip
            visible: card.title.length > 0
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
