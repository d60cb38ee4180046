#include "app/services.h"
#include "data/db/app_db.h"
#include "platform/platform.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QSqlDatabase>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <exception>

Q_IMPORT_QML_PLUGIN(FennickPlugin)

namespace {

// A Windows user sees no console, so a failed start also gets a small window,
// except on headless platforms where nobody could close it.
int failStartup(QGuiApplication &app, const QString &reason)
{
    QString dbPath;
    try {
        dbPath = fennick::AppDb::documentsDatabasePath();
    } catch (...) {
        dbPath = fennick::AppDb::kFileName;
    }
    const QString text = QStringLiteral("Fennick could not start: %1\nDatabase file: %2").arg(reason, dbPath);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return 1;
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("reason"), reason}, {QStringLiteral("databasePath"), dbPath}});
    engine.load(QUrl(QStringLiteral("qrc:/Fennick/StartupError.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    app.exec();
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // 1. The windowing toolkit, before anything else touches the platform.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Fennick"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Fennick"));
    QGuiApplication::setOrganizationName(QStringLiteral("Fennick"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.corvanta.Corvanta"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // 2./3. Load the SQLite driver here, once, in the UI thread.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return failStartup(app, QStringLiteral("the SQLite driver (QSQLITE) is not available"));

    // 4. The registry, on the opened database.
    try {
        fennick::Services::init();
    } catch (const std::exception &e) {
        return failStartup(app, QString::fromStdString(e.what()));
    }

    // 5. Only now is any page shown; a file named on the command line opens above home.
    QQmlApplicationEngine engine;
    const QStringList args = QGuiApplication::arguments();
    if (args.size() > 1) {
        const QString path = fennick::localPathFromDialog(args.at(1));
        engine.setInitialProperties({{QStringLiteral("startFile"), QFileInfo(path).absoluteFilePath()}});
    }
    engine.load(QUrl(QStringLiteral("qrc:/Fennick/FennickApp.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
