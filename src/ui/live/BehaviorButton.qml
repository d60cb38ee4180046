import QtQuick
import QtQuick.Controls
import Fennick

// One behaviour of the live page: its name, what a press records, and its
// key. The engine decides what a press does; the button only reports it.
AbstractButton {
    id: behaviorButton
    required property string behaviorId
    required property string name
    required property string hint
    required property string keyLabel
    required property bool toggles
    required property bool buttonEnabled
    required property bool flashing
    required property bool timing
    required property bool outlined
    required property string accessibleName
    required property var metrics
    // The width it takes at most, and at least.
    required property real maxWidth
    required property real minWidth

    signal behaviorPressed(string behaviorId)

    objectName: "behaviorButton_" + behaviorId
    width: Math.min(maxWidth, Math.max(minWidth, wanted))
    height: Math.max(metrics.buttonMinHeight, contentItem.implicitHeight + 2 * metrics.buttonPadV)
    focusPolicy: Qt.NoFocus // keys 1 to 9 press them
    enabled: buttonEnabled
    checkable: toggles
    checked: timing
    topPadding: metrics.buttonPadV
    bottomPadding: metrics.buttonPadV
    leftPadding: metrics.buttonPadH
    rightPadding: metrics.buttonPadH
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: checkable
    Accessible.checked: timing
    onClicked: {
        behaviorPressed(behaviorId)
        if (checkable)
            checked = Qt.binding(() => behaviorButton.timing)
    }
    readonly property color fill: !enabled ? Theme.liveButtonDisabled
        : toggles ? (timing ? Theme.durationTiming : Theme.durationIdle)
        : flashing ? Theme.liveButtonFlash : Theme.liveButton
    readonly property color textColor: enabled ? Theme.liveText : Theme.liveTextDisabled
    readonly property color hintColor: enabled ? Theme.liveHint : Theme.liveTextDisabled
    // The name or the hint, whichever is wider, sets the button's width.
    TextMetrics { id: nameMetrics; text: behaviorButton.name; font.pixelSize: Math.round(behaviorButton.metrics.nameSize); font.weight: Font.Bold }
    TextMetrics { id: hintMetrics; text: behaviorButton.hint; font.pixelSize: Math.round(behaviorButton.metrics.hintSize) }
    readonly property real wanted: Math.min(420, Math.max(nameMetrics.advanceWidth, hintMetrics.advanceWidth) + 2 * metrics.buttonPadH + 4)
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
        spacing: behaviorButton.metrics.nameHintGap
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: behaviorButton.name
            color: behaviorButton.textColor
            font.weight: Font.Bold
            font.pixelSize: Math.round(behaviorButton.metrics.nameSize)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: behaviorButton.hint
            color: behaviorButton.hintColor
            font.pixelSize: Math.round(behaviorButton.metrics.hintSize)
            wrapMode: Text.Wrap
        }
    }
}
