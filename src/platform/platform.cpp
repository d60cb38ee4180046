/*
 * Gathers the message bus, both file dialogs and the system clipboard for pages.
 */
#include "platform.h"

namespace fennick {

namespace platform {
PlatformServices native()
{
    return {MessageBus::instance(), SaveDialogBridge::instance(), OpenDialogBridge::instance(), &systemClipboard()};
}
} // namespace platform

} // namespace fennick
