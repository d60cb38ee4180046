import QtQuick
import QtQuick.Controls
import Fennick

// The tiles of one pane in rows of `columns`, each `aspect` times as wide as
// high. In its own scrolling pane (`scrolls`) or laid out at full height in a
// page that scrolls (`pageFlick`).
Item {
    id: paneGrid
    required property BehaviorTileModel tiles
    required property int columns
    required property real aspect
    required property string emptyText
    required property TileTooltip tip
    property bool scrolls: false
    property Flickable pageFlick: null

    signal selectRequested(string behaviorId)
    signal editRequested(string behaviorId)
    signal deleteRequested(string behaviorId)

    readonly property int tileCount: tiles ? tiles.count : 0
    // A scroll bar only when the tiles would not fit even at the full width (the
    // test does not depend on the bar itself, so the two never chase each other),
    // and room for it then, so it never covers a tile's icons.
    readonly property bool needsScroll: scrolls && tileCount > 0
                                        && Math.ceil(tileCount / columns) * ((width - (columns - 1) * 6) / columns / aspect + 6) - 6 > height
    readonly property real gridWidth: width - (needsScroll ? paneScrollBar.width + 2 : 0)
    readonly property real cellW: (gridWidth - (columns - 1) * 6) / columns
    readonly property real cellH: cellW / aspect
    readonly property real gridHeight: tileCount === 0 ? emptyLabel.implicitHeight + 16
                                       : Math.ceil(tileCount / columns) * (cellH + 6) - 6
    implicitHeight: gridHeight
    clip: scrolls

    // Keeps a tile that takes the focus in view, in this pane or the page.
    function reveal(item) {
        const flick = paneGrid.scrolls ? paneFlick : paneGrid.pageFlick
        if (!flick)
            return
        const pos = item.mapToItem(flick.contentItem, 0, 0)
        if (pos.y < flick.contentY)
            flick.contentY = Math.max(0, pos.y - 6)
        else if (pos.y + item.height > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, pos.y + item.height - flick.height + 6)
    }

    Label {
        id: emptyLabel
        visible: paneGrid.tileCount === 0
        y: 8
        width: parent.width
        wrapMode: Text.Wrap
        color: Theme.textHint
        text: paneGrid.emptyText
    }
    Flickable {
        id: paneFlick
        anchors.fill: parent
        contentHeight: paneGrid.gridHeight
        interactive: paneGrid.needsScroll
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { id: paneScrollBar; visible: paneGrid.needsScroll }
        Grid {
            columns: paneGrid.columns
            spacing: 6
            Repeater {
                model: paneGrid.tiles
                // qmllint disable unqualified
                delegate: BehaviorTile {
                    id: gridTile
                    width: paneGrid.cellW
                    height: paneGrid.cellH
                    tip: paneGrid.tip
                    onSelectRequested: paneGrid.selectRequested(gridTile.behaviorId)
                    onEditRequested: paneGrid.editRequested(gridTile.behaviorId)
                    onDeleteRequested: paneGrid.deleteRequested(gridTile.behaviorId)
                    onFocusedIn: paneGrid.reveal(gridTile)
                }
                // qmllint enable unqualified
            }
        }
    }
}
