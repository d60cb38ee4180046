import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

Page {
    id: page
    objectName: "homeScreen"

    function goAbout() { StackView.view.push(Qt.resolvedUrl("AboutScreen.qml")) }
    function goAddStudent() { StackView.view.push(Qt.resolvedUrl("StudentScreen.qml")) }

    // A file named on the command line (or by the file manager) opens at start.
    property string startFile: ""
    Component.onCompleted: if (startFile !== "") homeState.openObservation(startFile)

    HomeScreenState {
        id: homeState
        services: AppServices
        objectName: "homeState"
        onObservationOpened: (summary, fileName) => {
            page.StackView.view.push(Qt.resolvedUrl("ResultsScreen.qml"), {summary: summary, opened: true})
        }
        onOverTimeChosen: (paths) => page.StackView.view.push(Qt.resolvedUrl("OverTimeScreen.qml"), {paths: paths})
    }

    Shortcut {
        sequence: "Ctrl+O"
        enabled: page.StackView.status === StackView.Active
        onActivated: homeState.chooseObservation()
    }

    header: AppTitleBar {
        title: "Corvanta"
        logoSize: 32
        logoFallbackSize: 26 // 25.6 rounded
        ToolButton {
            objectName: "aboutIconButton"
            icon.source: "qrc:/assets/icons/info_outline.png"
            icon.color: "white"
            Accessible.name: "About"
            ToolTip.visible: hovered
            ToolTip.text: "About"
            onClicked: page.goAbout()
        }
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(520, page.width - 32)
        spacing: 16

        Label {
            width: column.width
            text: "Single-Student Session"
            font.pixelSize: Theme.fontDisplay
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            width: column.width
            text: "Tap below to add the student for this session. No caseload list is stored."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "addStudentButton"
            width: column.width
            height: 54
            highlighted: true
            Component.onCompleted: Theme.dropShadows(background)
            text: "Add Student"
            icon.source: "qrc:/assets/icons/add.png"
            font.pixelSize: Theme.fontSubtitle
            font.weight: Font.DemiBold
            Accessible.name: "Add Student"
            onClicked: page.goAddStudent()
        }
        OutlineButton {
            objectName: "openObservationButton"
            width: column.width
            text: "Open Observation…"
            icon.source: "qrc:/assets/icons/folder_open.png"
            enabled: !homeState.opening
            onClicked: homeState.chooseObservation()
        }
        OutlineButton {
            objectName: "agreementButton"
            width: column.width
            text: "Observer Agreement…"
            icon.source: "qrc:/assets/icons/group.png"
            onClicked: page.StackView.view.push(Qt.resolvedUrl("AgreementScreen.qml"))
        }
        OutlineButton {
            objectName: "overTimeButton"
            width: column.width
            text: "Observations Over Time…"
            icon.source: "qrc:/assets/icons/show_chart.png"
            onClicked: homeState.chooseObservationsOverTime()
        }
        Button {
            objectName: "aboutTextButton"
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            text: "About"
            icon.source: "qrc:/assets/icons/info_outline.png"
            Accessible.name: "About"
            onClicked: page.goAbout()
        }
    }
}
