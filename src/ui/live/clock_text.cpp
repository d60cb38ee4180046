#include "clock_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace fennick {

ClockText::ClockText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
    setAntialiasing(true);
}

QString ClockText::patternOf(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.isDigit())
            c = u'0';
    return out;
}

void ClockText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    if (const QString pattern = patternOf(text); pattern != m_pattern) {
        m_pattern = pattern;
        layOut();
        emit patternChanged();
    }
    // Where a Label shows the text instead, the clock only holds it.
    if (isVisible())
        update();
}

void ClockText::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemVisibleHasChanged && value.boolValue)
        update(); // the texts it held while hidden
    QQuickPaintedItem::itemChange(change, value);
}

void ClockText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    layOut();
    emit fontChanged();
    update();
}

void ClockText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void ClockText::setPadding(int padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    emit paddingChanged();
    update();
}

void ClockText::layOut()
{
    m_places = QGlyphRun();
    m_glyphOf.clear();
    if (m_pattern.isEmpty())
        return;
    // As a Text lays out one line: the glyphs' places are the same.
    QTextLayout layout(m_pattern, m_font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.first().glyphIndexes().size() != m_pattern.size())
        return; // more than one font, or not a glyph per character: drawn whole
    m_places = runs.first();
}

void ClockText::paint(QPainter *painter)
{
    // The fill (the item's fillColor) is drawn by the item itself.
    painter->setPen(m_color);
    const QPointF origin(m_padding, m_padding);
    bool placed = !m_places.isEmpty(); // the text and its pattern are as long
    QList<quint32> glyphs;
    if (placed) {
        const QRawFont raw = m_places.rawFont();
        glyphs.reserve(m_text.size());
        for (const QChar c : std::as_const(m_text)) {
            auto it = m_glyphOf.find(c);
            if (it == m_glyphOf.end()) {
                const QList<quint32> one = raw.glyphIndexesForString(QString(c));
                it = m_glyphOf.insert(c, one.size() == 1 ? one.first() : 0);
            }
            if (*it == 0) { // not in this font: the whole text, laid out
                placed = false;
                break;
            }
            glyphs << *it;
        }
    }
    if (!placed) {
        painter->setFont(m_font);
        painter->drawText(origin + QPointF(0, QFontMetricsF(m_font).ascent()), m_text);
        return;
    }
    QGlyphRun run = m_places;
    run.setGlyphIndexes(glyphs);
    painter->drawGlyphRun(origin, run);
}

} // namespace fennick
