#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QQuickPaintedItem>

namespace fennick {

// A clock's text that changes every second (the countdown, the session time),
// drawn into the places of its pattern's glyphs (every digit a zero), laid out
// once: a new value costs drawing a few glyphs, not laying a text out again and
// rebuilding its nodes, which was the live page's largest cost per second. For
// texts of digits of one width and separators; any other text is drawn whole.
//
// It draws on an opaque fill of `fillColor`, `padding` pixels around the text,
// so a second's redraw stops here. A Label with `pattern` as its text lays the
// clock out: its size does not change from one second to the next.
class ClockText : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString pattern READ pattern NOTIFY patternChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int padding READ padding WRITE setPadding NOTIFY paddingChanged)

public:
    explicit ClockText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The text with every digit a zero: what the layout is made for.
    QString pattern() const { return m_pattern; }
    static QString patternOf(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int padding() const { return m_padding; }
    void setPadding(int padding);

    void paint(QPainter *painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

signals:
    void textChanged();
    void patternChanged();
    void fontChanged();
    void colorChanged();
    void paddingChanged();

private:
    void layOut(); // the pattern's glyphs and their places, for m_font

    QString m_text;
    QString m_pattern;
    QFont m_font;
    QColor m_color = Qt::black;
    int m_padding = 0;
    QGlyphRun m_places;              // the pattern, laid out; empty when it needs more than one run
    QHash<QChar, quint32> m_glyphOf; // each character's glyph in m_places' font
};

} // namespace fennick
