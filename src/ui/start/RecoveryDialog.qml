import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// At start: the observations that were being recorded when the app last
// stopped unsaved. Each can be discarded, or one recovered (the rest wait for
// the next start); "Later" keeps them all, and so does closing the dialog any other way.
Dialog {
    id: dialog
    objectName: "recoveryDialog"
    title: qsTr("Recover Observation")
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min((parent ? parent.width : 560) - 32, 560)
    Component.onCompleted: Theme.dropShadows(background)

    // What is offered, found by the window at start.
    required property RecoveryState recoveryState

    readonly property int remaining: dialog.recoveryState.count
    onRemainingChanged: if (remaining === 0) close()
    onClosed: dialog.recoveryState.later()

    ColumnLayout {
        width: parent.width
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Corvanta stopped while these observations were open. Recover one to see its results and save it.")
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(list.contentHeight, 320)
            clip: true
            ListView {
                id: list
                objectName: "recoveryList"
                model: dialog.recoveryState.entries
                spacing: 8
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Unfinished observations")
                delegate: Frame {
                    id: entry
                    required property string journalId
                    required property string student
                    required property bool recoverable
                    required property string description
                    required property string line
                    required property string recoverName
                    required property string discardName
                    width: ListView.view.width
                    ColumnLayout {
                        width: parent.width
                        spacing: 4
                        // On the layout: a Frame keeps the role of a pane.
                        Accessible.role: Accessible.ListItem
                        Accessible.name: entry.description
                        Label {
                            Layout.fillWidth: true
                            visible: entry.recoverable
                            text: entry.student
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: entry.line
                            wrapMode: Text.Wrap
                            color: entry.recoverable ? Theme.textStrong : Theme.textHint
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignRight
                            Button {
                                objectName: "discardJournal"
                                text: qsTr("Discard…")
                                flat: true
                                Accessible.name: entry.discardName
                                onClicked: confirmDiscard.askFor(entry.journalId) // qmllint disable unqualified
                            }
                            Button {
                                objectName: "recoverJournal"
                                visible: entry.recoverable
                                text: qsTr("Recover")
                                highlighted: true
                                Accessible.name: entry.recoverName
                                onClicked: dialog.recoveryState.recover(entry.journalId) // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "recoveryLater"
            text: qsTr("Later")
            flat: true
            Accessible.name: qsTr("Later")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
    }

    ConfirmDialog {
        id: confirmDiscard
        objectName: "confirmDiscardJournal"
        parent: Overlay.overlay
        closePolicy: Popup.CloseOnEscape
        cancelText: qsTr("Cancel")
        cancelObjectName: "discardCancel"
        confirmText: qsTr("Discard")
        confirmObjectName: "discardConfirm"
        property string journalId
        function askFor(id) {
            journalId = id
            ask(qsTr("Discard this observation? It cannot be recovered afterwards."))
        }
        onAccepted: dialog.recoveryState.discard(journalId)
    }
}
