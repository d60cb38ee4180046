#pragma once

#include "domain/models/event_kinds.h"

#include <QColor>
#include <QFont>

// The colours every chart draws with (the page's Theme.qml names the same two series colours).
namespace fennick::palette {

inline const QColor kTarget(0x3F, 0x51, 0xB5);    // indigo, the app's primary
inline const QColor kComposite(0x8E, 0x24, 0xAA); // purple, as the composite turn on the live page
inline const QColor kRate(0x00, 0x79, 0x6B);      // teal
inline const QColor kGoal(0x2E, 0x7D, 0x32);      // green
inline const QColor kText(0x21, 0x21, 0x21);
inline const QColor kLabel(0x61, 0x61, 0x61); // axis labels
inline const QColor kMuted(0x75, 0x75, 0x75); // captions, phase lines
inline const QColor kGrid(0xE0, 0xE0, 0xE0);
inline const QColor kAxis(0x9E, 0x9E, 0x9E);

inline QColor colorOf(Subject subject) { return subject == Subject::Composite ? kComposite : kTarget; }

// A picture's text and headings: one family wherever it is drawn, so a saved
// chart looks the same on every computer.
struct Fonts {
    QFont body;
    QFont heading;
};
inline Fonts pictureFonts(int bodyPixels, int headingPixels)
{
    Fonts f;
    f.body.setFamily(QStringLiteral("DejaVu Sans"));
    f.body.setPixelSize(bodyPixels);
    f.heading = f.body;
    f.heading.setPixelSize(headingPixels);
    f.heading.setBold(true);
    return f;
}

} // namespace fennick::palette
