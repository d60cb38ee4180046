#pragma once

#include <QFont>
#include <span>

namespace fennick::home_first_frame {

// A text style of the home page: the pixel size and weight its QML gives a text.
struct TextStyle {
    int pixelSize;
    QFont::Weight weight;
};

// The home page's text styles (its heading, title bar, description and
// buttons), as HomeScreen.qml and the title bar set them; a test keeps the two
// together.
std::span<const TextStyle> textStyles();

// Makes on this thread what the home page's first frame would otherwise make
// itself: the fonts of its text styles with their letters' glyphs (fonts are
// made per thread), and the image readers its icons need.
// Meant for the time this thread would only wait for the QML loader thread.
void prepare();

} // namespace fennick::home_first_frame
