#pragma once

#include "clipboard.h"
#include "file_dialogs.h"
#include "file_writer.h"
#include "message_bus.h"

#include <memory>

namespace fennick {

// The parts of the platform that pages use: where messages go, the file
// dialogs and the clipboard.
struct PlatformServices {
    MessageBus *messages = nullptr;
    SaveDialog *saveDialog = nullptr;
    OpenDialog *openDialog = nullptr;
    Clipboard *clipboard = nullptr;
};

// The real ones: the window's message bus and file dialogs, the system
// clipboard. The app's registry holds one for the whole process.
struct NativePlatform {
    MessageBus messages;
    SaveDialogBridge saveDialog;
    OpenDialogBridge openDialog;
    std::unique_ptr<Clipboard> clipboard = makeSystemClipboard();

    PlatformServices services() { return {&messages, &saveDialog, &openDialog, clipboard.get()}; }
};

} // namespace fennick
