import QtQuick
import QtQuick.Controls
import Fennick

// The home page's recent observations: a click opens one, the button beside it
// observes again from it (or takes one that cannot be read off the list).
Column {
    id: list
    objectName: "recentObservations"
    required property HomeScreenState homeState
    spacing: 4
    Label {
        text: qsTr("Recent Observations")
        font.bold: true
        Accessible.role: Accessible.Heading
    }
    Repeater {
        model: list.homeState.recent
        delegate: RecentEntry {
            width: parent ? parent.width : 0
            // qmllint disable unqualified
            busy: list.homeState.opening
            onOpenClicked: (path) => list.homeState.openObservation(path)
            onObserveAgainClicked: (path) => list.homeState.observeAgainFrom(path)
            onRemoveClicked: (path) => list.homeState.removeRecent(path)
            // qmllint enable unqualified
        }
    }
    Button {
        objectName: "clearRecentButton"
        flat: true
        text: qsTr("Clear List")
        Accessible.name: qsTr("Clear the list of recent observations")
        onClicked: list.homeState.clearRecent()
    }
}
