import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

Page {
    id: page
    objectName: "homeScreen"

    function goAbout() { Router.open("about") }
    function goAddStudent() { Router.open("student") }

    // A file named on the command line (or by the file manager) opens at start.
    property string startFile: ""
    Component.onCompleted: if (startFile !== "") homeState.openObservation(startFile)

    HomeScreenState {
        id: homeState
        services: AppServices
        objectName: "homeState"
        onObservationOpened: (summary, fileName) => {
            Router.open("results", {summary: summary, opened: true})
        }
        onObserveAgainReady: (planPage) => Router.open("plan", planPage)
        onOverTimeChosen: (paths) => Router.open("overTime", {paths: paths})
    }

    // The recent list is read once the page is on screen: the first frame never waits for it.
    property bool recentAsked: false
    Connections {
        target: page.Window.window
        enabled: !page.recentAsked
        function onFrameSwapped() {
            page.recentAsked = true
            homeState.refreshRecent()
        }
    }
    StackView.onActivated: if (recentAsked) homeState.refreshRecent()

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
            Accessible.name: qsTr("About")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("About")
            onClicked: page.goAbout()
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: Math.max(height, column.height + 32)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Made only when there is something to scroll: the first frame stays light.
        ScrollBar.vertical: scrollBar.item as ScrollBar
        Loader {
            id: scrollBar
            active: scroller.contentHeight > scroller.height
            sourceComponent: ScrollBar {}
        }

        Column {
            id: column
            x: (scroller.width - width) / 2
            y: Math.max(16, (scroller.height - height) / 2)
            width: Math.min(520, page.width - 32)
            spacing: 16

            Label {
                width: column.width
                text: qsTr("Single-Student Session")
                font.pixelSize: Theme.fontDisplay
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Label {
                width: column.width
                text: qsTr("Tap below to add the student for this session. No caseload list is stored.")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "addStudentButton"
                width: column.width
                height: 54
                highlighted: true
                Component.onCompleted: Theme.dropShadows(background)
                text: qsTr("Add Student")
                icon.source: "qrc:/assets/icons/add.png"
                font.pixelSize: Theme.fontSubtitle
                font.weight: Font.DemiBold
                Accessible.name: qsTr("Add Student")
                onClicked: page.goAddStudent()
            }
            OutlineButton {
                objectName: "openObservationButton"
                width: column.width
                text: qsTr("Open Observation…")
                icon.source: "qrc:/assets/icons/folder_open.png"
                enabled: !homeState.opening
                onClicked: homeState.chooseObservation()
            }
            OutlineButton {
                objectName: "observeAgainButton"
                width: column.width
                text: qsTr("Observe Again…")
                icon.source: "qrc:/assets/icons/refresh.png"
                enabled: !homeState.opening
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("A new observation with the student and plan of a saved one")
                onClicked: homeState.chooseObservationToObserveAgain()
            }
            OutlineButton {
                objectName: "agreementButton"
                width: column.width
                text: qsTr("Observer Agreement…")
                icon.source: "qrc:/assets/icons/group.png"
                onClicked: Router.open("agreement")
            }
            OutlineButton {
                objectName: "overTimeButton"
                width: column.width
                text: qsTr("Observations Over Time…")
                icon.source: "qrc:/assets/icons/show_chart.png"
                onClicked: homeState.chooseObservationsOverTime()
            }
            Button {
                objectName: "aboutTextButton"
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                text: qsTr("About")
                icon.source: "qrc:/assets/icons/info_outline.png"
                Accessible.name: qsTr("About")
                onClicked: page.goAbout()
            }

            // The observations most recently saved or opened; nothing when there are none.
            // Made once there are some: the list is read after the first frame.
            Loader {
                id: recentList
                width: column.width
                active: homeState.recent.length > 0
                visible: status === Loader.Ready // no gap in the column without it
                Component.onCompleted: setSource("RecentList.qml", { homeState: homeState })
            }
        }
    }
}
