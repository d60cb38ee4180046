#pragma once

#include <QString>
#include <functional>

class QQmlApplicationEngine;

namespace fennick {

// Loads one of the app's windows ("app/FennickApp.qml", "app/StartupError.qml")
// into `engine`, with the registry's services unless it was given its own. The
// module's files lie under :/Fennick in their folders and find each other
// through `import Fennick`, which the engine looks for there. `meanwhile`, if
// given, runs on this thread while the QML loader thread reads the window's
// files, before the window is made.
void loadAppWindow(QQmlApplicationEngine &engine, const QString &file, const std::function<void()> &meanwhile = {});

// What loadAppWindow does to an engine before any window (once per engine):
// done ahead, it needs neither the database nor the registry.
void prepareAppEngine(QQmlApplicationEngine &engine);

} // namespace fennick
