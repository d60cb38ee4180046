#pragma once

#include "clipboard.h"
#include "file_dialogs.h"
#include "file_writer.h"
#include "message_bus.h"

namespace fennick {

// The parts of the platform that pages use: where messages go, the file
// dialogs and the clipboard.
struct PlatformServices {
    MessageBus *messages = nullptr;
    SaveDialog *saveDialog = nullptr;
    OpenDialog *openDialog = nullptr;
    Clipboard *clipboard = nullptr;
};

namespace platform {
// The window's message bus, its save and open dialogs, the system clipboard.
PlatformServices native();
} // namespace platform

} // namespace fennick
