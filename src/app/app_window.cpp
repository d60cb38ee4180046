#include "app_window.h"

#include <QQmlApplicationEngine>
#include <QUrl>

namespace fennick {

void loadAppWindow(QQmlApplicationEngine &engine, const QString &file)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Fennick/") + file));
}

} // namespace fennick
