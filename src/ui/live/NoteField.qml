import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

// The one-line note field over the control pane. The clock and the cues run
// on beneath it; Enter keeps the note, Escape drops it.
Popup {
    id: field
    objectName: "noteField"
    required property bool shown
    required property string fieldName
    required property int maximumLength

    signal draftEdited(string text)
    signal kept(string text)
    signal dropped()

    onShownChanged: shown ? open() : close()
    modal: false
    focus: true
    padding: 12
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: input.clear()
    onOpened: input.forceActiveFocus()
    // Escape, or the page closing it: an open note is dropped.
    onAboutToHide: if (shown) field.dropped()

    background: Rectangle {
        radius: 10
        color: "white"
        border.color: field.Material.accent
        border.width: 2
    }

    Column {
        width: field.availableWidth
        spacing: 6
        Label {
            text: field.fieldName
            font.bold: true
            color: Theme.textSecondary
        }
        TextField {
            id: input
            objectName: "noteInput"
            width: parent.width
            maximumLength: field.maximumLength
            placeholderText: "What happened? Enter keeps the note, Escape drops it."
            Accessible.name: field.fieldName
            onTextEdited: field.draftEdited(text)
            onAccepted: field.kept(text)
        }
    }
}
