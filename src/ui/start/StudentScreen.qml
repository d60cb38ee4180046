import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

Page {
    id: page
    objectName: "studentScreen"

    StudentScreenState {
        id: screenState
        services: AppServices
        objectName: "studentState"
        onOpenBehaviors: (studentName) => Router.open("behaviors", { studentName: studentName })
    }
    // Back from the behaviour page: the save that opened it is over.
    StackView.onActivated: screenState.behaviorsClosed()

    header: AppTitleBar {
        title: qsTr("Add Student")
        showBack: true
        logoSize: 28
        onBackClicked: page.StackView.view.pop()
    }

    BusyIndicator {
        objectName: "studentLoading"
        anchors.centerIn: parent
        running: screenState.status === PageStatus.Loading
        visible: running
    }

    Flickable {
        anchors.fill: parent
        visible: screenState.status === PageStatus.Ready
        contentHeight: Math.max(height, form.implicitHeight + 48)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            width: Math.min(560, page.width - 32)
            x: (page.width - width) / 2
            y: Math.max(24, (page.height - implicitHeight) / 2)
            spacing: 16

            Label {
                Layout.fillWidth: true
                text: qsTr("Student for this Session")
                font.pixelSize: Theme.fontHeading
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Single-student mode: this student replaces the previous entry and is used for all sessions.")
                wrapMode: Text.Wrap
            }
            Label {
                text: qsTr("Student Name (required)")
                color: Material.primary
                font.pixelSize: Theme.fontSmall
                Layout.bottomMargin: -12
            }
            TextField {
                id: nameField
                objectName: "studentNameField"
                Layout.fillWidth: true
                focus: true // typing can start at once
                placeholderText: qsTr("e.g., Jordan A.")
                text: screenState.name
                onTextEdited: screenState.name = text
                Accessible.name: qsTr("Student Name (required)")
                onAccepted: screenState.saveAndContinue()
            }
            Button {
                id: continueButton
                objectName: "continueToBehaviorsButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                highlighted: true
                Component.onCompleted: Theme.dropShadows(background)
                enabled: !screenState.saving
                font.pixelSize: Theme.fontButton
                font.weight: Font.DemiBold
                text: screenState.buttonLabel
                Accessible.name: screenState.buttonLabel
                onClicked: screenState.saveAndContinue()
                contentItem: Item {
                    // From the row's own size: childrenRect would follow the centred row and loop.
                    implicitWidth: children[0].implicitWidth
                    implicitHeight: children[0].implicitHeight
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        BusyIndicator {
                            width: 18
                            height: 18
                            padding: 0
                            anchors.verticalCenter: parent.verticalCenter
                            running: screenState.saving
                            visible: screenState.saving
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: continueButton.text
                            font: continueButton.font
                            color: continueButton.enabled ? "white" : Material.hintTextColor
                        }
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !screenState.saving
                            source: "qrc:/assets/icons/arrow_forward_white.png"
                            sourceSize.width: 20
                            sourceSize.height: 20
                        }
                    }
                }
            }
        }
    }
}
