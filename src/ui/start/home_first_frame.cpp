#include "home_first_frame.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTextLayout>

namespace fennick::home_first_frame {

namespace {
constexpr TextStyle kStyles[] = {
    {24, QFont::Bold},     // the heading
    {20, QFont::Medium},   // the title bar
    {18, QFont::DemiBold}, // the main button
    {14, QFont::Normal},   // the description
    {14, QFont::Medium},   // the other buttons
};

// The letters, digits and marks of the English and Spanish texts.
constexpr char16_t kGlyphs[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"()-\u2013"
                               u"\u2026\u00B7\u00BF\u00A1\u00E1\u00E9\u00ED\u00F3\u00FA\u00FC\u00F1\u00C1\u00C9\u00CD"
                               u"\u00D3\u00DA\u00D1";
} // namespace

std::span<const TextStyle> textStyles() { return kStyles; }

void prepare()
{
    const QString glyphs = QString::fromUtf16(kGlyphs);
    for (const TextStyle &style : kStyles) {
        // As the style resolves a text's font: the application's, at the text's size and weight.
        QFont font = QGuiApplication::font();
        font.setPixelSize(style.pixelSize);
        font.setWeight(style.weight);
        QTextLayout layout(glyphs, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }
    // The first image read loads every image-format plugin, to ask whether it reads the file.
    QImageReader(QStringLiteral(":/assets/icons/add.png")).canRead();
}

} // namespace fennick::home_first_frame
