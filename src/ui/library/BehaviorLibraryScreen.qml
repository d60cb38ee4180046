import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// The tile and grid components and the delegates read the page's ids
// (screenState, page, the dialogs). Qt 6.4 has no bound components, so qmllint
// cannot tell those ids are in scope; those lines carry "qmllint disable
// unqualified". DialogButtonBox's roles are missing from Qt 6.4's type
// information ("qmllint disable type").

Page {
    id: page
    objectName: "behaviorLibraryScreen"
    property string studentId: "single_student"
    property string studentName

    readonly property bool wide: screenState.isWide(page.width)
    readonly property Flickable narrowFlick: narrowFlickable

    BehaviorLibraryScreenState {
        id: screenState
        services: AppServices
        objectName: "behaviorState"
        studentId: page.studentId
        studentName: page.studentName
        onOpenPlan: (sid, name, ids) => page.StackView.view.push(Qt.resolvedUrl("StartSessionScreen.qml"),
                                                                  { studentId: sid, studentName: name, behaviorIds: ids })
        onConfirmDeleteRequested: (id, text) => {
            deleteDialog.behaviorId = id
            deleteDialog.text = text
            deleteDialog.open()
        }
    }

    header: AppTitleBar {
        title: "Behaviors"
        showBack: true
        onBackClicked: page.StackView.view.pop()
        ToolButton {
            objectName: "reloadButton"
            icon.source: "qrc:/assets/icons/refresh.png"
            icon.color: "white"
            Accessible.name: "Reload"
            ToolTip.visible: hovered
            ToolTip.text: "Reload"
            onClicked: screenState.reload()
        }
    }

    // ---- loading ----------------------------------------------------------
    ColumnLayout {
        anchors.centerIn: parent
        visible: screenState.status === "loading"
        spacing: 12
        BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: parent.visible }
        Label { Layout.alignment: Qt.AlignHCenter; text: "Loading behaviors…" }
        Button {
            objectName: "retryWhileLoading"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            flat: true
            icon.source: "qrc:/assets/icons/refresh.png"
            Accessible.name: "Retry"
            onClicked: screenState.reload()
        }
    }

    // ---- failed -----------------------------------------------------------
    FailurePanel {
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 520)
        visible: screenState.status === "failed"
        message: screenState.errorText
        messageBold: true
        messageObjectName: "loadErrorText"
        hint: "You can retry, or add a behavior manually to proceed."
        onRetry: screenState.reload()
        Button {
            objectName: "addAfterFailureButton"
            text: "Add behavior…"
            icon.source: "qrc:/assets/icons/add.png"
            Accessible.name: "Add behavior…"
            onClicked: addDialog.openFresh()
        }
    }

    // One tooltip for all tiles. A plain item above the page, not a popup: a
    // click on it goes to whatever control lies under it.
    Rectangle {
        id: tileTip
        objectName: "tileTip"
        parent: Overlay.overlay
        z: 1000
        property Item target: null
        property string text
        property bool shown: false
        visible: shown && target !== null && text.length > 0
        width: Math.min(tipLabel.implicitWidth + 24, page.width - 32)
        height: tipLabel.implicitHeight + 16
        radius: 2
        color: Theme.tooltip
        Label {
            id: tipLabel
            x: 12
            y: 8
            width: Math.min(implicitWidth, page.width - 56)
            wrapMode: Text.Wrap
            color: "white"
            text: tileTip.text
        }
        Timer { id: tipDelay; interval: 220; onTriggered: { tileTip.place(); tileTip.shown = true } }
        function showFor(item, text) {
            target = item
            tileTip.text = text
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
    }

    // ---- loaded -----------------------------------------------------------
    // A tile is a real control: Tab reaches it, Space or Enter selects it, a
    // screen reader reads and presses it; its edit and delete buttons follow it
    // in the tab order.
    component Tile: AbstractButton {
        id: tile
        required property string behaviorId
        required property string label
        required property string tooltip
        required property bool selected
        required property bool builtIn
        // The tile or one of its icons took the focus: the grid scrolls it into view.
        signal focusedIn()
        objectName: "tile_" + label
        focusPolicy: Qt.StrongFocus
        // Checkable, so that a screen reader hears a check box, checked or not.
        // The page's state decides: a click's own toggle is undone at once and
        // the click asks the state instead.
        checkable: true
        checked: selected
        onToggled: checked = Qt.binding(() => tile.selected)
        hoverEnabled: true
        Accessible.role: Accessible.CheckBox
        Accessible.name: label
        Accessible.description: tooltip
        onClicked: screenState.toggleBehavior(tile.behaviorId) // qmllint disable unqualified
        onPressAndHold: editDialog.openFor(tile.behaviorId) // qmllint disable unqualified
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onActiveFocusChanged: if (activeFocus) focusedIn()

        // The definition, after a short hover; it never takes a click (see tileTip).
        onHoveredChanged: hovered ? tileTip.showFor(tile, tooltip) : tileTip.hideFor(tile) // qmllint disable unqualified
        onPressedChanged: if (pressed) tileTip.hideFor(tile) // qmllint disable unqualified

        background: Rectangle {
            radius: 8
            color: tile.selected ? Material.primary : "white"
            border.color: tile.visualFocus ? Material.accent : (tile.selected ? Material.primary : Theme.tileBorder)
            border.width: tile.visualFocus ? 3 : 1
            Behavior on color { ColorAnimation { duration: 110 } }
        }
        contentItem: Item {
            Label {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: icons.width + 8
                anchors.topMargin: 2
                anchors.bottomMargin: 2
                text: tile.label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.fontCaption
                font.weight: Font.DemiBold
                color: tile.selected ? "white" : Theme.textStrong
            }
        }
        Row {
            id: icons
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 3
            spacing: 3
            TileIcon {
                objectName: "edit_" + tile.label
                icon.source: "qrc:/assets/icons/edit.png"
                icon.color: Theme.textHeading
                Accessible.name: "Edit " + tile.label
                onActiveFocusChanged: if (activeFocus) tile.focusedIn()
                onClicked: editDialog.openFor(tile.behaviorId) // qmllint disable unqualified
            }
            TileIcon {
                objectName: "delete_" + tile.label
                visible: !tile.builtIn
                icon.source: "qrc:/assets/icons/delete.png"
                icon.color: Theme.danger
                Accessible.name: "Delete " + tile.label
                onActiveFocusChanged: if (activeFocus) tile.focusedIn()
                onClicked: screenState.deleteBehavior(tile.behaviorId) // qmllint disable unqualified
            }
        }
    }

    component TileIcon: ToolButton {
        id: iconButton
        width: 20
        height: 20
        padding: 3
        display: AbstractButton.IconOnly
        focusPolicy: Qt.StrongFocus
        icon.width: 14
        icon.height: 14
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        background: Rectangle {
            implicitWidth: 20
            implicitHeight: 20
            radius: 5
            color: iconButton.down ? Theme.gridLine : Theme.iconButton
            border.width: iconButton.visualFocus ? 2 : 0
            border.color: Material.accent
        }
    }

    component PaneGrid: Item {
        id: paneGrid
        property bool teacherPeer: false
        property BehaviorTileModel tiles: null
        readonly property int tileCount: tiles ? tiles.count : 0
        property bool scrolls: false
        readonly property int columns: screenState.gridColumns(teacherPeer, page.wide) // qmllint disable unqualified
        readonly property real aspect: screenState.tileAspect(teacherPeer, page.wide) // qmllint disable unqualified
        // A scroll bar only when the tiles would not fit even at the full width (the
        // test does not depend on the bar itself, so the two never chase each other),
        // and room for it then, so it never covers a tile's icons.
        readonly property bool needsScroll: scrolls && tileCount > 0
                                            && Math.ceil(tileCount / columns) * ((width - (columns - 1) * 6) / columns / aspect + 6) - 6 > height
        readonly property real gridWidth: width - (needsScroll ? paneScrollBar.width + 2 : 0)
        readonly property real cellW: (gridWidth - (columns - 1) * 6) / columns
        readonly property real cellH: cellW / aspect
        readonly property real gridHeight: tileCount === 0 ? emptyText.implicitHeight + 16
                                           : Math.ceil(tileCount / columns) * (cellH + 6) - 6
        implicitHeight: gridHeight
        clip: scrolls
        // Keeps a tile that takes the focus in view, in this pane or the page.
        function reveal(item) {
            const flick = paneGrid.scrolls ? paneFlick : page.narrowFlick // qmllint disable unqualified
            if (!flick)
                return
            const pos = item.mapToItem(flick.contentItem, 0, 0)
            if (pos.y < flick.contentY)
                flick.contentY = Math.max(0, pos.y - 6)
            else if (pos.y + item.height > flick.contentY + flick.height)
                flick.contentY = Math.min(flick.contentHeight - flick.height, pos.y + item.height - flick.height + 6)
        }

        Label {
            id: emptyText
            visible: paneGrid.tileCount === 0
            y: 8
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.textHint
            text: screenState.emptyPaneText() // qmllint disable unqualified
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
                    delegate: Tile {
                        id: gridTile
                        width: paneGrid.cellW // qmllint disable unqualified
                        height: paneGrid.cellH // qmllint disable unqualified
                        onFocusedIn: paneGrid.reveal(gridTile) // qmllint disable unqualified
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: loaded
        anchors.fill: parent
        anchors.margins: 16
        visible: screenState.status === "loaded"
        spacing: 10

        Label {
            Layout.fillWidth: true
            text: "Add or select behaviors for this observation"
            font.bold: true
            font.pixelSize: Theme.fontSubtitle
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Select up to 3 Student behaviors and up to 3 Teacher/Peer behaviors. Hover over any button to see the operational definition. Built-ins are editable but not deletable. User-added behaviors are both editable and deletable. Long press on a behavior to edit/delete. Tap to unselect."
        }
        Button {
            objectName: "continueButton"
            Layout.fillWidth: true
            highlighted: true
            Component.onCompleted: Theme.dropShadows(background)
            text: screenState.continueLabel
            icon.source: "qrc:/assets/icons/arrow_forward.png"
            Accessible.name: screenState.continueLabel
            onClicked: screenState.continueToStartObservation()
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.divider }

        // Wide: side by side, 3 : 1, each grid scrolling in its own pane.
        RowLayout {
            id: wideRow
            visible: page.wide
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            ColumnLayout {
                Layout.preferredWidth: 3
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 6
                SectionBand { title: "Target Student Behaviors"; trailingText: screenState.studentCounter }
                PaneGrid {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.bottomMargin: 70
                    scrolls: true
                    tiles: screenState.studentTileModel
                }
            }
            Rectangle { Layout.fillHeight: true; Layout.leftMargin: 8; Layout.rightMargin: 8; width: 1; color: Theme.divider }
            ColumnLayout {
                // A quarter of the row (the divider and its margins aside), but never so
                // narrow that the band's title is cut short; the student pane takes the rest.
                Layout.preferredWidth: Math.max(teacherBand.implicitWidth, (wideRow.width - 17) / 4)
                Layout.fillWidth: false
                Layout.fillHeight: true
                spacing: 6
                SectionBand { id: teacherBand; title: "Teacher/Peer Behaviors"; trailingText: screenState.teacherPeerCounter }
                PaneGrid {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.bottomMargin: 70
                    scrolls: true
                    teacherPeer: true
                    tiles: screenState.teacherPeerTileModel
                }
            }
        }

        // Narrow: one scrolling column.
        Flickable {
            id: narrowFlickable
            visible: !page.wide
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: narrowColumn.implicitHeight + 70
            clip: true
            ScrollBar.vertical: ScrollBar { id: narrowScrollBar; visible: narrowFlickable.contentHeight > narrowFlickable.height }
            ColumnLayout {
                id: narrowColumn
                // The scroll bar keeps its own strip instead of lying over the tiles' icons.
                width: parent.width - (narrowScrollBar.visible ? narrowScrollBar.width + 2 : 0)
                spacing: 6
                SectionBand { title: "Target Student Behaviors"; trailingText: screenState.studentCounter }
                PaneGrid { Layout.fillWidth: true; tiles: screenState.studentTileModel }
                SectionBand { Layout.topMargin: 10; title: "Teacher/Peer Behaviors"; trailingText: screenState.teacherPeerCounter }
                PaneGrid { Layout.fillWidth: true; teacherPeer: true; tiles: screenState.teacherPeerTileModel }
            }
        }
    }

    // The extended floating button, there in every screenState.
    Button {
        id: addNewButton
        objectName: "addNewBehaviorButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        z: 10
        height: 56
        leftPadding: 20
        rightPadding: 20
        highlighted: true
        Component.onCompleted: Theme.dropShadows(background)
        Material.elevation: 6
        text: "Add new behavior"
        icon.source: "qrc:/assets/icons/add.png"
        Accessible.name: "Add new behavior"
        onClicked: addDialog.openFresh()
        background: Rectangle {
            radius: 16
            color: addNewButton.down ? Qt.darker(Material.accent, 1.15) : Material.accent
            layer.enabled: false
        }
    }

    // ---- dialogs ----------------------------------------------------------
    component Caption: Label {
        color: Material.primary
        font.pixelSize: Theme.fontSmall
    }

    // Adding and editing ask the same: a label and an optional definition
    // (adding also asks for the category).
    component BehaviorDialog: Dialog {
        id: dialog
        Component.onCompleted: Theme.dropShadows(background)
        property string namePrefix
        property string labelCaption
        property bool withCategory: false
        property string category: "student"
        property string confirmText
        property string confirmObjectName
        signal submitted(string label, string definition)
        function openWith(label, definition) {
            labelField.text = label
            definitionField.text = definition
            open()
            labelField.forceActiveFocus()
        }
        modal: true
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 480) // qmllint disable unqualified
        ColumnLayout {
            width: parent.width
            spacing: 8
            Label { visible: dialog.withCategory; text: "Category"; color: Theme.textMuted }
            Flow {
                visible: dialog.withCategory
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [{ value: "student", text: "Target Student Behavior" },
                            { value: "teacher_peer", text: "Teacher/Peer Behavior" }]
                    delegate: Button {
                        id: chip
                        required property var modelData
                        objectName: "chip_" + modelData.value
                        readonly property bool selected: dialog.category === chip.modelData.value // qmllint disable unqualified
                        text: modelData.text
                        flat: !selected
                        highlighted: selected
                        Component.onCompleted: Theme.dropShadows(background)
                        // A chip is a choice, checked when chosen. It stays a plain button on
                        // screen (a checkable Material button grows a bar): the tree is told
                        // instead, and told again should the button reset it.
                        Accessible.checkable: true
                        Accessible.checked: selected
                        Accessible.onCheckableChanged: if (!Accessible.checkable) Accessible.checkable = true
                        Accessible.onCheckedChanged: {
                            if (Accessible.checked !== selected)
                                Accessible.checked = Qt.binding(() => chip.selected)
                        }
                        Accessible.name: modelData.text
                        onClicked: dialog.category = chip.modelData.value // qmllint disable unqualified
                    }
                }
            }
            Caption { text: dialog.labelCaption }
            TextField {
                id: labelField
                objectName: dialog.namePrefix + "LabelField"
                Layout.fillWidth: true
                Accessible.name: dialog.labelCaption
            }
            Caption { text: "Operational definition (optional)" }
            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(definitionField.implicitHeight, 3 * 20 + 24)
                TextArea {
                    id: definitionField
                    objectName: dialog.namePrefix + "DefinitionField"
                    wrapMode: TextEdit.Wrap
                    Accessible.name: "Operational definition (optional)"
                }
            }
        }
        footer: DialogButtonBox {
            Button { objectName: dialog.namePrefix + "Cancel"; text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole } // qmllint disable type
            Button { objectName: dialog.confirmObjectName; text: dialog.confirmText; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole } // qmllint disable type
        }
        onAccepted: submitted(labelField.text, definitionField.text)
    }

    BehaviorDialog {
        id: addDialog
        objectName: "addDialog"
        title: "Add behavior"
        namePrefix: "add"
        labelCaption: "Label (e.g., Out of seat)"
        withCategory: true
        confirmText: "Add"
        confirmObjectName: "addConfirm"
        function openFresh() {
            category = "student"
            openWith("", "")
        }
        onSubmitted: (label, definition) => screenState.addBehavior(category, label, definition)
    }

    BehaviorDialog {
        id: editDialog
        objectName: "editDialog"
        title: "Edit behavior"
        namePrefix: "edit"
        labelCaption: "Label"
        confirmText: "Save"
        confirmObjectName: "editSave"
        property string behaviorId
        function openFor(id) {
            const b = screenState.behaviorById(id)
            behaviorId = id
            openWith(b.label, b.definition)
        }
        onSubmitted: (label, definition) => screenState.editBehavior(behaviorId, label, definition)
    }

    Dialog {
        id: deleteDialog
        Component.onCompleted: Theme.dropShadows(background)
        objectName: "deleteDialog"
        title: "Delete behavior?"
        modal: true
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 440)
        property string behaviorId
        property alias text: deleteText.text
        Label { id: deleteText; width: parent.width; wrapMode: Text.Wrap }
        footer: DialogButtonBox {
            Button { objectName: "deleteCancel"; text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole } // qmllint disable type
            Button { objectName: "deleteConfirm"; text: "Delete"; highlighted: true; Component.onCompleted: Theme.dropShadows(background); DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole } // qmllint disable type
        }
        onAccepted: screenState.confirmDelete(behaviorId)
    }
}
