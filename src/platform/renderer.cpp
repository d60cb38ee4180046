/*
 * Decides at startup whether Qt Quick draws with its software renderer, and later reports which
 * renderer is in use. applyAtStartup() reads the environment, lets choose() ask the OpenGL probe
 * only on auto, and puts the outcome into Qt's global graphics API setting, which must happen
 * before the first window. No result is kept here: softwareInUse() and RendererInfo::name() read
 * it back from Qt and the environment.
 */
#include "renderer.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>

namespace fennick::renderer {

std::optional<Setting> parseSetting(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v.isEmpty() || v == QLatin1String("auto"))
        return Setting::Auto;
    if (v == QLatin1String("software"))
        return Setting::Software;
    if (v == QLatin1String("opengl"))
        return Setting::OpenGL;
    return std::nullopt;
}

bool isSoftwareRasteriser(const QString &rendererName)
{
    const QString r = rendererName.toLower();
    // A renderer string may carry more than the driver's name, so a part is enough: "llvmpipe (256
    // bits)" matches.
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "microsoft basic render driver"})
        if (r.contains(QLatin1String(name)))
            return true;
    return false;
}

Choice choose(Setting setting, const std::function<QString()> &probe)
{
    switch (setting) {
    case Setting::Software:
        return Choice::Software;
    case Setting::OpenGL:
        return Choice::Default;
    case Setting::Auto:
        break;
    }
    const QString name = probe();
    return name.isEmpty() || isSoftwareRasteriser(name) ? Choice::Software : Choice::Default;
}

QString probeOpenGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    // The string belongs to the driver and is read while the context is current, so it is copied
    // before doneCurrent().
    auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

Choice applyAtStartup()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        return Choice::Default; // the user's own choice of Qt backend stands
    const QString value = qEnvironmentVariable("CORVANTA_RENDERER");
    std::optional<Setting> setting = parseSetting(value);
    if (!setting) {
        std::fprintf(stderr, "CORVANTA_RENDERER=%s is not software, opengl or auto; using auto.\n", qPrintable(value));
        setting = Setting::Auto;
    }
    const Choice choice = choose(*setting, probeOpenGLRenderer);
    // Only a forced OpenGL pins the API. Auto with a usable GPU sets nothing and leaves Qt its
    // platform default, such as Direct3D 11 on Windows.
    if (choice == Choice::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    else if (*setting == Setting::OpenGL)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    return choice;
}

bool softwareInUse()
{
    // Software can be chosen by graphics API, by scene graph backend or by the environment, and
    // one need not show in the others.
    return QQuickWindow::graphicsApi() == QSGRendererInterface::Software ||
           QQuickWindow::sceneGraphBackend() == QLatin1String("software") ||
           qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software");
}

QString apiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software:
        return QCoreApplication::translate("Renderer", "Qt Quick software renderer");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("OpenGL");
    case QSGRendererInterface::Direct3D11:
        return QStringLiteral("Direct3D 11");
    case QSGRendererInterface::Vulkan:
        return QStringLiteral("Vulkan");
    case QSGRendererInterface::Metal:
        return QStringLiteral("Metal");
    default:
        return QStringLiteral("unknown");
    }
}

} // namespace fennick::renderer

namespace fennick {

QString RendererInfo::name() const
{
    // Software is asked first, since graphicsApi() may name another API when the backend setting
    // chose it.
    return renderer::apiName(renderer::softwareInUse() ? QSGRendererInterface::Software : QQuickWindow::graphicsApi());
}

} // namespace fennick
