import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// The notes of the session so far, newest first; it scrolls past a few.
Card {
    id: card
    objectName: "notesCard"
    required property var notes
    required property var metrics
    visible: notes.length > 0
    title: qsTr("Notes")

    ListView {
        id: list
        objectName: "notesList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, 5 * 30)
        spacing: 6
        clip: true
        model: card.notes
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Notes")
        delegate: RowLayout {
            id: noteRow
            required property var modelData
            width: ListView.view.width
            spacing: 10
            Accessible.role: Accessible.ListItem
            Accessible.name: qsTr("%1: %2").arg(noteRow.modelData.time).arg(noteRow.modelData.text)
            Label {
                Layout.alignment: Qt.AlignTop
                text: noteRow.modelData.time
                font.bold: true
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
