import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

Page {
    id: page
    objectName: "aboutScreen"

    function done() { StackView.view.pop() }

    header: AppTitleBar {
        title: qsTr("About")
        showBack: true
        showLogo: false
        onBackClicked: page.done()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, card.height + 48)
        clip: true
        Pane {
            id: card
            anchors.centerIn: parent
            width: Math.min(720, page.width - 32)
            Material.elevation: 2
            Component.onCompleted: Theme.dropShadows(background)
            padding: 24
            // Without shaders there is no shadow to set the card off: a thin outline stands in.
            Rectangle {
                parent: card.background
                anchors.fill: parent
                visible: Theme.noShaders
                color: "transparent"
                border.color: Theme.cardBorder
            }
            ColumnLayout {
                width: parent.width
                spacing: 12
                RowLayout {
                    spacing: 12
                    Image {
                        source: "qrc:/assets/icons/info_indigo.png"
                        sourceSize.width: 30
                        sourceSize.height: 30
                    }
                    Label {
                        text: "Corvanta"
                        font.pixelSize: Theme.fontDisplay
                        font.weight: Font.ExtraBold
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: "www.corvanta.app"
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("© 2026 Fennick. All rights reserved.")
                    wrapMode: Text.Wrap
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.divider }
                Label {
                    text: qsTr("Credits")
                    font.pixelSize: Theme.fontSubtitle
                    font.weight: Font.ExtraBold
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: qsTr("Built with Qt and SQLite. Icons from the Material Design icon set (Apache License 2.0). "
                               + "Thanks to the school psychologists and behaviour specialists who shaped the "
                               + "observation workflow.")
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.divider }
                RowLayout {
                    spacing: 12
                    Label {
                        text: qsTr("Language")
                        font.pixelSize: Theme.fontSubtitle
                        font.weight: Font.ExtraBold
                    }
                }
                // Language names stay in their own language, so that anyone finds theirs.
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        // Kept free of qsTr(): a retranslated model would remake the button being clicked.
                        model: [
                            { value: "system", text: "" },
                            { value: "en", text: "English" },
                            { value: "es", text: "Español" }
                        ]
                        delegate: RadioButton {
                            required property var modelData
                            objectName: "language_" + modelData.value
                            text: modelData.value === "system" ? qsTr("System") : modelData.text
                            checked: AppServices.languageChoice === modelData.value
                            Accessible.name: qsTr("Language: %1").arg(text)
                            onClicked: if (AppServices.languageChoice !== modelData.value) AppServices.chooseLanguage(modelData.value)
                        }
                    }
                }
                Label {
                    objectName: "rendererLabel"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontSmall
                    // How this window is drawn: on a computer without a usable GPU, Qt Quick's software renderer.
                    text: qsTr("Drawn with: %1").arg(RendererInfo.name)
                }
                Button {
                    objectName: "doneButton"
                    Layout.alignment: Qt.AlignRight
                    highlighted: true
                    Component.onCompleted: Theme.dropShadows(background)
                    text: qsTr("Done")
                    icon.source: "qrc:/assets/icons/check.png"
                    Accessible.name: qsTr("Done")
                    onClicked: page.done()
                }
            }
        }
    }
}
