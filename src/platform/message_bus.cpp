/*
 * Gives C++ and QML one shared bus, which C++ ownership keeps the QML engine from deleting.
 */
#include "message_bus.h"

namespace fennick {

MessageBus *MessageBus::instance()
{
    static MessageBus *bus = new MessageBus;
    return bus;
}

MessageBus *MessageBus::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

} // namespace fennick
