import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fennick

// "Was this typical for the student?": the usual check with the teacher.
Card {
    id: card
    objectName: "teacherViewCard"
    // [{value, label}]
    required property var choices
    required property int chosen
    signal choose(int value)
    title: qsTr("Teacher's view")
    Label {
        id: teacherQuestion
        text: qsTr("Was this typical for the student?")
    }
    Flow {
        Layout.fillWidth: true
        spacing: 4
        Accessible.role: Accessible.Grouping
        Accessible.name: teacherQuestion.text
        Repeater {
            model: card.choices
            delegate: RadioButton {
                id: viewChoice
                required property var modelData
                objectName: "teacherView_" + viewChoice.modelData.value
                text: viewChoice.modelData.label
                Accessible.name: text
                checked: card.chosen === viewChoice.modelData.value // qmllint disable unqualified
                onToggled: if (checked) card.choose(viewChoice.modelData.value) // qmllint disable unqualified
            }
        }
    }
}
