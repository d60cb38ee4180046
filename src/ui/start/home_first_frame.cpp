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

// The letters of the texts. Only these: digits, marks and accented letters lie
// elsewhere in a font file, and reading them ahead costs more memory than time.
constexpr char16_t kGlyphs[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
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
