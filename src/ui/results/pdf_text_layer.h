#pragma once

#include <QByteArray>
#include <QString>

namespace fennick {

// Qt 6.4's PDF writer maps a drawn glyph back to its character only for
// characters below U+10000, so emoji and other such characters are drawn but
// missing from the PDF's text (a search or a copy loses them). This finds the
// glyphs of such characters of `text` among the embedded fonts by their
// outlines and adds them to the fonts' character maps, as an incremental
// update at the end of the file. A PDF whose text has no such character, or
// that does not read as expected, is returned as it is.
QByteArray addMissingCharacterMaps(const QByteArray &pdf, const QString &text);

} // namespace fennick
