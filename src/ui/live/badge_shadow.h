#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

namespace fennick {

// The turn badge's soft shadow at the exact size it is drawn, made from its
// blurred image (corners as they are, edges and middle stretched) once per
// size: drawn 1:1, a pulse blends it instead of resampling it.
// Ids: "green/WxH" or "red/WxH", in pixels.
class BadgeShadowImages : public QQuickImageProvider {
public:
    static constexpr const char *kName = "badgeshadow";
    static constexpr int kBorder = 34; // the blurred corner, square

    BadgeShadowImages() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The image stretched to `size`; a null image for a null source or size.
    static QImage stretched(const QImage &source, QSize size);

private:
    QMutex m_lock; // the engine may ask from its loader thread
    QHash<QString, QImage> m_sources;
};

} // namespace fennick
