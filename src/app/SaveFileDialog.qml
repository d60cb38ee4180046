import QtQuick
import QtQuick.Dialogs
import Fennick

// The platform's save dialog, loaded on first use so that start-up does not pay for it.
FileDialog {
    objectName: "saveDialog"
    acceptLabel: qsTr("Save")
    fileMode: FileDialog.SaveFile
    onAccepted: AppServices.saveDialogBridge.finish(String(selectedFile))
    onRejected: AppServices.saveDialogBridge.finish("")
}
