import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Fennick

// The one-line note field over the start, end and undo buttons; the turn
// badge, its countdown and the session clock stay in sight and run on.
// Enter keeps the note, Escape drops it.
Popup {
    id: field
    objectName: "noteField"
    required property bool shown
    required property string fieldName
    required property int maximumLength

    signal draftEdited(string text)
    signal kept(string text)
    signal dropped()
    // The field has let go of the keys (it may still be fading out).
    signal released()

    // The field takes the keys at once: the first letters typed after N are not lost.
    onShownChanged: {
        if (shown) {
            open()
            input.forceActiveFocus()
        } else {
            close()
            field.released()
        }
    }
    modal: false
    focus: true
    padding: 12
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: input.clear()
    // Gone at once: while a popup that closes on Escape is on screen, even
    // fading out, the page's shortcuts do not fire, and the next key must record.
    exit: null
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
            placeholderText: qsTr("What happened? Enter keeps the note, Escape drops it.")
            Accessible.name: field.fieldName
            onTextEdited: field.draftEdited(text)
            onAccepted: field.kept(text)
        }
    }
}
