#include "app_language.h"

#include "ui/common/app_settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace fennick::interface_language {

namespace {
std::unique_ptr<QTranslator> s_qt;

// Qt's own texts (its file dialog's buttons and columns) in the same language,
// where the system has Qt's translations.
void applyQtsOwn(language::Code code)
{
    if (s_qt) {
        QCoreApplication::removeTranslator(s_qt.get());
        s_qt.reset();
    }
    if (code == language::Code::English)
        return;
    auto t = std::make_unique<QTranslator>();
    if (t->load(language::localeOf(code, QLocale::system()), QStringLiteral("qt"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t.get());
        s_qt = std::move(t);
    }
}
} // namespace

language::Code current() { return language::installed(); }

language::Texts texts() { return language::Texts::of(current()); }

void apply(language::Code code)
{
    // Without its translation a language shows in English, with English numbers.
    if (!language::install(code))
        language::install(language::Code::English);
    applyQtsOwn(current());
    QLocale::setDefault(language::localeOf(current(), QLocale::system()));
}

void applyStored(const AppSettings &settings)
{
    apply(
        language::resolve(language::choiceOf(settings.value(language::kSettingsKey)), QLocale::system().uiLanguages()));
}

} // namespace fennick::interface_language
