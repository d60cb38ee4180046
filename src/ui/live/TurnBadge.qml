import QtQuick
import QtQuick.Controls
import Fennick

// Whose turn it is and the seconds left in the interval, in green for the
// target student and red for the composite peer; it pulses at each interval.
Item {
    id: badgeArea
    required property var metrics
    required property bool compositeTurn
    required property string turnLabel
    property alias countdownText: countdown.value
    property string accessibleName

    implicitHeight: badge.height + 4
    implicitWidth: badge.width
    // 2: a new interval, 1: the momentary window opens (lighter), 0: at rest.
    property int pulseLevel: 0
    function pulse(level) {
        if (level < pulseLevel && pulseEnd.running)
            return
        pulseLevel = level
        pulseEnd.interval = level === 2 ? 500 : 350
        pulseEnd.restart()
    }
    // A soft shadow in the fill colour: 35 %, blur 10, spread 1, two pixels
    // down. The blur is drawn once into an image, made at the size it is drawn
    // (whole pixels): blended 1:1, not resampled at each pulse.
    // One image for each colour and pulse step, and the turn and the step show
    // one: a pulse or a turn changes which shows, and no image is made again.
    // It grows with the badge's pulse by its size, not by a scale.
    component BadgeShadow: Image {
        id: shadow
        required property Item casting // the badge
        required property string colour
        required property bool turn // this colour's turn
        required property int level // the pulse step it is drawn for
        required property int step // the badge's pulse step now
        objectName: "badgeShadow_" + colour + "_" + level
        readonly property real grow: level === 2 ? 1.2 : level === 1 ? 1.1 : 1.0
        // It follows the badge's size only in its colour's turn: the other
        // turn's badge is another width, and a new size makes a new image.
        property size rest
        Binding on rest {
            when: shadow.turn
            value: Qt.size(shadow.casting.width, shadow.casting.height)
            restoreMode: Binding.RestoreNone
        }
        readonly property real grownW: rest.width * grow
        readonly property real grownH: rest.height * grow
        // The image ends where the blur does, 10 pixels out: what a pulse
        // repaints is no larger than what shows.
        x: Math.round(casting.x - (grownW - casting.width) / 2) - 1 - 10
        y: Math.round(casting.y - (grownH - casting.height) / 2) + 2 - 1 - 10
        width: Math.round(grownW) + 2 + 20
        height: Math.round(grownH) + 2 + 20
        source: "image://badgeshadow/" + colour + "/" + width + "x" + height
        smooth: false
        opacity: turn && step === level ? 0.35 : 0
    }
    BadgeShadow { casting: badge; colour: "green"; turn: !badgeArea.compositeTurn; level: 0; step: badgeArea.pulseLevel }
    BadgeShadow { casting: badge; colour: "green"; turn: !badgeArea.compositeTurn; level: 1; step: badgeArea.pulseLevel }
    BadgeShadow { casting: badge; colour: "green"; turn: !badgeArea.compositeTurn; level: 2; step: badgeArea.pulseLevel }
    BadgeShadow { casting: badge; colour: "red"; turn: badgeArea.compositeTurn; level: 0; step: badgeArea.pulseLevel }
    BadgeShadow { casting: badge; colour: "red"; turn: badgeArea.compositeTurn; level: 1; step: badgeArea.pulseLevel }
    BadgeShadow { casting: badge; colour: "red"; turn: badgeArea.compositeTurn; level: 2; step: badgeArea.pulseLevel }
    // A pulse is one step up and one back, not an animation: the
    // jump catches the eye, and it costs two frames instead of thirty.
    Timer {
        id: pulseEnd
        onTriggered: badgeArea.pulseLevel = 0
    }
    Rectangle {
        id: badge
        objectName: "turnBadge"
        readonly property color fill: badgeArea.compositeTurn ? Theme.badgeComposite : Theme.badgeTarget
        anchors.horizontalCenter: parent.horizontalCenter
        width: badgeColumn.implicitWidth + 2 * badgeArea.metrics.badgePadH
        height: badgeColumn.implicitHeight + 2 * badgeArea.metrics.badgePadV
        radius: 22
        color: fill
        border.width: 2
        border.color: badgeArea.compositeTurn ? Theme.badgeCompositeBorder : Theme.badgeTargetBorder
        scale: badgeArea.pulseLevel === 2 ? 1.2 : badgeArea.pulseLevel === 1 ? 1.1 : 1.0
        Accessible.role: Accessible.StaticText
        Accessible.name: badgeArea.accessibleName
        // Anchored, not a Column: a positioner settles its size while a frame
        // is being prepared, which asks for one more frame with nothing new in it.
        Item {
            id: badgeColumn
            anchors.centerIn: parent
            implicitWidth: Math.max(turnText.implicitWidth, countdown.implicitWidth)
            implicitHeight: turnText.implicitHeight + badgeArea.metrics.turnGap + countdown.implicitHeight
            width: implicitWidth
            height: implicitHeight
            Label {
                id: turnText
                objectName: "turnLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                text: badgeArea.turnLabel
                color: "white"
                font.weight: Font.ExtraBold
                font.letterSpacing: 1
                font.pixelSize: Math.round(badgeArea.metrics.turnLabelSize)
            }
            ClockLabel {
                id: countdown
                objectName: "countdownLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                color: "white"
                font.weight: Font.ExtraBold
                font.pixelSize: Math.round(badgeArea.metrics.countdownSize)
                fill: badge.fill
            }
        }
    }
}
