#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QTranslator;

namespace fennick::language {

enum class Code { English, Spanish };

// A choice as the settings keep it: follow the system, or one language.
inline const QString kSystem = QStringLiteral("system");
inline const QString kEnglish = QStringLiteral("en");
inline const QString kSpanish = QStringLiteral("es");
inline const QString kSettingsKey = QStringLiteral("language");

// The stored choice; anything unknown (the settings file may have been edited) follows the system.
QString choiceOf(const QVariant &stored);
// The language a choice stands for. "system" reads the system's UI languages
// (QLocale::system().uiLanguages()): Spanish for any Spanish, English otherwise.
Code resolve(const QString &choice, const QStringList &uiLanguages);
QString codeName(Code code);

// Numbers and dates of a language: English as the US writes them; Spanish by
// the system's locale when that is Spanish, else as Spanish is written in the US.
QLocale localeOf(Code code, const QLocale &system);

// The compiled translation of a language from the application's resources;
// null when it is missing or damaged (texts then stay as written). English
// holds only the forms of its plurals ("1 event", "2 events").
std::shared_ptr<QTranslator> loadTranslator(Code code);

// The application's translator: the one of `code` installed (the one before
// taken out), so that tr(), qsTr() and QCoreApplication::translate speak it.
// English is installed as the application starts, for its plurals. False
// when `code` has no translation (nothing changes then).
bool install(Code code);
Code installed();

// The texts of one language, for output written in a language of its own
// (reports), whatever the interface uses. English texts are their sources.
class Texts {
public:
    Texts(); // English
    static Texts of(Code code, const QLocale &system = QLocale::system());

    // As QCoreApplication::translate: `context` and `source` are what the
    // translation files hold; %n becomes `n`.
    QString translate(const char *context, const char *source, const char *disambiguation = nullptr, int n = -1) const;
    // A date written out: "December 18, 2026", "18 de diciembre de 2026".
    QString longDate(const QDate &date) const;
    Code code() const { return m_code; }
    bool isEnglish() const { return m_code == Code::English; }
    const QLocale &locale() const { return m_locale; }

private:
    Code m_code = Code::English;
    QLocale m_locale;
    std::shared_ptr<const QTranslator> m_translator;
};

} // namespace fennick::language
