import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

Page {
    id: page
    objectName: "startSessionScreen"
    property string studentName
    property var behaviorIds: []
    // A plan to start from when observing again.
    property var initial: ({})

    StartSessionScreenState {
        id: screenState
        services: AppServices
        objectName: "planState"
        studentName: page.studentName
        behaviorIds: page.behaviorIds
        initial: page.initial
        onBeginObservation: (plan) => Router.open("live", { plan: plan })
    }

    header: AppTitleBar {
        title: qsTr("Start Observation")
        showBack: true
        onBackClicked: page.StackView.view.pop()
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: screenState.status === PageStatus.Loading
        visible: running
    }

    FailurePanel {
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 520)
        visible: screenState.status === PageStatus.Failed
        message: screenState.failureText
        retryObjectName: "planRetryButton"
        onRetry: screenState.lookup()
    }

    component NumberField: TextField {
        Layout.preferredWidth: 100
        implicitWidth: 100
        horizontalAlignment: Text.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
    }

    Flickable {
        id: body
        anchors.fill: parent
        visible: screenState.status === PageStatus.Ready
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: body.width - 32
            spacing: 12

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 8
                rowSpacing: 4
                Label { text: qsTr("Setting"); Layout.alignment: Qt.AlignVCenter }
                TextField {
                    objectName: "settingField"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 640
                    placeholderText: qsTr("e.g. 4th grade math, whole-group instruction")
                    maximumLength: screenState.fieldLength
                    Accessible.name: qsTr("Setting")
                    Component.onCompleted: text = screenState.setting
                    onTextEdited: screenState.setting = text
                }
                Label { text: qsTr("Observer"); Layout.alignment: Qt.AlignVCenter }
                TextField {
                    objectName: "observerField"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 640
                    placeholderText: qsTr("Your name")
                    maximumLength: screenState.fieldLength
                    Accessible.name: qsTr("Observer")
                    text: screenState.observer
                    onTextEdited: screenState.observer = text
                }
                Label { text: qsTr("Reason for observation"); Layout.alignment: Qt.AlignVCenter }
                TextField {
                    objectName: "reasonField"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 640
                    placeholderText: qsTr("e.g. Teacher reports frequent out-of-seat behavior during math")
                    maximumLength: screenState.reasonLength
                    Accessible.name: qsTr("Reason for observation")
                    text: screenState.reason
                    onTextEdited: screenState.reason = text
                }
                Label { text: qsTr("Phase"); Layout.alignment: Qt.AlignVCenter }
                TextField {
                    objectName: "phaseField"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 640
                    placeholderText: qsTr("e.g. Baseline, Intervention (optional)")
                    maximumLength: screenState.phaseLength
                    Accessible.name: qsTr("Phase")
                    text: screenState.phase
                    onTextEdited: screenState.phase = text
                }
            }

            SectionBand { title: qsTr("Observation Plan — Intervals") }
            Flow {
                Layout.fillWidth: true
                spacing: 24
                Row {
                    spacing: 8
                    Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Number of intervals (Target Student):") }
                    NumberField {
                        objectName: "intervalCountField"
                        Accessible.name: qsTr("Number of intervals (Target Student)")
                        Component.onCompleted: text = String(screenState.intervalCount)
                        onTextEdited: screenState.setIntervalCountText(text)
                    }
                }
                Row {
                    spacing: 8
                    Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Interval duration (sec):") }
                    NumberField {
                        objectName: "intervalLengthField"
                        Accessible.name: qsTr("Interval duration (sec)")
                        Component.onCompleted: text = String(screenState.intervalLength)
                        onTextEdited: screenState.setIntervalLengthText(text)
                    }
                }
                Row {
                    spacing: 8
                    height: 48
                    Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Total intervals:") }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: totalLabel.implicitWidth + 20
                        height: totalLabel.implicitHeight + 10
                        radius: 6
                        color: Theme.totalFill
                        Label {
                            id: totalLabel
                            objectName: "totalIntervals"
                            anchors.centerIn: parent
                            text: screenState.totalText
                            font.bold: true
                        }
                    }
                }
            }

            SectionBand { title: qsTr("Target Student — Observation Method (per behavior)") }
            MethodTable {
                Layout.fillWidth: true
                methodColumns: screenState.methodColumns
                rows: screenState.studentRows
                onMethodChosen: (behaviorId, method) => screenState.chooseMethod(behaviorId, method)
            }

            RowLayout {
                visible: screenState.showIntervalNote
                objectName: "intervalNote"
                spacing: 6
                Image {
                    source: "qrc:/assets/icons/info_outline_grey.png"
                    sourceSize.width: 18; sourceSize.height: 18
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: Theme.noteText
                    text: qsTr("Interval-based methods (Partial / Whole / Momentary) use the interval duration above.")
                }
            }

            SectionBand { title: screenState.teacherPeerBand }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: noteRow.implicitHeight + 16
                radius: 8
                color: Theme.infoFill
                RowLayout {
                    id: noteRow
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 6
                    Image {
                        source: "qrc:/assets/icons/touch_blue.png"
                        sourceSize.width: 18; sourceSize.height: 18
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Teacher/Peer behaviors are recorded as EVENT frequency only (timestamped).")
                        color: Theme.infoText
                        font.pixelSize: Theme.fontSmall
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
            Repeater {
                model: screenState.teacherPeerRows
                delegate: ColumnLayout {
                    id: otherRow
                    required property string label
                    required property string definition
                    required property int index
                    Layout.fillWidth: true
                    spacing: 2
                    Rectangle { visible: otherRow.index > 0; Layout.fillWidth: true; height: 1; color: Theme.divider }
                    Label { Layout.fillWidth: true; text: otherRow.label; font.weight: Font.DemiBold; wrapMode: Text.Wrap }
                    Label {
                        Layout.fillWidth: true
                        visible: otherRow.definition.length > 0
                        text: otherRow.definition
                        color: Theme.textMuted
                        wrapMode: Text.Wrap
                    }
                }
            }

            SectionBand { title: qsTr("Composite Peer") }
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label { Layout.fillWidth: true; text: qsTr("Include Composite Peer in analysis"); wrapMode: Text.Wrap }
                    Label { Layout.fillWidth: true; text: qsTr("If ON, total intervals = student intervals × 2."); color: Theme.textHint; font.pixelSize: Theme.fontCaption; wrapMode: Text.Wrap }
                }
                Switch {
                    objectName: "compositeSwitch"
                    Component.onCompleted: Theme.dropShadows(indicator) // the handle's shadow
                    checked: screenState.compositePeer
                    Accessible.name: qsTr("Include Composite Peer in analysis")
                    onToggled: {
                        screenState.compositePeer = checked
                        checked = Qt.binding(() => screenState.compositePeer)
                    }
                }
            }

            Button {
                objectName: "beginObservationButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                highlighted: true
                Component.onCompleted: Theme.dropShadows(background)
                text: qsTr("Begin Observation")
                icon.source: "qrc:/assets/icons/play.png"
                font.pixelSize: Theme.fontButton
                Accessible.name: qsTr("Begin Observation")
                onClicked: screenState.begin()
            }
            OutlineButton {
                objectName: "savePlanButton"
                Layout.fillWidth: true
                text: qsTr("Save Plan…")
                icon.source: "qrc:/assets/icons/save.png"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("An observation file with this plan and nothing recorded, for a second observer or a later session")
                onClicked: screenState.savePlan()
            }
        }
    }
}
