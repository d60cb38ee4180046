import QtQuick
import QtQuick.Controls
import Fennick

// One choice of category in the add dialog, filled when chosen.
Button {
    id: chip
    required property string value
    required property bool selected
    objectName: "chip_" + value
    flat: !selected
    highlighted: selected
    Component.onCompleted: Theme.dropShadows(background)
    // A chip is a choice, checked when chosen. It stays a plain button on
    // screen (a checkable Material button grows a bar): the tree is told
    // instead, and told again should the button reset it.
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onCheckableChanged: if (!Accessible.checkable) Accessible.checkable = true
    Accessible.onCheckedChanged: {
        if (Accessible.checked !== selected)
            Accessible.checked = Qt.binding(() => chip.selected)
    }
    Accessible.name: text
}
