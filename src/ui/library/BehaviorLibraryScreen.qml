import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

Page {
    id: page
    objectName: "behaviorLibraryScreen"
    property string studentName

    readonly property bool wide: screenState.isWide(page.width)

    BehaviorLibraryScreenState {
        id: screenState
        services: AppServices
        objectName: "behaviorState"
        studentName: page.studentName
        onOpenPlan: (name, ids) => Router.open("plan", { studentName: name, behaviorIds: ids })
        onConfirmDeleteRequested: (id, text) => {
            deleteDialog.behaviorId = id
            deleteDialog.ask(text)
        }
    }

    header: AppTitleBar {
        title: qsTr("Behaviors")
        showBack: true
        onBackClicked: page.StackView.view.pop()
        ToolButton {
            objectName: "reloadButton"
            icon.source: "qrc:/assets/icons/refresh.png"
            icon.color: "white"
            Accessible.name: qsTr("Reload")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Reload")
            onClicked: screenState.reload()
        }
    }

    // ---- loading ----------------------------------------------------------
    ColumnLayout {
        anchors.centerIn: parent
        visible: screenState.status === PageStatus.Loading
        spacing: 12
        BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: parent.visible }
        Label { Layout.alignment: Qt.AlignHCenter; text: qsTr("Loading behaviors…") }
        Button {
            objectName: "retryWhileLoading"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Retry")
            flat: true
            icon.source: "qrc:/assets/icons/refresh.png"
            Accessible.name: qsTr("Retry")
            onClicked: screenState.reload()
        }
    }

    // ---- failed -----------------------------------------------------------
    FailurePanel {
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 520)
        visible: screenState.status === PageStatus.Failed
        message: screenState.errorText
        messageBold: true
        messageObjectName: "loadErrorText"
        hint: qsTr("You can retry, or add a behavior manually to proceed.")
        onRetry: screenState.reload()
        Button {
            objectName: "addAfterFailureButton"
            text: qsTr("Add behavior…")
            icon.source: "qrc:/assets/icons/add.png"
            Accessible.name: qsTr("Add behavior…")
            onClicked: addDialog.openFresh()
        }
    }

    TileTooltip {
        id: tileTip
        objectName: "tileTip"
        maxWidth: page.width - 32
    }

    // ---- loaded -----------------------------------------------------------
    ColumnLayout {
        id: loaded
        anchors.fill: parent
        anchors.margins: 16
        visible: screenState.status === PageStatus.Ready
        spacing: 10

        Label {
            Layout.fillWidth: true
            text: qsTr("Add or select behaviors for this observation")
            font.bold: true
            font.pixelSize: Theme.fontSubtitle
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Select up to 3 Student behaviors and up to 3 Teacher/Peer behaviors. Hover over any button to see the operational definition. Built-ins are editable but not deletable. User-added behaviors are both editable and deletable. Long press on a behavior to edit/delete. Tap to unselect.")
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
                SectionBand { title: qsTr("Target Student Behaviors"); trailingText: screenState.studentCounter }
                TileGrid {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.bottomMargin: 70
                    scrolls: true
                    tiles: screenState.studentTileModel
                    columns: screenState.gridColumns(false, page.wide)
                    aspect: screenState.tileAspect(false, page.wide)
                    emptyText: screenState.emptyPaneText()
                    tip: tileTip
                    onSelectRequested: (id) => screenState.toggleBehavior(id)
                    onEditRequested: (id) => editDialog.openFor(id)
                    onDeleteRequested: (id) => screenState.deleteBehavior(id)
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
                SectionBand { id: teacherBand; title: qsTr("Teacher/Peer Behaviors"); trailingText: screenState.teacherPeerCounter }
                TileGrid {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.bottomMargin: 70
                    scrolls: true
                    tiles: screenState.teacherPeerTileModel
                    columns: screenState.gridColumns(true, page.wide)
                    aspect: screenState.tileAspect(true, page.wide)
                    emptyText: screenState.emptyPaneText()
                    tip: tileTip
                    onSelectRequested: (id) => screenState.toggleBehavior(id)
                    onEditRequested: (id) => editDialog.openFor(id)
                    onDeleteRequested: (id) => screenState.deleteBehavior(id)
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
                SectionBand { title: qsTr("Target Student Behaviors"); trailingText: screenState.studentCounter }
                TileGrid {
                    Layout.fillWidth: true
                    pageFlick: narrowFlickable
                    tiles: screenState.studentTileModel
                    columns: screenState.gridColumns(false, page.wide)
                    aspect: screenState.tileAspect(false, page.wide)
                    emptyText: screenState.emptyPaneText()
                    tip: tileTip
                    onSelectRequested: (id) => screenState.toggleBehavior(id)
                    onEditRequested: (id) => editDialog.openFor(id)
                    onDeleteRequested: (id) => screenState.deleteBehavior(id)
                }
                SectionBand { Layout.topMargin: 10; title: qsTr("Teacher/Peer Behaviors"); trailingText: screenState.teacherPeerCounter }
                TileGrid {
                    Layout.fillWidth: true
                    pageFlick: narrowFlickable
                    tiles: screenState.teacherPeerTileModel
                    columns: screenState.gridColumns(true, page.wide)
                    aspect: screenState.tileAspect(true, page.wide)
                    emptyText: screenState.emptyPaneText()
                    tip: tileTip
                    onSelectRequested: (id) => screenState.toggleBehavior(id)
                    onEditRequested: (id) => editDialog.openFor(id)
                    onDeleteRequested: (id) => screenState.deleteBehavior(id)
                }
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
        text: qsTr("Add new behavior")
        icon.source: "qrc:/assets/icons/add.png"
        Accessible.name: qsTr("Add new behavior")
        onClicked: addDialog.openFresh()
        background: Rectangle {
            radius: 16
            color: addNewButton.down ? Qt.darker(Material.accent, 1.15) : Material.accent
            layer.enabled: false
        }
    }

    // ---- dialogs ----------------------------------------------------------
    BehaviorDialog {
        id: addDialog
        objectName: "addDialog"
        title: qsTr("Add behavior")
        namePrefix: "add"
        labelCaption: qsTr("Label (e.g., Out of seat)")
        withCategory: true
        confirmText: qsTr("Add")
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
        title: qsTr("Edit behavior")
        namePrefix: "edit"
        labelCaption: qsTr("Label")
        confirmText: qsTr("Save")
        confirmObjectName: "editSave"
        property string behaviorId
        function openFor(id) {
            const b = screenState.behaviorById(id)
            behaviorId = id
            openWith(b.label, b.definition)
        }
        onSubmitted: (label, definition) => screenState.editBehavior(behaviorId, label, definition)
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        title: qsTr("Delete behavior?")
        maxWidth: 440
        cancelObjectName: "deleteCancel"
        confirmText: qsTr("Delete")
        confirmObjectName: "deleteConfirm"
        confirmFilled: true
        property string behaviorId
        onAccepted: screenState.confirmDelete(behaviorId)
    }
}
