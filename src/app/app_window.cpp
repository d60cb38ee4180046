#include "app_window.h"

#include "app/services.h"
#include "data/db/app_db.h"
#include "ui/common/app_services.h"
#include "ui/live/badge_shadow.h"

#include <QPointer>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlFileSelector>
#include <QUrl>
#include <optional>

namespace fennick {

namespace {

// Hands our own files past the engine's file selector. It looks for "+selector"
// folders beside every URL it is given (each page, component and icon), and
// this program has none: a sixth of the home page's start-up went there. Qt's
// own files (its file dialog's style variants) still go through it.
class OwnFilesAsTheyAre : public QObject, public QQmlAbstractUrlInterceptor {
public:
    // Lives as long as the engine (its parent), which does not own its interceptors.
    OwnFilesAsTheyAre(QQmlEngine &engine, QQmlAbstractUrlInterceptor *selector, QQmlFileSelector *selectorOwner)
        : QObject(&engine), m_selector(selector), m_owner(selectorOwner)
    {
    }

    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (url.scheme() == QLatin1String("qrc")) {
            const QString path = url.path();
            if (path.startsWith(QLatin1String("/Fennick/")) || path.startsWith(QLatin1String("/assets/")))
                return url;
        }
        // The selector goes first when the engine is taken down.
        return m_owner ? m_selector->intercept(url, type) : url;
    }

private:
    QQmlAbstractUrlInterceptor *m_selector;
    QPointer<QQmlFileSelector> m_owner;
};

} // namespace

void prepareAppEngine(QQmlApplicationEngine &engine)
{
    static const char *const kPrepared = "fennickEnginePrepared";
    if (engine.property(kPrepared).toBool())
        return;
    engine.setProperty(kPrepared, true);
    // The engine installs its file selector with its first load: an empty
    // object is loaded first, and the selector is put behind our filter.
    engine.loadData(QByteArrayLiteral("import QtQml\nQtObject {}"));
    qDeleteAll(engine.rootObjects());
    const QList<QQmlAbstractUrlInterceptor *> interceptors = engine.urlInterceptors();
    auto *owner = engine.findChild<QQmlFileSelector *>(QString(), Qt::FindDirectChildrenOnly);
    if (interceptors.size() == 1 && owner) {
        engine.removeUrlInterceptor(interceptors.first());
        engine.addUrlInterceptor(new OwnFilesAsTheyAre(engine, interceptors.first(), owner));
    }
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QLatin1String(BadgeShadowImages::kName), new BadgeShadowImages);
}

void loadAppWindow(QQmlApplicationEngine &engine, const QString &file, const std::function<void()> &meanwhile)
{
    prepareAppEngine(engine);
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
    const QUrl url(QStringLiteral("qrc:/Fennick/") + file);
    // Started first, the loader thread reads the files while `meanwhile` runs;
    // the load then waits only for what is left of it.
    std::optional<QQmlComponent> reading;
    if (meanwhile) {
        reading.emplace(&engine, url, QQmlComponent::Asynchronous);
        meanwhile();
    }
    engine.load(url);
}

} // namespace fennick
