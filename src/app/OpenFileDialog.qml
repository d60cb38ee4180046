import QtQuick
import QtQuick.Dialogs
import Fennick

// The platform's open dialog, loaded on first use so that start-up does not pay for it.
FileDialog {
    objectName: "openDialog"
    property bool multiple: false
    acceptLabel: qsTr("Open")
    fileMode: multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
    currentFolder: AppServices.openDialogBridge.documentsFolderUrl()
    onAccepted: AppServices.openDialogBridge.finish(selectedFiles)
    onRejected: AppServices.openDialogBridge.finish([])
}
