#include "app_language.h"

#include "ui/common/app_settings.h"

#include <QLocale>

namespace fennick::interface_language {

language::Code current() { return language::installed(); }

language::Texts texts() { return language::Texts::of(current()); }

void apply(language::Code code)
{
    // Without its translation a language shows in English, with English numbers.
    if (!language::install(code))
        language::install(language::Code::English);
    QLocale::setDefault(language::localeOf(current(), QLocale::system()));
}

void applyStored(const AppSettings &settings)
{
    apply(
        language::resolve(language::choiceOf(settings.value(language::kSettingsKey)), QLocale::system().uiLanguages()));
}

} // namespace fennick::interface_language
