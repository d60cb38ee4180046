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
        title: "About"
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
                    text: "© 2026 Fennick. All rights reserved."
                    wrapMode: Text.Wrap
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.divider }
                Label {
                    text: "Credits"
                    font.pixelSize: Theme.fontSubtitle
                    font.weight: Font.ExtraBold
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "Built with Qt and SQLite. Icons from the Material Design icon set (Apache License 2.0). "
                          + "Thanks to the school psychologists and behaviour specialists who shaped the "
                          + "observation workflow."
                }
                Label {
                    objectName: "rendererLabel"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontSmall
                    // How this window is drawn: on a computer without a usable GPU, Qt Quick's software renderer.
                    text: "Drawn with: " + RendererInfo.name
                }
                Button {
                    objectName: "doneButton"
                    Layout.alignment: Qt.AlignRight
                    highlighted: true
                    Component.onCompleted: Theme.dropShadows(background)
                    text: "Done"
                    icon.source: "qrc:/assets/icons/check.png"
                    Accessible.name: "Done"
                    onClicked: page.done()
                }
            }
        }
    }
}
