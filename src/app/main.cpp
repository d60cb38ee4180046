#include "app/app_window.h"
#include "app/command_line.h"
#include "app/services.h"
#include "data/db/app_db.h"
#include "platform/platform.h"
#include "platform/renderer.h"
#include "ui/common/app_language.h"
#include "ui/common/app_settings.h"
#include "ui/start/home_first_frame.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QSqlDatabase>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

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
    fennick::loadAppWindow(engine, QStringLiteral("app/StartupError.qml"));
    if (engine.rootObjects().isEmpty())
        return 1;
    app.exec();
    return 1;
}

// Work without a window (help, agreement): no display, no database, no start-up lines.
int runWithoutWindow(int argc, char *argv[], bool needsFonts)
{
    // A PDF report needs fonts, which only a GUI application has: one with no
    // window system, so that no display is needed.
    if (needsFonts && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app =
        needsFonts ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // Messages in the interface's language, as the settings keep it.
    QCoreApplication::setOrganizationName(QStringLiteral("Fennick"));
    QCoreApplication::setApplicationName(QStringLiteral("Fennick"));
    fennick::interface_language::applyStored(fennick::AppSettings());
#ifdef Q_OS_WIN
    // The CSV's CRLF line ends must reach a pipe unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QFile out, err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    const int status = fennick::cli::runCommand(QCoreApplication::arguments(), out, err);
    out.flush();
    err.flush();
    return status;
}

// Reads the system's fonts (the font configuration and the list of installed
// fonts) on a thread of its own while this thread makes the QML engine and
// opens the database: the style's first font would otherwise wait for it, a
// few milliseconds of every start. Needs the application object, and is joined
// before it goes.
std::jthread readFontsMeanwhile()
{
    try {
        return std::jthread([] { QFontDatabase::families(); });
    } catch (const std::system_error &) {
        return {}; // no thread to spare: the fonts are read on first use
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (fennick::cli::wantsCommand(rawArguments))
        return runWithoutWindow(argc, argv, rawArguments.contains(QStringLiteral("--export")));

    // 1. The windowing toolkit, before anything else touches the platform.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Fennick"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Fennick"));
    QGuiApplication::setOrganizationName(QStringLiteral("Fennick"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.corvanta.Corvanta"));
    // The interface's language (and its numbers) before any text is made.
    fennick::interface_language::applyStored(fennick::AppSettings());
    // After the default locale is set: it is set before any other thread runs.
    const std::jthread fonts = readFontsMeanwhile();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Without a usable GPU, OpenGL in software costs far more than Qt Quick's own software renderer.
    fennick::renderer::applyAtStartup();

    // Qt has taken its own options out; what is left is ours.
    const fennick::cli::WindowArguments startArguments =
        fennick::cli::parseWindowArguments(QGuiApplication::arguments());
    if (!startArguments.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(startArguments.error));
        return 2;
    }

    // 2./3. Load the SQLite driver here, once, in the UI thread.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return failStartup(app, QCoreApplication::translate("Startup", "the SQLite driver (QSQLITE) is not available"));

    // 4. The registry, on the opened database. The database opens on its own
    // thread while the QML engine is made.
    fennick::AppDb::beginOpen();
    auto engine = std::make_unique<QQmlApplicationEngine>();
    fennick::prepareAppEngine(*engine);
    try {
        fennick::Services::init();
    } catch (const std::exception &e) {
        engine.reset();
        return failStartup(app, QString::fromStdString(e.what()));
    }

    // 5. Only now is any page shown; a file named on the command line opens above home.
    if (!startArguments.file.isEmpty()) {
        const QString path = fennick::localPathFromDialog(startArguments.file);
        engine->setInitialProperties({{QStringLiteral("startFile"), QFileInfo(path).absoluteFilePath()}});
    }
    // While the QML loader thread reads the window's files, this thread, which
    // would only wait, makes the home page's fonts and image readers.
    fennick::loadAppWindow(*engine, QStringLiteral("app/FennickApp.qml"), fennick::home_first_frame::prepare);
    if (engine->rootObjects().isEmpty())
        return 1;
    return app.exec();
}
