import QtQuick
import QtQuick.Controls
import Fennick

// One tooltip for all tiles, shown after a short hover. A plain item above the
// page, not a popup: a click on it goes to whatever control lies under it.
Rectangle {
    id: tip
    // The widest it may grow: the page's width less a margin.
    required property real maxWidth
    property Item target: null
    property string text
    property bool shown: false
    parent: Overlay.overlay
    z: 1000
    visible: shown && target !== null && text.length > 0
    width: Math.min(tipLabel.implicitWidth + 24, maxWidth)
    height: tipLabel.implicitHeight + 16
    radius: 2
    color: Theme.tooltip

    function showFor(item, text) {
        target = item
        tip.text = text
        shown = false
        tipDelay.restart()
    }
    function hideFor(item) {
        if (target !== item)
            return
        tipDelay.stop()
        shown = false
        target = null
    }
    function place() {
        if (!target || !parent)
            return
        const p = target.mapToItem(parent, 0, 0)
        x = Math.max(8, Math.min(p.x + target.width / 2 - width / 2, parent.width - width - 8))
        y = p.y - height - 6 >= 8 ? p.y - height - 6 : p.y + target.height + 6
    }

    Label {
        id: tipLabel
        x: 12
        y: 8
        width: Math.min(implicitWidth, tip.maxWidth - 24)
        wrapMode: Text.Wrap
        color: "white"
        text: tip.text
    }
    Timer {
        id: tipDelay
        interval: 220
        onTriggered: {
            tip.place()
            tip.shown = true
        }
    }
}
