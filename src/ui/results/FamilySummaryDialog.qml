import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Fennick

// The family's one-page summary: its language first, then a PDF or the text.
Dialog {
    id: dialog
    objectName: "familySummaryDialog"
    // "en" or "es"; the opener sets it to the report's language.
    property string language: "en"
    signal savePdf(string language)
    signal copyText(string language)

    title: qsTr("Summary for Family")
    modal: true
    anchors.centerIn: parent
    width: Math.min((parent ? parent.width : 480) - 32, 480)
    Component.onCompleted: Theme.dropShadows(background)

    ColumnLayout {
        width: parent.width
        spacing: 10
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("One page for the student's family, in plain words: what was watched for, what was seen, and how it was measured. The observer's notes are left out.")
        }
        RowLayout {
            spacing: 8
            Label { text: qsTr("Language"); color: Theme.textMuted }
            Repeater {
                model: [{ value: "en", text: "English" }, { value: "es", text: "Español" }]
                delegate: RadioButton {
                    required property var modelData
                    objectName: "familyLanguage_" + modelData.value
                    text: modelData.text
                    checked: dialog.language === modelData.value // qmllint disable unqualified
                    Accessible.name: qsTr("Summary language: %1").arg(modelData.text)
                    onClicked: dialog.language = modelData.value // qmllint disable unqualified
                }
            }
        }
    }

    // DialogButtonBox's roles are missing from Qt 6.4's type information.
    footer: DialogButtonBox {
        Button {
            objectName: "familyClose"
            text: qsTr("Close")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable type
        }
        Button {
            objectName: "familyCopyText"
            text: qsTr("Copy Text")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole // qmllint disable type
            onClicked: {
                dialog.close()
                dialog.copyText(dialog.language)
            }
        }
        Button {
            objectName: "familySavePdf"
            text: qsTr("Save PDF…")
            highlighted: true
            Component.onCompleted: Theme.dropShadows(background)
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole // qmllint disable type
            onClicked: {
                dialog.close()
                dialog.savePdf(dialog.language)
            }
        }
    }
}
