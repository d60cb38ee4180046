import QtQuick
import QtQuick.Controls

Page {
    objectName: "StudentScreen"
}
