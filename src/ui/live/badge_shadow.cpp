/*
 * Answers image requests for ids such as green/120x40 with a picture of just that size.
 * requestImage checks the id, takes the colour's source picture from m_sources, loading it on
 * first use, and has stretched cut it into nine parts and fit them to the size. An id that fails a
 * check gives a null image.
 */
#include "badge_shadow.h"

#include <QPainter>
#include <algorithm>

namespace fennick {

QImage BadgeShadowImages::stretched(const QImage &source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // A border never takes more than half of either side.
    const int b = std::min({kBorder, source.width() / 2, source.height() / 2});
    // A small target squeezes the corners instead of letting them overlap. With a 100x100 source
    // and a 200x50 target, b and bx are 34 but by is 25, so the rows are 0, 25, 25, 50 and the
    // empty middle row is skipped.
    const int bx = std::min(b, size.width() / 2), by = std::min(b, size.height() / 2);
    const int sw = source.width(), sh = source.height(), w = size.width(), h = size.height();
    const int scols[4] = {0, b, sw - b, sw}, srows[4] = {0, b, sh - b, sh};
    const int cols[4] = {0, bx, w - bx, w}, rows[4] = {0, by, h - by, h};
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false); // the edges are uniform along their length
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRect to(cols[c], rows[r], cols[c + 1] - cols[c], rows[r + 1] - rows[r]);
            const QRect from(scols[c], srows[r], scols[c + 1] - scols[c], srows[r + 1] - srows[r]);
            if (!to.isEmpty() && !from.isEmpty())
                p.drawImage(to, source, from);
        }
    return out;
}

QImage BadgeShadowImages::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    Q_UNUSED(requestedSize)
    const qsizetype slash = id.indexOf(u'/');
    const QString colour = id.left(slash);
    const QStringList wh = id.mid(slash + 1).split(u'x');
    QImage out;
    if (slash > 0 && wh.size() == 2 && (colour == QLatin1String("green") || colour == QLatin1String("red"))) {
        bool okW = false, okH = false;
        const int w = wh[0].toInt(&okW), h = wh[1].toInt(&okH);
        if (okW && okH && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            QImage source;
            {
                // The lock covers only the map. Copying the QImage out shares its pixels, so the
                // slower stretching can run unlocked.
                QMutexLocker lock(&m_lock);
                auto it = m_sources.find(colour);
                if (it == m_sources.end())
                    it = m_sources.insert(colour,
                                          QImage(QStringLiteral(":/assets/images/badge_shadow_%1.png").arg(colour))
                                              .convertToFormat(QImage::Format_ARGB32_Premultiplied));
                source = *it;
            }
            out = stretched(source, QSize(w, h));
        }
    }
    if (size)
        *size = out.size();
    return out;
}

} // namespace fennick
