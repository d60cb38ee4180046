#pragma once

#include "domain/language/language.h"

namespace fennick {
class AppSettings;
}

namespace fennick::interface_language {

// The language the interface shows now.
language::Code current();
// Its texts, numbers and dates, for what a page writes in C++.
language::Texts texts();
// Makes `code` the interface's language: its translator installed in the
// application (the one before taken out) and its locale the default, so that
// tr(), qsTr() and QLocale() follow it. Engines retranslate their pages apart.
void apply(language::Code code);
// The choice kept in `settings`, as the program starts.
void applyStored(const AppSettings &settings);

} // namespace fennick::interface_language
