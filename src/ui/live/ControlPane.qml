import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// The top card of the live page: start and end, undo and the sound cue; the
// turn badge with its countdown; the session and interval chips.
Card {
    id: pane
    required property var metrics
    required property bool canUndo
    required property bool canNote
    required property bool soundCue
    required property bool compositeTurn
    required property string turnLabel
    // The values that change every second go straight to what shows them: a
    // binding fewer for each, every second.
    property alias countdownText: badge.countdownText
    property alias badgeAccessibleName: badge.accessibleName
    property alias sessionText: sessionChip.value
    required property string intervalsText

    signal startClicked()
    signal endClicked()
    signal undoClicked()
    signal noteClicked()
    signal soundCueToggled(bool on)

    function pulse(level) { badge.pulse(level) }
    // Where the turn badge begins: a note field over the buttons ends there.
    readonly property real badgeTop: pane.verticalPadding + controls.y + badge.y

    lifted: true
    solidInside: true
    horizontalPadding: metrics.panePadH
    verticalPadding: metrics.panePadV

    GridLayout {
        id: controls
        Layout.fillWidth: true
        columns: pane.metrics.compact ? 1 : 3
        rowSpacing: pane.metrics.paneInnerGap
        columnSpacing: pane.metrics.paneInnerGap

        Column {
            Layout.alignment: pane.metrics.compact ? Qt.AlignHCenter : (Qt.AlignLeft | Qt.AlignVCenter)
            spacing: 0
            Row {
                anchors.horizontalCenter: pane.metrics.compact ? parent.horizontalCenter : undefined
                spacing: pane.metrics.startEndGap
                Button {
                    id: startButton
                    objectName: "startButton"
                    highlighted: true
                    focusPolicy: Qt.NoFocus
                    text: qsTr("Start")
                    icon.source: "qrc:/assets/icons/play.png"
                    icon.color: "white"
                    font.pixelSize: Math.round(pane.metrics.startEndLabelSize)
                    topPadding: pane.metrics.startEndPadV
                    bottomPadding: pane.metrics.startEndPadV
                    leftPadding: pane.metrics.startEndPadH
                    rightPadding: pane.metrics.startEndPadH
                    width: Math.max(implicitWidth, pane.metrics.startMinWidth)
                    height: Math.max(implicitHeight, pane.metrics.startEndMinHeight + 12)
                    Accessible.name: qsTr("Start")
                    onClicked: pane.startClicked()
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
                    text: qsTr("End")
                    icon.source: "qrc:/assets/icons/stop.png"
                    icon.color: Theme.danger
                    Material.foreground: Theme.danger
                    font.pixelSize: Math.round(pane.metrics.startEndLabelSize)
                    topPadding: pane.metrics.startEndPadV
                    bottomPadding: pane.metrics.startEndPadV
                    leftPadding: pane.metrics.startEndPadH
                    rightPadding: pane.metrics.startEndPadH
                    width: Math.max(implicitWidth, pane.metrics.endMinWidth)
                    height: Math.max(implicitHeight, pane.metrics.startEndMinHeight + 12)
                    Accessible.name: qsTr("End")
                    onClicked: pane.endClicked()
                    background: Rectangle {
                        implicitHeight: pane.metrics.startEndMinHeight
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
                anchors.horizontalCenter: pane.metrics.compact ? parent.horizontalCenter : undefined
                spacing: pane.metrics.startEndGap
                Button {
                    objectName: "undoButton"
                    flat: true
                    focusPolicy: Qt.NoFocus
                    enabled: pane.canUndo
                    text: qsTr("Undo")
                    icon.source: "qrc:/assets/icons/undo.png"
                    Accessible.name: qsTr("Undo the last event or note (Ctrl+Z)")
                    onClicked: pane.undoClicked()
                }
                Button {
                    objectName: "noteButton"
                    flat: true
                    focusPolicy: Qt.NoFocus
                    enabled: pane.canNote
                    text: qsTr("Note")
                    icon.source: "qrc:/assets/icons/edit.png"
                    Accessible.name: qsTr("Take a note (N)")
                    onClicked: pane.noteClicked()
                }
                Switch {
                    id: soundSwitch
                    objectName: "soundCueSwitch"
                    Component.onCompleted: Theme.dropShadows(indicator) // the handle's shadow
                    focusPolicy: Qt.NoFocus
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Sound cue")
                    checked: pane.soundCue
                    Accessible.name: qsTr("Sound cue at each interval (S)")
                    onToggled: pane.soundCueToggled(checked)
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

        TurnBadge {
            id: badge
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            metrics: pane.metrics
            compositeTurn: pane.compositeTurn
            turnLabel: pane.turnLabel
        }

        Flow {
            Layout.alignment: pane.metrics.compact ? Qt.AlignHCenter : (Qt.AlignRight | Qt.AlignVCenter)
            Layout.preferredWidth: sessionChip.implicitWidth + intervalChip.implicitWidth + spacing
            Layout.maximumWidth: controls.width
            spacing: pane.metrics.chipSpacing
            InfoChip { id: sessionChip; objectName: "sessionChip"; metrics: pane.metrics; label: qsTr("Session"); clock: true }
            InfoChip { id: intervalChip; objectName: "intervalsChip"; metrics: pane.metrics; label: qsTr("Intervals"); value: pane.intervalsText }
        }
    }
}
