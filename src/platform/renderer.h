#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSGRendererInterface>
#include <QString>
#include <functional>
#include <optional>

namespace fennick::renderer {

// What CORVANTA_RENDERER asks for.
enum class Setting { Auto, Software, OpenGL };
// How Qt Quick draws the windows.
enum class Choice { Software, Default };

// "software", "opengl", "auto" (any case, spaces around); unset or empty is auto.
// Anything else is nothing, and the caller falls back to auto.
std::optional<Setting> parseSetting(const QString &value);

// The OpenGL renderer string of a rasteriser that draws on the CPU: Mesa's
// llvmpipe, softpipe and swrast, or Windows' Microsoft Basic Render Driver.
bool isSoftwareRasteriser(const QString &rendererName);

// The setting decides; on auto the probe (asked only then) names the OpenGL
// renderer. An empty name (no OpenGL at all) chooses software too.
Choice choose(Setting setting, const std::function<QString()> &probe);

// The OpenGL renderer string from a small offscreen context; empty when there
// is no OpenGL. Needs the QGuiApplication.
QString probeOpenGLRenderer();

// Reads CORVANTA_RENDERER, probes when it is auto, and sets Qt Quick's
// software renderer when that is the choice. Before any window exists; leaves
// Qt's own QT_QUICK_BACKEND, when set, to decide.
Choice applyAtStartup();

// True when Qt Quick draws with its software renderer, however that was chosen.
bool softwareInUse();

// What the About page calls a graphics API: "Qt Quick software renderer", "OpenGL", …
QString apiName(QSGRendererInterface::GraphicsApi api);

} // namespace fennick::renderer

namespace fennick {

// For the pages: the software renderer draws no shader effects (the Material
// style's shadows among them), so what needs one gets a plain stand-in.
class RendererInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool software READ software CONSTANT)
    // The renderer the windows draw with, for the About page.
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    explicit RendererInfo(QObject *parent = nullptr) : QObject(parent) {}
    bool software() const { return renderer::softwareInUse(); }
    QString name() const;
};

} // namespace fennick
