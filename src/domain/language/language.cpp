/*
 * Settles which language the interface speaks, loads its translation and keeps at most one
 * translator of its own installed in Qt. A stored setting passes through choiceOf() and resolve()
 * to a Code, for which loadTranslator() gives a shared translator. install() hands that to the
 * application, while Texts uses it directly and leaves the installed one alone. One mutex guards
 * the loaded translators, another the installed one and its code.
 */
#include "language.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTranslator>

namespace fennick::language {

QString choiceOf(const QVariant &stored)
{
    const QString text = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
    return text == kEnglish || text == kSpanish ? text : kSystem;
}

Code resolve(const QString &choice, const QStringList &uiLanguages)
{
    if (choice == kEnglish)
        return Code::English;
    if (choice == kSpanish)
        return Code::Spanish;
    // The first language the system names decides, as Qt's own lookup would.
    const QString first = uiLanguages.value(0).toLower();
    // The separator is required so that "es-MX" and "es_US" match but "est", Estonian, does not.
    // An empty list gives an empty text and so English.
    return first == QLatin1String("es") || first.startsWith(QLatin1String("es-")) ||
                   first.startsWith(QLatin1String("es_"))
               ? Code::Spanish
               : Code::English;
}

QString codeName(Code code) { return code == Code::Spanish ? kSpanish : kEnglish; }

QLocale localeOf(Code code, const QLocale &system)
{
    if (code == Code::English)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (system.language() == QLocale::Spanish)
        return QLocale(QLocale::Spanish, system.territory());
    return QLocale(QLocale::Spanish, QLocale::UnitedStates);
}

std::shared_ptr<QTranslator> loadTranslator(Code code)
{
    // Loaded once and shared: the files never change while the program runs.
    static QMutex mutex;
    static std::shared_ptr<QTranslator> loaded[2];
    static bool tried[2] = {false, false};
    const int i = code == Code::Spanish ? 1 : 0;
    QMutexLocker lock(&mutex);
    if (!tried[i]) {
        // Set before loading, so a failed load is remembered and not tried again.
        tried[i] = true;
        auto t = std::make_shared<QTranslator>();
        if (t->load(QStringLiteral(":/i18n/corvanta_%1.qm").arg(codeName(code))) && !t->isEmpty())
            loaded[i] = std::move(t);
    }
    return loaded[i];
}

namespace {
QMutex s_installMutex;
std::shared_ptr<QTranslator> s_installed;
Code s_installedCode = Code::English;

// The startup macro needs a function without parameters.
void installEnglish() { install(Code::English); }
} // namespace

bool install(Code code)
{
    std::shared_ptr<QTranslator> translator = loadTranslator(code);
    // English goes on without a translator: the old one is still taken out, and texts appear as
    // written in the source.
    if (!translator && code != Code::English)
        return false;
    QMutexLocker lock(&s_installMutex);
    // Qt keeps only the bare pointer, so it is removed before the last owner here may let go.
    if (s_installed)
        QCoreApplication::removeTranslator(s_installed.get());
    s_installed = std::move(translator);
    if (s_installed)
        QCoreApplication::installTranslator(s_installed.get());
    s_installedCode = code;
    return true;
}

Code installed()
{
    QMutexLocker lock(&s_installMutex);
    return s_installedCode;
}

Q_COREAPP_STARTUP_FUNCTION(installEnglish)

Texts::Texts() : m_locale(localeOf(Code::English, QLocale::c())), m_translator(loadTranslator(Code::English)) {}

Texts Texts::of(Code code, const QLocale &system)
{
    Texts t;
    if (code == Code::English)
        return t;
    std::shared_ptr<QTranslator> translator = loadTranslator(code);
    if (!translator) // no translation: English throughout
        return t;
    // Set only once the translation is there, so code, locale and texts agree.
    t.m_code = code;
    t.m_locale = localeOf(code, system);
    t.m_translator = std::move(translator);
    return t;
}

QString Texts::translate(const char *context, const char *source, const char *disambiguation, int n) const
{
    QString out;
    if (m_translator)
        out = m_translator->translate(context, source, disambiguation, n);
    if (out.isNull())
        out = QString::fromUtf8(source);
    if (n >= 0) {
        // Translators leave the number in place. With n = 1234 in English, %Ln becomes "1,234" and
        // %n "1234"; a negative n leaves both markers.
        out.replace(QLatin1String("%Ln"), m_locale.toString(n));
        out.replace(QLatin1String("%n"), QString::number(n));
    }
    return out;
}

QString Texts::longDate(const QDate &date) const
{
    return m_locale.toString(date,
                             isEnglish() ? QStringLiteral("MMMM d, yyyy") : QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

} // namespace fennick::language
