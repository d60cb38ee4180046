import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A table with grid lines around and between all cells; the first column is
// left-aligned, the others centred; cells that do not fit are cut with an
// ellipsis; the table scrolls sideways when it is wider than its place.
Flickable {
    id: flick
    property var columns: []
    property var rows: []
    property real firstColumnWidth: 220
    property real columnWidth: 150
    readonly property real tableWidth: firstColumnWidth + Math.max(0, columns.length - 1) * columnWidth + 1
    readonly property bool needsScroll: tableWidth > width + 0.5
    Layout.fillWidth: true
    // Room for the scroll bar below the table, so that it never covers a row.
    implicitHeight: grid.implicitHeight + (needsScroll ? 14 : 0)
    contentWidth: Math.max(width, tableWidth)
    contentHeight: grid.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.horizontal: ScrollBar { policy: flick.needsScroll ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

    Rectangle {
        id: grid
        width: Math.max(flick.width, flick.tableWidth)
        implicitHeight: body.implicitHeight + 1
        color: "#DDDDDD"
        Column {
            id: body
            x: 1
            y: 1
            spacing: 1
            Repeater {
                model: [flick.columns].concat(flick.rows)
                delegate: Row {
                    id: rowItem
                    readonly property bool header: index === 0
                    readonly property var cells: modelData
                    spacing: 1
                    Repeater {
                        model: rowItem.cells
                        delegate: Rectangle {
                            readonly property real extra: grid.width - flick.tableWidth
                            width: (index === 0 ? flick.firstColumnWidth + Math.max(0, extra) : flick.columnWidth) - 1
                            height: 40
                            color: rowItem.header ? "#F5F5F5" : "white"
                            Label {
                                anchors.fill: parent
                                anchors.leftMargin: 10
                                anchors.rightMargin: 10
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignHCenter
                                text: modelData
                                elide: Text.ElideRight
                                font.weight: rowItem.header ? Font.DemiBold : Font.Normal
                                Accessible.name: modelData
                            }
                        }
                    }
                }
            }
        }
    }
}
