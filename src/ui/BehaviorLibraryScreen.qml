import QtQuick
import QtQuick.Controls

Page {
    objectName: "BehaviorLibraryScreen"
}
