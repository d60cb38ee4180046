import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// One section of the live page (target student, composite peer,
// teacher/peer): its title, a message while loading or when empty, and its
// behaviour buttons in centred rows that wrap.
Card {
    id: sectionCard
    required property var metrics
    // The section as the page's state gives it: title, loading, error,
    // message and buttons (a model).
    required property var section
    required property int index
    readonly property string title: section.title
    readonly property bool loading: section.loading
    readonly property bool error: section.error
    readonly property string message: section.message
    readonly property var buttons: section.buttons

    signal behaviorPressed(string behaviorId)

    objectName: "section" + index
    lifted: true
    solidInside: true
    horizontalPadding: metrics.panePadH
    verticalPadding: metrics.panePadV
    spacing: metrics.paneInnerGap
    readonly property int minButtonWidth: Theme.liveButtonMinWidth(width - 2 * metrics.panePadH)

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: sectionTitle.implicitHeight + 2 * sectionCard.metrics.headerPadV
        radius: 6
        color: Theme.sectionHeader
        Label {
            id: sectionTitle
            x: sectionCard.metrics.headerPadH
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * sectionCard.metrics.headerPadH
            elide: Text.ElideRight
            text: sectionCard.title
            font.weight: Font.Bold
            font.pixelSize: Math.round(sectionCard.metrics.sectionTitleSize)
            Accessible.role: Accessible.Heading
        }
    }
    BusyIndicator {
        visible: sectionCard.loading
        running: visible
        implicitWidth: 28
        implicitHeight: 28
        padding: 2
    }
    Label {
        objectName: "sectionMessage" + sectionCard.index
        visible: !sectionCard.loading && sectionCard.message.length > 0
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: sectionCard.message
        color: sectionCard.error ? Theme.textError : Theme.textSecondary
    }
    Item {
        id: wrapArea
        visible: sectionCard.buttons.count > 0 && !sectionCard.loading && !sectionCard.error
        Layout.fillWidth: true
        readonly property real spacing: sectionCard.metrics.buttonSpacing
        readonly property real runSpacing: sectionCard.metrics.buttonRunSpacing
        // Each button keeps its own width; rows wrap and are centred.
        function relayout() {
            const items = []
            for (let i = 0; i < buttonRepeater.count; ++i) {
                const item = buttonRepeater.itemAt(i)
                if (item)
                    items.push(item)
            }
            let y = 0
            let start = 0
            while (start < items.length) {
                let end = start
                let rowWidth = items[start].width
                while (end + 1 < items.length && rowWidth + spacing + items[end + 1].width <= width + 0.5) {
                    ++end
                    rowWidth += spacing + items[end].width
                }
                let x = Math.max(0, (width - rowWidth) / 2)
                let rowHeight = 0
                for (let k = start; k <= end; ++k) {
                    items[k].x = x
                    items[k].y = y
                    x += items[k].width + spacing
                    rowHeight = Math.max(rowHeight, items[k].height)
                }
                y += rowHeight + runSpacing
                start = end + 1
            }
            implicitHeight = Math.max(0, y - runSpacing)
        }
        onWidthChanged: Qt.callLater(relayout) // qmllint disable type
        Repeater {
            id: buttonRepeater
            model: sectionCard.buttons
            onItemAdded: Qt.callLater(wrapArea.relayout) // qmllint disable type
            onItemRemoved: Qt.callLater(wrapArea.relayout) // qmllint disable type
            // qmllint disable unqualified
            delegate: BehaviorButton {
                metrics: sectionCard.metrics
                maxWidth: wrapArea.width
                minWidth: sectionCard.minButtonWidth
                onWidthChanged: Qt.callLater(wrapArea.relayout) // qmllint disable type
                onHeightChanged: Qt.callLater(wrapArea.relayout) // qmllint disable type
                onBehaviorPressed: (id) => sectionCard.behaviorPressed(id)
            }
            // qmllint enable unqualified
        }
    }
}
