import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// The chip component and the section delegates read the page's ids (page,
// screenState, the section's own id). Qt 6.4 has no bound components, so the
// linter cannot tell those ids are in scope and is told so around them; it
// also lacks the type information of DialogButtonBox's roles, Loader items and
// Qt.callLater ("type").

Page {
    id: page
    objectName: "liveSessionScreen"
    property var plan: ({})

    // The window asks before closing while a session runs.
    readonly property bool guardsClose: screenState.running
    readonly property string closeQuestion: "A session is running. Closing now loses this observation. Close anyway?"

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
            badgeArea.pulse(2)
            if (cueSounds.item)
                cueSounds.item.boundary(compositeTurn) // qmllint disable type
        }
        onMomentaryWindowOpening: {
            badgeArea.pulse(1)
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
        const view = page.StackView.view
        if (!view)
            return
        const results = view.replace(page, Qt.resolvedUrl("ResultsScreen.qml"), { summary: summary })
        if (!results)
            view.replace(page, Qt.resolvedUrl("HomeScreen.qml"))
    }

    // Keyboard recording: the observer watches the class, not the screen.
    readonly property bool keysActive: !endDialog.visible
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

    header: AppTitleBar {
        title: screenState.title
        ToolButton {
            objectName: "topEndSessionButton"
            text: "End Session"
            icon.source: "qrc:/assets/icons/stop_circle.png"
            icon.color: "white"
            focusPolicy: Qt.NoFocus
            Material.foreground: "white"
            Accessible.name: "End Session"
            onClicked: screenState.confirmEndSession()
        }
    }

    // Drawn under a text that changes every second, slightly larger than it.
    component OpaqueBacking: Rectangle {
        z: -1
        anchors.fill: parent
        anchors.margins: -2
    }

    component Card: Rectangle {
        radius: 10
        color: "white"
        border.color: Theme.cardBorder
        Rectangle { // a soft lift under the card
            z: -1
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 10
            color: Theme.shadowSoft
        }
    }

    // qmllint disable unqualified
    component InfoChip: Rectangle {
        id: chip
        property string label
        property string value
        color: Theme.chipFill
        border.color: Theme.chipBorder
        border.width: 1
        radius: 10
        implicitWidth: chipColumn.implicitWidth + 2 * page.m.chipPadH
        implicitHeight: chipColumn.implicitHeight + 2 * page.m.chipPadV
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value
        Column {
            id: chipColumn
            anchors.centerIn: parent
            spacing: page.m.chipGap
            Label {
                anchors.right: parent.right
                text: chip.label
                color: Theme.textSecondary
                font.pixelSize: Math.round(page.m.chipLabelSize)
            }
            Label {
                anchors.right: parent.right
                text: chip.value
                font.weight: Font.Bold
                font.pixelSize: Math.round(page.m.chipValueSize)
                OpaqueBacking { color: chip.color }
            }
        }
    }
    // qmllint enable unqualified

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

            // ---- control pane --------------------------------------------
            Card {
                Layout.fillWidth: true
                implicitHeight: controls.implicitHeight + 2 * page.m.panePadV
                GridLayout {
                    id: controls
                    x: page.m.panePadH
                    y: page.m.panePadV
                    width: parent.width - 2 * page.m.panePadH
                    columns: page.m.compact ? 1 : 3
                    rowSpacing: page.m.paneInnerGap
                    columnSpacing: page.m.paneInnerGap

                    Column {
                      Layout.alignment: page.m.compact ? Qt.AlignHCenter : (Qt.AlignLeft | Qt.AlignVCenter)
                      spacing: 0
                      Row {
                        anchors.horizontalCenter: page.m.compact ? parent.horizontalCenter : undefined
                        spacing: page.m.startEndGap
                        Button {
                            id: startButton
                            objectName: "startButton"
                            highlighted: true
                            focusPolicy: Qt.NoFocus
                            text: "Start"
                            icon.source: "qrc:/assets/icons/play.png"
                            icon.color: "white"
                            font.pixelSize: Math.round(page.m.startEndLabelSize)
                            topPadding: page.m.startEndPadV
                            bottomPadding: page.m.startEndPadV
                            leftPadding: page.m.startEndPadH
                            rightPadding: page.m.startEndPadH
                            width: Math.max(implicitWidth, page.m.startMinWidth)
                            height: Math.max(implicitHeight, page.m.startEndMinHeight + 12)
                            Accessible.name: "Start"
                            onClicked: screenState.startSession()
                            // The style lifts a filled button with a layer, which the software
                            // renderer redraws on every frame of a running session; this lift is
                            // drawn once.
                            background: Rectangle {
                                implicitWidth: 64
                                implicitHeight: startButton.Material.buttonHeight
                                radius: 2
                                color: startButton.down ? Qt.darker(startButton.Material.highlightedButtonColor, 1.12)
                                                        : startButton.Material.highlightedButtonColor
                                Rectangle {
                                    z: -1
                                    anchors.fill: parent
                                    anchors.topMargin: 1
                                    anchors.bottomMargin: -2
                                    anchors.leftMargin: -0.5
                                    anchors.rightMargin: -0.5
                                    radius: 3
                                    color: Theme.shadowButton
                                }
                            }
                        }
                        Button {
                            id: endButton
                            objectName: "endButton"
                            focusPolicy: Qt.NoFocus
                            flat: true
                            text: "End"
                            icon.source: "qrc:/assets/icons/stop.png"
                            icon.color: Theme.danger
                            Material.foreground: Theme.danger
                            font.pixelSize: Math.round(page.m.startEndLabelSize)
                            topPadding: page.m.startEndPadV
                            bottomPadding: page.m.startEndPadV
                            leftPadding: page.m.startEndPadH
                            rightPadding: page.m.startEndPadH
                            width: Math.max(implicitWidth, page.m.endMinWidth)
                            height: Math.max(implicitHeight, page.m.startEndMinHeight + 12)
                            Accessible.name: "End"
                            onClicked: screenState.confirmEndSession()
                            background: Rectangle {
                                implicitHeight: page.m.startEndMinHeight
                                y: 6
                                height: parent.height - 12
                                radius: 4
                                color: endButton.down ? Theme.dangerPressed : "transparent"
                                border.color: Theme.danger
                                border.width: 1
                            }
                        }
                      }
                      Row { // the observer's aids
                        anchors.horizontalCenter: page.m.compact ? parent.horizontalCenter : undefined
                        spacing: page.m.startEndGap
                        Button {
                            objectName: "undoButton"
                            flat: true
                            focusPolicy: Qt.NoFocus
                            enabled: screenState.canUndo
                            text: "Undo"
                            icon.source: "qrc:/assets/icons/undo.png"
                            Accessible.name: "Undo the last event (Ctrl+Z)"
                            onClicked: screenState.undo()
                        }
                        Switch {
                            id: soundSwitch
                            objectName: "soundCueSwitch"
                            Component.onCompleted: Theme.dropShadows(indicator) // the handle's shadow
                            focusPolicy: Qt.NoFocus
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Sound cue"
                            checked: screenState.soundCue
                            Accessible.name: "Sound cue at each interval (S)"
                            onToggled: screenState.soundCue = checked
                            // The style's handle has a layer that the software renderer redraws
                            // on every frame; this one has a plain shadow.
                            indicator: Item {
                                x: soundSwitch.leftPadding
                                y: soundSwitch.topPadding + (soundSwitch.availableHeight - height) / 2
                                implicitWidth: 38
                                implicitHeight: 32
                                Rectangle {
                                    width: parent.width
                                    height: 14
                                    radius: 7
                                    y: (parent.height - height) / 2
                                    color: soundSwitch.checked ? soundSwitch.Material.switchCheckedTrackColor
                                                               : soundSwitch.Material.switchUncheckedTrackColor
                                }
                                Rectangle {
                                    x: soundSwitch.checked ? parent.width - width : 0
                                    y: (parent.height - height) / 2
                                    width: 20
                                    height: 20
                                    radius: 10
                                    color: soundSwitch.checked ? soundSwitch.Material.switchCheckedHandleColor
                                                               : soundSwitch.Material.switchUncheckedHandleColor
                                    Rectangle { // its shadow
                                        z: -1
                                        x: -0.5
                                        y: 1
                                        width: parent.width + 1
                                        height: parent.height + 1
                                        radius: width / 2
                                        color: Theme.shadowStrong
                                    }
                                }
                            }
                        }
                      }
                    }

                    Item {
                        id: badgeArea
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        implicitHeight: badge.height + 4
                        // 2: a new interval, 1: the momentary window opens (lighter), 0: at rest.
                        property int pulseLevel: 0
                        function pulse(level) {
                            if (level < pulseLevel && pulseEnd.running)
                                return
                            pulseLevel = level
                            pulseEnd.interval = level === 2 ? 500 : 350
                            pulseEnd.restart()
                        }
                        implicitWidth: badge.width
                        // A soft shadow in the fill colour: 35 %, blur 10, spread 1, two pixels
                        // down. The blur is drawn once into the image, which stretches with the badge.
                        BorderImage {
                            x: badge.x - 1 - 24
                            y: badge.y + 2 - 1 - 24
                            width: badge.width + 2 + 48
                            height: badge.height + 2 + 48
                            scale: badge.scale
                            source: screenState.compositeTurn ? "qrc:/assets/images/badge_shadow_red.png"
                                                              : "qrc:/assets/images/badge_shadow_green.png"
                            border { left: 48; right: 48; top: 48; bottom: 48 }
                            opacity: 0.35
                        }
                        // A pulse is one step up and one back, not an animation: the
                        // jump catches the eye, and it costs two frames instead of thirty.
                        Timer {
                            id: pulseEnd
                            onTriggered: badgeArea.pulseLevel = 0
                        }
                        Rectangle {
                            id: badge
                            objectName: "turnBadge"
                            readonly property color fill: screenState.compositeTurn ? Theme.badgeComposite : Theme.badgeTarget
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: badgeColumn.implicitWidth + 2 * page.m.badgePadH
                            height: badgeColumn.implicitHeight + 2 * page.m.badgePadV
                            radius: 22
                            color: fill
                            border.width: 2
                            border.color: screenState.compositeTurn ? Theme.badgeCompositeBorder : Theme.badgeTargetBorder
                            scale: badgeArea.pulseLevel === 2 ? 1.2 : badgeArea.pulseLevel === 1 ? 1.1 : 1.0
                            Accessible.role: Accessible.StaticText
                            Accessible.name: screenState.badgeAccessibleName
                            Column {
                                id: badgeColumn
                                anchors.centerIn: parent
                                spacing: page.m.turnGap
                                Label {
                                    objectName: "turnLabel"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: screenState.turnLabel
                                    color: "white"
                                    font.weight: Font.ExtraBold
                                    font.letterSpacing: 1
                                    font.pixelSize: Math.round(page.m.turnLabelSize)
                                }
                                Label {
                                    objectName: "countdownLabel"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: screenState.countdownText
                                    color: "white"
                                    font.weight: Font.ExtraBold
                                    font.pixelSize: Math.round(page.m.countdownSize)
                                    // An opaque backing in the badge's colour: the second's redraw
                                    // stops here instead of repainting everything beneath.
                                    OpaqueBacking { color: badge.fill }
                                }
                            }
                        }
                    }

                    Flow {
                        Layout.alignment: page.m.compact ? Qt.AlignHCenter : (Qt.AlignRight | Qt.AlignVCenter)
                        Layout.preferredWidth: sessionChip.implicitWidth + intervalChip.implicitWidth + spacing
                        Layout.maximumWidth: controls.width
                        spacing: page.m.chipSpacing
                        InfoChip { id: sessionChip; objectName: "sessionChip"; label: "Session"; value: screenState.sessionText }
                        InfoChip { id: intervalChip; objectName: "intervalsChip"; label: "Intervals"; value: screenState.intervalsText }
                    }
                }
            }

            // ---- the three sections --------------------------------------
            // qmllint disable unqualified type
            Repeater {
                model: screenState.sections
                delegate: Card {
                    id: section
                    required property var modelData
                    required property int index
                    objectName: "section" + index
                    Layout.fillWidth: true
                    implicitHeight: sectionColumn.implicitHeight + 2 * page.m.panePadV
                    readonly property real innerWidth: width - 2 * page.m.panePadH
                    readonly property int minButtonWidth: Theme.liveButtonMinWidth(innerWidth)

                    ColumnLayout {
                        id: sectionColumn
                        x: page.m.panePadH
                        y: page.m.panePadV
                        width: section.innerWidth
                        spacing: page.m.paneInnerGap
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: sectionTitle.implicitHeight + 2 * page.m.headerPadV
                            radius: 6
                            color: Theme.sectionHeader
                            Label {
                                id: sectionTitle
                                x: page.m.headerPadH
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 2 * page.m.headerPadH
                                elide: Text.ElideRight
                                text: section.modelData.title
                                font.weight: Font.Bold
                                font.pixelSize: Math.round(page.m.sectionTitleSize)
                                Accessible.role: Accessible.Heading
                            }
                        }
                        BusyIndicator {
                            visible: section.modelData.loading
                            running: visible
                            implicitWidth: 28
                            implicitHeight: 28
                            padding: 2
                        }
                        Label {
                            objectName: "sectionMessage" + section.index
                            visible: !section.modelData.loading && section.modelData.message.length > 0
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: section.modelData.message
                            color: section.modelData.error ? Theme.textError : Theme.textSecondary
                        }
                        Item {
                            id: wrapArea
                            readonly property var buttons: section.modelData.buttons
                            visible: buttons.count > 0 && !section.modelData.loading && !section.modelData.error
                            Layout.fillWidth: true
                            readonly property real spacing: page.m.buttonSpacing
                            readonly property real runSpacing: page.m.buttonRunSpacing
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
                            onWidthChanged: Qt.callLater(relayout)
                            Repeater {
                                id: buttonRepeater
                                model: wrapArea.buttons
                                onItemAdded: Qt.callLater(wrapArea.relayout)
                                onItemRemoved: Qt.callLater(wrapArea.relayout)
                                    delegate: AbstractButton {
                                        id: behaviorButton
                                        required property string behaviorId
                                        required property string name
                                        required property string hint
                                        required property string keyLabel
                                        required property string mode
                                        required property bool buttonEnabled
                                        required property bool flashing
                                        required property bool timing
                                        required property bool outlined
                                        required property string accessibleName
                                        objectName: "behaviorButton_" + behaviorId
                                        width: Math.min(wrapArea.width, Math.max(section.minButtonWidth, wanted))
                                        height: Math.max(page.m.buttonMinHeight, contentItem.implicitHeight + 2 * page.m.buttonPadV)
                                        onWidthChanged: Qt.callLater(wrapArea.relayout)
                                        onHeightChanged: Qt.callLater(wrapArea.relayout)
                                        focusPolicy: Qt.NoFocus // keys 1 to 9 press them
                                        enabled: buttonEnabled
                                        checkable: mode === "duration"
                                        checked: timing
                                        topPadding: page.m.buttonPadV
                                        bottomPadding: page.m.buttonPadV
                                        leftPadding: page.m.buttonPadH
                                        rightPadding: page.m.buttonPadH
                                        Accessible.role: Accessible.Button
                                        Accessible.name: accessibleName
                                        Accessible.checkable: checkable
                                        Accessible.checked: timing
                                        // The engine decides what a press does; the button only reports it.
                                        onClicked: {
                                            screenState.pressBehavior(behaviorId)
                                            if (checkable)
                                                checked = Qt.binding(() => behaviorButton.timing)
                                        }
                                        readonly property color fill: !enabled ? Theme.liveButtonDisabled
                                            : mode === "duration" ? (timing ? Theme.durationTiming : Theme.durationIdle)
                                            : flashing ? Theme.liveButtonFlash : Theme.liveButton
                                        readonly property color textColor: enabled ? Theme.liveText : Theme.liveTextDisabled
                                        readonly property color hintColor: enabled ? Theme.liveHint : Theme.liveTextDisabled
                                        // The name or the hint, whichever is wider, sets the button's width.
                                        TextMetrics { id: nameMetrics; text: behaviorButton.name; font.pixelSize: Math.round(page.m.nameSize); font.weight: Font.Bold }
                                        TextMetrics { id: hintMetrics; text: behaviorButton.hint; font.pixelSize: Math.round(page.m.hintSize) }
                                        readonly property real wanted: Math.min(420, Math.max(nameMetrics.advanceWidth, hintMetrics.advanceWidth) + 2 * page.m.buttonPadH + 4)
                                        background: Rectangle {
                                            radius: 10
                                            color: behaviorButton.fill
                                            border.width: behaviorButton.outlined ? 2 : 0
                                            border.color: Theme.compositeOutline
                                            Label {
                                                visible: behaviorButton.keyLabel.length > 0
                                                anchors.top: parent.top
                                                anchors.right: parent.right
                                                anchors.margins: 6
                                                text: behaviorButton.keyLabel
                                                font.pixelSize: Theme.fontTiny
                                                font.bold: true
                                                color: behaviorButton.hintColor
                                            }
                                        }
                                        contentItem: Column {
                                            spacing: page.m.nameHintGap
                                            Label {
                                                width: parent.width
                                                horizontalAlignment: Text.AlignHCenter
                                                text: behaviorButton.name
                                                color: behaviorButton.textColor
                                                font.weight: Font.Bold
                                                font.pixelSize: Math.round(page.m.nameSize)
                                                wrapMode: Text.Wrap
                                                maximumLineCount: 2
                                                elide: Text.ElideRight
                                            }
                                            Label {
                                                width: parent.width
                                                horizontalAlignment: Text.AlignHCenter
                                                text: behaviorButton.hint
                                                color: behaviorButton.hintColor
                                                font.pixelSize: Math.round(page.m.hintSize)
                                                wrapMode: Text.Wrap
                                            }
                                        }
                                    }
                                }
                        }
                    }
                }
            }
            // qmllint enable unqualified type
        }
    }

    Dialog {
        id: endDialog
        Component.onCompleted: Theme.dropShadows(background)
        objectName: "endDialog"
        title: "End Session"
        modal: true
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 400)
        closePolicy: Popup.CloseOnEscape // a tap outside does not close it
        property alias text: endText.text
        property bool answered: false
        function ask(question) {
            text = question
            answered = false
            open()
        }
        Label { id: endText; width: parent.width; wrapMode: Text.Wrap }
        footer: DialogButtonBox {
            Button {
                objectName: "endCancel"
                text: "Cancel"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
            }
            Button {
                objectName: "endConfirm"
                text: "End Session"
                highlighted: true
                Component.onCompleted: Theme.dropShadows(background)
                Material.accent: Theme.danger
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable type
            }
        }
        onAccepted: {
            answered = true
            screenState.answerEndConfirmation(true)
        }
        onClosed: if (!answered) screenState.answerEndConfirmation(false)
    }
}
