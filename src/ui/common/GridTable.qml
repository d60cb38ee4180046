import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// A table with grid lines around and between all cells; the first column is
// left-aligned, the others centred. Columns after the first are as wide as
// their widest text and the first takes the rest; only when even that does not
// fit does the table scroll sideways (and a long first-column text end in an
// ellipsis). The cells read the table's id (flick); Qt 6.4 has no bound
// components, so qmllint cannot tell it is in scope there.
Flickable {
    id: flick
    property var columns: []
    property var rows: []
    // Optional, per body cell: true draws it in the warning colours.
    property var marked: []
    // Optional, per body cell: what a screen reader says instead of the text.
    property var spoken: []
    // Optional: a column whose body cells can be clicked (cellClicked with the body row from 0).
    property int clickableColumn: -1
    signal cellClicked(int row)
    function isMarked(r, c) { return r > 0 && marked.length >= r && marked[r - 1] && marked[r - 1][c] === true }
    function spokenText(r, c, text) {
        return r > 0 && spoken.length >= r && spoken[r - 1] && spoken[r - 1][c] !== undefined ? spoken[r - 1][c] : text
    }
    // The header row, then the body rows.
    readonly property var allRows: {
        const all = [columns]
        for (let r = 0; r < rows.length; ++r)
            all.push(rows[r])
        return all
    }
    readonly property real cellPadding: 10
    readonly property real firstColumnMinimum: 160

    // Natural widths of every column, from its texts.
    readonly property var naturalWidths: {
        // Read the fonts here so that the widths follow when the style sets them.
        headerMetrics.font
        bodyMetrics.font
        const widths = []
        for (let c = 0; c < columns.length; ++c) {
            let w = headerMetrics.advanceWidth(columns[c])
            for (let r = 0; r < rows.length; ++r)
                w = Math.max(w, bodyMetrics.advanceWidth(rows[r][c] === undefined ? "" : String(rows[r][c])))
            widths.push(Math.ceil(w) + 2 * cellPadding + 2)
        }
        return widths
    }
    readonly property real othersWidth: {
        let sum = 0
        for (let c = 1; c < naturalWidths.length; ++c)
            sum += naturalWidths[c]
        return sum
    }
    readonly property real firstColumnWidth: Math.max(Math.min(naturalWidths.length ? naturalWidths[0] : 0, firstColumnMinimum),
                                                      width - 1 - othersWidth)
    readonly property real tableWidth: firstColumnWidth + othersWidth + 1
    readonly property bool needsScroll: tableWidth > width + 0.5
    function columnWidth(c) { return c === 0 ? firstColumnWidth : naturalWidths[c] }

    // Measured with the fonts the cells really use.
    FontMetrics { id: headerMetrics; font: headerLabelFont.font }
    FontMetrics { id: bodyMetrics; font: bodyLabelFont.font }
    Label { id: headerLabelFont; visible: false; font.weight: Font.DemiBold }
    Label { id: bodyLabelFont; visible: false }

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
        implicitHeight: body.implicitHeight + 2 // grid lines above and below
        color: Theme.gridLine
        Column {
            id: body
            x: 1
            y: 1
            spacing: 1
            Repeater {
                model: flick.allRows
                // qmllint disable unqualified
                delegate: Row {
                    id: rowItem
                    required property var modelData
                    required property int index
                    readonly property bool header: index === 0
                    spacing: 1
                    Repeater {
                        model: rowItem.modelData
                        delegate: Rectangle {
                            id: cell
                            required property var modelData
                            required property int index
                            width: flick.columnWidth(index) - 1
                            height: 40
                            readonly property bool warned: flick.isMarked(rowItem.index, index)
                            readonly property bool clickable: !rowItem.header && index === flick.clickableColumn
                            color: rowItem.header ? Theme.tableHeader : warned ? Theme.warningFill
                                                                               : cellHover.hovered ? Theme.tableHeader : "white"
                            HoverHandler {
                                id: cellHover
                                enabled: cell.clickable
                                cursorShape: Qt.PointingHandCursor
                            }
                            TapHandler {
                                enabled: cell.clickable
                                onTapped: flick.cellClicked(rowItem.index - 1)
                            }
                            Label {
                                objectName: rowItem.header ? "header_" + cell.modelData
                                                           : cell.clickable ? "clickableCell_" + (rowItem.index - 1) : ""
                                anchors.fill: parent
                                anchors.leftMargin: flick.cellPadding
                                anchors.rightMargin: flick.cellPadding
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: cell.index === 0 ? Text.AlignLeft : Text.AlignHCenter
                                text: cell.modelData
                                elide: Text.ElideRight
                                font.weight: rowItem.header || cell.warned ? Font.DemiBold : Font.Normal
                                color: cell.warned ? Theme.textWarning : Material.foreground
                                Accessible.name: flick.spokenText(rowItem.index, cell.index, cell.modelData)
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
