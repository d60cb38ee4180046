#pragma once

class QQuickWindow;
class QObject;

namespace fennick::bench {
// Watches for the first frame of the first window the engine creates, then
// prints "FRAME <peak resident KiB>" and quits.
void probeFirstFrame(QObject *engine);
} // namespace fennick::bench
