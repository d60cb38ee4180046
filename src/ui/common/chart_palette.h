#pragma once

#include "domain/session/event_kinds.h"

#include <QColor>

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

} // namespace fennick::palette
