#include "app_window.h"

#include "app/services.h"
#include "data/db/app_db.h"
#include "ui/common/app_services.h"

#include <QQmlApplicationEngine>
#include <QUrl>

namespace fennick {

void loadAppWindow(QQmlApplicationEngine &engine, const QString &file)
{
    // The app's own services unless the engine was given others (a test's); none
    // when start-up failed before the registry was made.
    if (!engine.property(AppServices::kEngineProperty).isValid()) {
        if (Services *registry = Services::instance()) {
            auto *services = new AppServices(
                registry->students.get(), registry->behaviors.get(), [] { return AppDb::open(); },
                registry->platform->services(), nullptr, &engine);
            AppServices::handTo(engine, services);
        }
    }
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Fennick/") + file));
}

} // namespace fennick
