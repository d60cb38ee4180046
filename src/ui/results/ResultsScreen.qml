import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// The chart's bars read the chart column's id; Qt 6.4 has no bound
// components, so qmllint cannot tell it is in scope and is told so there.

Page {
    id: page
    objectName: "resultsScreen"
    property var summary: ({})
    // Opened from a saved observation file.
    property bool opened: false
    // The journal that keeps a recorded or recovered observation until it is saved.
    property string journal: ""

    // Until the observation is saved, the window asks before closing it away.
    readonly property bool guardsClose: !screenState.kept
    readonly property string closeQuestion: qsTr("These results are not saved. Save the observation or export the results first if you need them. Close anyway?")

    ResultsScreenState {
        id: screenState
        services: AppServices
        objectName: "resultsState"
        summary: page.summary
        opened: page.opened
        journal: page.journal
        onObserveAgainReady: (planPage) => Router.open("plan", planPage)
    }

    // Back on results that are not kept asks first, as closing the window does.
    function goBack() {
        if (screenState.kept) {
            page.StackView.view.pop()
            return
        }
        leaveDialog.ask(screenState.leaveQuestion)
    }
    ConfirmDialog {
        id: leaveDialog
        objectName: "leaveResultsDialog"
        parent: Overlay.overlay
        title: qsTr("Leave the results?")
        closePolicy: Popup.CloseOnEscape
        maxWidth: 420
        sideMargin: 48
        cancelText: qsTr("No")
        cancelObjectName: "leaveNo"
        confirmText: qsTr("Yes, leave")
        confirmObjectName: "leaveYes"
        onAccepted: {
            screenState.discardJournal()
            page.StackView.view.pop()
        }
    }

    FamilySummaryDialog {
        id: familyDialog
        parent: Overlay.overlay
        onSavePdf: (language) => screenState.saveFamilySummary(language)
        onCopyText: (language) => screenState.copyFamilySummary(language)
    }

    header: AppTitleBar {
        title: "Corvanta"
        showBack: true
        logoAtEnd: true
        onBackClicked: page.goBack()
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

            Label {
                objectName: "recoveryNotice"
                visible: text !== ""
                Layout.fillWidth: true
                text: screenState.recoveryNotice
                wrapMode: Text.Wrap
                font.weight: Font.DemiBold
                color: Theme.textStrong
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Card {
                objectName: "summaryCard"
                title: qsTr("Session Summary")
                Flow {
                    Layout.fillWidth: true
                    spacing: 18
                    Repeater {
                        model: screenState.summaryPairs
                        delegate: Row {
                            id: pair
                            required property var modelData
                            Label { text: pair.modelData.label + ": "; font.weight: Font.DemiBold }
                            Label { text: pair.modelData.value }
                        }
                    }
                }
            }

            Repeater {
                model: screenState.tables
                delegate: Card {
                    id: tableCard
                    required property string note
                    required property var columns
                    required property var rows
                    required title // the card's own title, filled from the model
                    objectName: "tableCard_" + title
                    GridTable {
                        visible: tableCard.rows.length > 0
                        columns: tableCard.columns
                        rows: tableCard.rows
                    }
                    Label {
                        objectName: "notCountedNote"
                        visible: text !== ""
                        Layout.fillWidth: true
                        text: tableCard.note
                        wrapMode: Text.Wrap
                        color: Theme.textHint
                        font.pixelSize: Theme.fontSmall
                    }
                }
            }

            Card {
                objectName: "chartCard"
                title: qsTr("Chart")
                visible: screenState.hasChart
                Accessible.role: Accessible.Chart
                Accessible.name: qsTr("Chart")
                Accessible.description: screenState.chartDescription
                Column {
                    id: chartColumn
                    Layout.fillWidth: true
                    spacing: 4
                    readonly property real nameWidth: Math.min(260, width * 0.3)
                    readonly property real valueWidth: 190
                    readonly property real barSpan: Math.max(40, width - nameWidth - valueWidth - 16)
                    Repeater {
                        model: screenState.chartModel
                        // qmllint disable unqualified
                        delegate: Column {
                            id: bar
                            required property string sectionTitle
                            required property string groupName
                            required property real fraction
                            required property int kind
                            required property string label
                            required property int index
                            width: chartColumn.width
                            spacing: 4
                            Label {
                                visible: bar.sectionTitle !== ""
                                topPadding: bar.index > 0 ? 10 : 0
                                text: bar.sectionTitle
                                font.weight: Font.DemiBold
                                color: Theme.textHeading
                            }
                            Item { width: 1; height: 4; visible: bar.groupName !== "" && bar.sectionTitle === "" }
                            Row {
                                spacing: 8
                                Label {
                                    width: chartColumn.nameWidth
                                    height: 24
                                    verticalAlignment: Text.AlignVCenter
                                    text: bar.groupName
                                    elide: Text.ElideRight
                                }
                                Rectangle {
                                    width: Math.max(2, chartColumn.barSpan * bar.fraction)
                                    height: 24
                                    radius: 3
                                    color: bar.kind === ResultsChartModel.CompositeBar ? Theme.chartComposite
                                         : bar.kind === ResultsChartModel.TargetBar ? Theme.chartTarget : Theme.chartRate
                                }
                                Label {
                                    height: 24
                                    verticalAlignment: Text.AlignVCenter
                                    text: bar.label
                                }
                            }
                        }
                        // qmllint enable unqualified
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    OutlineButton {
                        objectName: "copyChartButton"
                        text: qsTr("Copy Chart")
                        icon.source: "qrc:/assets/icons/copy.png"
                        onClicked: screenState.copyChart()
                    }
                    OutlineButton {
                        objectName: "saveChartButton"
                        text: qsTr("Save Chart…")
                        icon.source: "qrc:/assets/icons/image.png"
                        onClicked: screenState.exportAs(ResultsScreenState.ChartPng)
                    }
                }
            }

            ObserverNotesCard { notes: screenState.observerNotes }

            TeacherViewCard {
                choices: screenState.teacherViewChoices
                chosen: screenState.teacherView
                onChoose: (value) => screenState.teacherView = value
            }

            Card {
                objectName: "narrativeCard"
                title: qsTr("Narrative")
                // The narrative, Copy and the TXT, RTF and PDF reports are written in this language.
                RowLayout {
                    spacing: 8
                    Label { text: qsTr("Report language"); color: Theme.textMuted }
                    Repeater {
                        model: [{ value: "en", text: "English" }, { value: "es", text: "Español" }]
                        delegate: RadioButton {
                            required property var modelData
                            objectName: "reportLanguage_" + modelData.value
                            text: modelData.text
                            checked: screenState.reportLanguage === modelData.value // qmllint disable unqualified
                            Accessible.name: qsTr("Report language: %1").arg(modelData.text)
                            onClicked: screenState.reportLanguage = modelData.value // qmllint disable unqualified
                        }
                    }
                }
                TextEdit {
                    id: narrativeText
                    objectName: "narrativeText"
                    Layout.fillWidth: true
                    text: screenState.narrative
                    readOnly: true
                    selectByMouse: true
                    persistentSelection: true
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.textStrong
                    selectionColor: Material.accent
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Narrative")
                    activeFocusOnPress: true
                    // The usual text menu: right-click or the Menu key.
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: (point) => narrativeMenu.popup()
                    }
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Menu) {
                            narrativeMenu.popup(narrativeText, 0, narrativeText.cursorRectangle.y)
                            event.accepted = true
                        }
                    }
                    Menu {
                        id: narrativeMenu
                        Component.onCompleted: Theme.dropShadows(background)
                        objectName: "narrativeMenu"
                        MenuItem {
                            objectName: "narrativeCopy"
                            text: qsTr("Copy")
                            Accessible.name: text
                            enabled: narrativeText.selectedText.length > 0
                            onTriggered: narrativeText.copy()
                        }
                        MenuItem {
                            objectName: "narrativeSelectAll"
                            text: qsTr("Select All")
                            Accessible.name: text
                            onTriggered: narrativeText.selectAll()
                        }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    OutlineButton {
                        objectName: "observeAgainButton"
                        text: qsTr("Observe Again")
                        icon.source: "qrc:/assets/icons/refresh.png"
                        onClicked: screenState.observeAgain()
                    }
                    OutlineButton {
                        objectName: "saveObservationButton"
                        text: qsTr("Save Observation…")
                        icon.source: "qrc:/assets/icons/save.png"
                        onClicked: screenState.exportAs(ResultsScreenState.Observation)
                    }
                    Button {
                        objectName: "copyNarrativeButton"
                        highlighted: true
                        Component.onCompleted: Theme.dropShadows(background)
                        text: qsTr("Copy Narrative")
                        icon.source: "qrc:/assets/icons/copy.png"
                        Accessible.name: qsTr("Copy Narrative")
                        onClicked: screenState.copyNarrativeToClipboard()
                    }
                    OutlineButton {
                        objectName: "exportTxtButton"
                        text: qsTr("Export TXT…")
                        icon.source: "qrc:/assets/icons/description.png"
                        onClicked: screenState.exportAs(ResultsScreenState.Txt)
                    }
                    OutlineButton {
                        objectName: "exportRtfButton"
                        text: qsTr("Export RTF…")
                        icon.source: "qrc:/assets/icons/article.png"
                        onClicked: screenState.exportAs(ResultsScreenState.Rtf)
                    }
                    OutlineButton {
                        objectName: "exportPdfButton"
                        text: qsTr("Export PDF…")
                        icon.source: "qrc:/assets/icons/pdf.png"
                        onClicked: screenState.exportAs(ResultsScreenState.Pdf)
                    }
                    OutlineButton {
                        objectName: "exportWorkbookButton"
                        text: qsTr("Export Workbook…")
                        icon.source: "qrc:/assets/icons/table.png"
                        onClicked: screenState.exportAs(ResultsScreenState.Workbook)
                    }
                    OutlineButton {
                        objectName: "familySummaryButton"
                        text: qsTr("Summary for Family…")
                        icon.source: "qrc:/assets/icons/group.png"
                        onClicked: {
                            familyDialog.language = screenState.reportLanguage
                            familyDialog.open()
                        }
                    }
                    OutlineButton {
                        objectName: "exportCsvButton"
                        text: qsTr("Export CSV…")
                        icon.source: "qrc:/assets/icons/table.png"
                        onClicked: screenState.exportAs(ResultsScreenState.Csv)
                    }
                }
            }
        }
    }
}
