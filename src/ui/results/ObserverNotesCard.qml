import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// The notes the observer took while recording, in the order they were taken.
Card {
    id: card
    objectName: "observerNotesCard"
    // [{time, interval, text}]
    required property var notes
    title: qsTr("Observer notes")
    visible: notes.length > 0
    Repeater {
        model: card.notes
        delegate: RowLayout {
            id: noteRow
            required property var modelData
            Layout.fillWidth: true
            spacing: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("%1, interval %2: %3").arg(noteRow.modelData.time).arg(noteRow.modelData.interval)
                                                          .arg(noteRow.modelData.text)
            Label {
                Layout.alignment: Qt.AlignTop
                text: noteRow.modelData.time
                font.bold: true
            }
            Label {
                Layout.alignment: Qt.AlignTop
                text: qsTr("interval %1").arg(noteRow.modelData.interval)
                color: Theme.textSecondary
            }
            Label {
                Layout.fillWidth: true
                text: noteRow.modelData.text
                wrapMode: Text.Wrap
            }
        }
    }
}
