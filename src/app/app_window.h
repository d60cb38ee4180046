#pragma once

#include <QString>

class QQmlApplicationEngine;

namespace fennick {

// Loads one of the app's windows ("app/FennickApp.qml", "app/StartupError.qml")
// into `engine`, with the registry's services unless it was given its own. The
// module's files lie under :/Fennick in their folders and find each other
// through `import Fennick`, which the engine looks for there.
void loadAppWindow(QQmlApplicationEngine &engine, const QString &file);

// What loadAppWindow does to an engine before any window (once per engine):
// done ahead, it needs neither the database nor the registry.
void prepareAppEngine(QQmlApplicationEngine &engine);

} // namespace fennick
