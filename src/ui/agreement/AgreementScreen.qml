import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// Two saved observations of one session, side by side, and how far the two
// observers agree.
Page {
    id: page
    objectName: "agreementScreen"

    AgreementScreenState {
        id: screenState
        services: AppServices
        objectName: "agreementState"
    }

    header: AppTitleBar {
        title: qsTr("Observer Agreement")
        showBack: true
        logoAtEnd: true
        onBackClicked: page.StackView.view.pop()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 80 // room for a message bar below the buttons
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 12

            GridLayout {
                Layout.fillWidth: true
                columns: column.width >= 720 ? 2 : 1
                columnSpacing: 12
                rowSpacing: 12
                ObservationSlotCard {
                    objectName: "firstSlot"
                    title: qsTr("First observer")
                    pairs: screenState.firstCard
                    busy: screenState.opening
                    onChooseClicked: screenState.choose(0)
                }
                ObservationSlotCard {
                    objectName: "secondSlot"
                    title: qsTr("Second observer")
                    pairs: screenState.secondCard
                    busy: screenState.opening
                    onChooseClicked: screenState.choose(1)
                }
            }

            Label {
                objectName: "refusalText"
                visible: text !== ""
                Layout.fillWidth: true
                text: screenState.refusal
                color: Theme.textError
                wrapMode: Text.Wrap
            }

            Repeater {
                model: screenState.tables
                delegate: Card {
                    id: tableCard
                    required property var modelData
                    objectName: "agreementTable_" + modelData.title
                    title: modelData.title
                    GridTable {
                        columns: tableCard.modelData.columns
                        rows: tableCard.modelData.rows
                        marked: tableCard.modelData.marked
                        spoken: tableCard.modelData.accessible
                    }
                    Repeater {
                        model: tableCard.modelData.notes
                        delegate: Label {
                            required property string modelData
                            Layout.fillWidth: true
                            text: modelData
                            wrapMode: Text.Wrap
                            color: Theme.textHint
                            font.pixelSize: Theme.fontSmall
                        }
                    }
                }
            }

            Repeater {
                model: screenState.closingNotes
                delegate: Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
            }

            Label {
                objectName: "markedNote"
                visible: text !== ""
                Layout.fillWidth: true
                text: screenState.markedNote
                wrapMode: Text.Wrap
                color: Theme.textWarning
            }

            Flow {
                Layout.fillWidth: true
                visible: screenState.ready
                spacing: 8
                Button {
                    objectName: "copyAgreementButton"
                    highlighted: true
                    Component.onCompleted: Theme.dropShadows(background)
                    text: qsTr("Copy Agreement")
                    icon.source: "qrc:/assets/icons/copy.png"
                    Accessible.name: text
                    onClicked: screenState.copyAgreement()
                }
                OutlineButton {
                    objectName: "exportAgreementCsvButton"
                    text: qsTr("Export Agreement CSV…")
                    icon.source: "qrc:/assets/icons/table.png"
                    onClicked: screenState.exportCsv()
                }
                OutlineButton {
                    objectName: "exportAgreementWorkbookButton"
                    text: qsTr("Export Workbook…")
                    icon.source: "qrc:/assets/icons/table.png"
                    onClicked: screenState.exportWorkbook()
                }
            }
        }
    }
}
