import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// Qt 6.4's type information lacks Loader items and Qt.callLater; those lines
// tell the linter so ("type").

Page {
    id: page
    objectName: "liveSessionScreen"
    property var plan: ({})

    // The window asks before closing while a session runs.
    readonly property bool guardsClose: screenState.running
    readonly property string closeQuestion: qsTr("A session is running. Closing now loses this observation. Close anyway?")

    readonly property var win: ApplicationWindow.window
    readonly property var m: Theme.liveMetrics(win ? win.width : page.width, win ? win.height : page.height)

    LiveSessionScreenState {
        id: screenState
        services: AppServices
        objectName: "liveState"
        plan: page.plan
        onConfirmEndRequested: (text) => endDialog.ask(text)
        // Later, so that the engine is not destroyed inside its own signal.
        onSessionEnded: (summary) => Qt.callLater(page.goToResults, summary)
        onLeaveRequested: Qt.callLater(() => page.StackView.view.pop()) // qmllint disable type
        onIntervalBoundary: (number, compositeTurn) => {
            controlPane.pulse(2)
            if (cueSounds.item)
                cueSounds.item.boundary(compositeTurn) // qmllint disable type
        }
        onMomentaryWindowOpening: {
            controlPane.pulse(1)
            if (cueSounds.item)
                cueSounds.item.windowOpening() // qmllint disable type
        }
    }
    Loader {
        id: cueSounds
        active: screenState.soundCue
        source: "CueSounds.qml"
        onStatusChanged: if (status === Loader.Error) screenState.reportSoundCueUnavailable()
    }
    Component.onCompleted: screenState.resolveBehaviorNames()
    // Keys must reach the shortcuts, not a text field of the page below.
    focus: true
    StackView.onActivated: page.forceActiveFocus()

    function goToResults(summary) {
        if (page.StackView.view)
            Router.openInstead("results", { summary: summary, journal: screenState.journal })
    }

    // Keyboard recording: the observer watches the class, not the screen.
    readonly property bool keysActive: !endDialog.visible && !screenState.noteOpen
    Shortcut { sequence: "1"; enabled: page.keysActive; onActivated: screenState.pressKey(1) }
    Shortcut { sequence: "2"; enabled: page.keysActive; onActivated: screenState.pressKey(2) }
    Shortcut { sequence: "3"; enabled: page.keysActive; onActivated: screenState.pressKey(3) }
    Shortcut { sequence: "4"; enabled: page.keysActive; onActivated: screenState.pressKey(4) }
    Shortcut { sequence: "5"; enabled: page.keysActive; onActivated: screenState.pressKey(5) }
    Shortcut { sequence: "6"; enabled: page.keysActive; onActivated: screenState.pressKey(6) }
    Shortcut { sequence: "7"; enabled: page.keysActive; onActivated: screenState.pressKey(7) }
    Shortcut { sequence: "8"; enabled: page.keysActive; onActivated: screenState.pressKey(8) }
    Shortcut { sequence: "9"; enabled: page.keysActive; onActivated: screenState.pressKey(9) }
    Shortcut { sequence: "Space"; enabled: page.keysActive; onActivated: screenState.startSession() }
    Shortcut { sequence: "Esc"; enabled: page.keysActive; onActivated: screenState.confirmEndSession() }
    Shortcut { sequence: "Ctrl+Z"; enabled: page.keysActive; onActivated: screenState.undo() }
    Shortcut { sequence: "S"; enabled: page.keysActive; onActivated: screenState.toggleSoundCue() }
    Shortcut { sequence: "N"; enabled: page.keysActive && screenState.running; onActivated: screenState.openNote() }

    header: AppTitleBar {
        title: screenState.title
        ToolButton {
            objectName: "topEndSessionButton"
            text: qsTr("End Session")
            icon.source: "qrc:/assets/icons/stop_circle.png"
            icon.color: "white"
            focusPolicy: Qt.NoFocus
            Material.foreground: "white"
            Accessible.name: qsTr("End Session")
            onClicked: screenState.confirmEndSession()
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * page.m.pagePadV
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: page.m.pagePadH
            y: page.m.pagePadV
            width: scroller.width - 2 * page.m.pagePadH
            spacing: page.m.paneGap

            ControlPane {
                id: controlPane
                metrics: page.m
                canUndo: screenState.canUndo
                canNote: screenState.running && !screenState.noteOpen
                soundCue: screenState.soundCue
                compositeTurn: screenState.compositeTurn
                turnLabel: screenState.turnLabel
                countdownText: screenState.countdownText
                badgeAccessibleName: screenState.badgeAccessibleName
                sessionText: screenState.sessionText
                intervalsText: screenState.intervalsText
                onStartClicked: screenState.startSession()
                onEndClicked: screenState.confirmEndSession()
                onUndoClicked: screenState.undo()
                onNoteClicked: screenState.openNote()
                onSoundCueToggled: (on) => screenState.soundCue = on
            }

            // The three sections, always there.
            BehaviorSection {
                index: 0
                section: screenState.sections[0]
                metrics: page.m
                onBehaviorPressed: (id) => screenState.pressBehavior(id)
            }
            BehaviorSection {
                index: 1
                section: screenState.sections[1]
                metrics: page.m
                onBehaviorPressed: (id) => screenState.pressBehavior(id)
            }
            BehaviorSection {
                index: 2
                section: screenState.sections[2]
                metrics: page.m
                onBehaviorPressed: (id) => screenState.pressBehavior(id)
            }

            // Below the buttons, so that a new note never moves one.
            NotesCard {
                notes: screenState.notes
                metrics: page.m
            }
        }
    }

    NoteField {
        id: noteField
        parent: controlPane
        x: 0
        y: page.m.compact ? 0 : (controlPane.height - height) / 2
        width: page.m.compact ? controlPane.width : Math.min(controlPane.width * 0.42, 560)
        height: page.m.compact ? Math.max(implicitHeight, controlPane.badgeTop - 4)
                               : Math.max(implicitHeight, controlPane.height - 12)
        shown: screenState.noteOpen
        fieldName: screenState.noteFieldName
        maximumLength: screenState.maxNoteLength
        onDraftEdited: (text) => screenState.setNoteDraft(text)
        onKept: (text) => screenState.keepNote(text)
        onDropped: screenState.dropNote()
        // Back to the page at once, so that the recording keys work again
        // while the field fades out.
        onReleased: page.forceActiveFocus()
    }

    ConfirmDialog {
        id: endDialog
        objectName: "endDialog"
        title: qsTr("End Session")
        closePolicy: Popup.CloseOnEscape // a tap outside does not close it
        cancelObjectName: "endCancel"
        confirmText: qsTr("End Session")
        confirmObjectName: "endConfirm"
        confirmFilled: true
        confirmColor: Theme.danger
        onAccepted: screenState.answerEndConfirmation(true)
        onClosed: if (!answered) screenState.answerEndConfirmation(false)
    }
}
