import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Fennick

ApplicationWindow {
    // Buttons and the rest keep the case their texts are written in (the Material style shouts otherwise).
    font.capitalization: Font.MixedCase
    id: window
    objectName: "fennickWindow"
    title: "Fennick"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true

    Material.theme: Material.Light
    Material.primary: Material.Indigo
    Material.accent: Material.Indigo

    property bool closeConfirmed: false
    readonly property alias stack: stack
    // An observation file to open at start (from the command line).
    property string startFile: ""

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        initialItem: HomeScreen { startFile: window.startFile }
    }

    // The pages a request can lead to (see Router), by the name pages ask for.
    readonly property var pages: ({
        home: "../ui/start/HomeScreen.qml",
        about: "../ui/start/AboutScreen.qml",
        student: "../ui/start/StudentScreen.qml",
        behaviors: "../ui/library/BehaviorLibraryScreen.qml",
        plan: "../ui/plan/StartSessionScreen.qml",
        live: "../ui/live/LiveSessionScreen.qml",
        results: "../ui/results/ResultsScreen.qml",
        agreement: "../ui/agreement/AgreementScreen.qml",
        overTime: "../ui/trends/OverTimeScreen.qml"
    })

    // Shows the page named `name`, above the current page or in its place; the page, or null.
    function show(name: string, properties: var, instead: bool): var {
        const file = window.pages[name]
        if (file === undefined) {
            console.warn("No page is named", name)
            return null
        }
        if (!instead)
            return stack.push(Qt.resolvedUrl(file), properties)
        const shown = stack.replace(stack.currentItem, Qt.resolvedUrl(file), properties)
        // A page that cannot be made leaves the user at home, never on a page that has let go.
        if (!shown && name !== "home")
            return stack.replace(stack.currentItem, Qt.resolvedUrl(window.pages.home))
        return shown
    }
    Connections {
        target: Router
        function onRequested(page: string, properties: var, instead: bool) { window.show(page, properties, instead) }
    }

    MessageBar { id: messageBar }

    // The style raises each popup (Qt's own file dialog among them) with a
    // shader effect, which the software renderer cannot draw: the popup would
    // lose its background. There each popup is drawn flat as it opens, framed
    // by a thin edge in place of its shadow.
    Connections {
        target: Theme.noShaders ? window.Overlay.overlay : null
        function onChildrenChanged() {
            const shown = window.Overlay.overlay.children
            for (let i = 0; i < shown.length; ++i) {
                const popup = shown[i]
                if (popup.background === undefined) // the dimming behind a modal popup
                    continue
                Theme.dropShadows(popup)
                let framed = false
                for (let c = 0; c < popup.children.length; ++c)
                    framed = framed || popup.children[c].objectName === "flatEdge"
                if (!framed)
                    popupEdge.createObject(popup)
            }
        }
    }
    Component {
        id: popupEdge
        Rectangle {
            objectName: "flatEdge"
            anchors.fill: parent
            z: 1000 // above the popup's header and footer, which paint over its background
            color: "transparent"
            border.color: Theme.outline
            radius: 2
        }
    }

    // Observations a crash or a power cut left unsaved, offered before home is
    // used. The folder is read off the UI thread; the dialog is made only when
    // there is something to offer, so that start-up does not pay for it.
    RecoveryState {
        id: unfinished
        objectName: "recoveryState"
        services: AppServices
        onFound: recoveryLoader.setSource("../ui/start/RecoveryDialog.qml",
                                          { parent: window.Overlay.overlay, recoveryState: unfinished })
        onRecovered: (summary, journal) => window.show("results", { summary: summary, journal: journal }, false)
    }
    // Dialogs are named by file, not by type: a type named here would be read
    // and compiled before the first frame, even when it is never shown.
    Loader {
        id: recoveryLoader
        onLoaded: (recoveryLoader.item as T.Popup).open()
    }
    Component.onCompleted: unfinished.scan()

    // Closing the window while an observation is open asks first.
    onClosing: (close) => {
        const page = stack.currentItem
        if (closeConfirmed || !page || !page.guardsClose)
            return
        close.accepted = false
        if (!closeDialogLoader.item)
            closeDialogLoader.setSource("CloseDialog.qml", { parent: window.Overlay.overlay })
        closeDialogLoader.item.ask(page.closeQuestion)
    }

    // Made on first use: start-up does not pay for a dialog it rarely needs.
    Loader { id: closeDialogLoader }
    Connections {
        target: closeDialogLoader.item
        function onAccepted() {
            window.closeConfirmed = true
            // The user chose to lose what is open: its journal goes with it.
            AppServices.discardJournals()
            window.close()
        }
    }

    // The real save dialog, asked for by the export actions.
    Loader {
        id: saveDialogLoader
        active: false
        source: "SaveFileDialog.qml"
    }
    Connections {
        target: AppServices.saveDialogBridge
        function onOpenRequested(nameFilters, suggestedName, defaultSuffix) {
            saveDialogLoader.active = true
            const dialog = saveDialogLoader.item
            if (!dialog) {
                AppServices.saveDialogBridge.fail()
                return
            }
            dialog.nameFilters = nameFilters
            dialog.defaultSuffix = defaultSuffix
            dialog.selectedFile = AppServices.saveDialogBridge.suggestedFileUrl(suggestedName)
            dialog.open()
        }
    }

    // The real open dialog, asked for by "Open Observation…".
    Loader {
        id: openDialogLoader
        active: false
        source: "OpenFileDialog.qml"
    }
    Connections {
        target: AppServices.openDialogBridge
        function onOpenRequested(nameFilters, multiple) {
            openDialogLoader.active = true
            const dialog = openDialogLoader.item
            if (!dialog) {
                AppServices.openDialogBridge.fail()
                return
            }
            dialog.nameFilters = nameFilters
            dialog.multiple = multiple
            dialog.open()
        }
    }
}
