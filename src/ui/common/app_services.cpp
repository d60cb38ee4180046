/*
 * Holds the repositories, platform parts, journals and settings that pages share, and ties them to
 * a QML engine. handTo() must run before the engine first asks for the singleton, since create()
 * only looks up what was stored on the engine. Both remember the engine, which chooseLanguage()
 * later uses to refresh the pages.
 */
#include "app_services.h"

#include "domain/journal/journal.h"
#include "platform/journal_files.h"
#include "ui/common/app_language.h"

#include <QLocale>

namespace fennick {

AppServices::AppServices(StudentRepo *students, BehaviorRepo *behaviors, DatabaseOpener openDatabase,
                         PlatformServices platform, journal::Journals *journals, QObject *parent)
    : QObject(parent), m_students(students), m_behaviors(behaviors), m_openDatabase(std::move(openDatabase)),
      m_platform(platform), m_journals(journals)
{
    Q_ASSERT(m_platform.messages && m_platform.saveDialog && m_platform.openDialog && m_platform.clipboard);
    if (!m_journals) {
        m_ownJournals = std::make_unique<journal::Journals>(journal::defaultFolder());
        m_journals = m_ownJournals.get();
    }
}

// Defined here because the header only forward-declares Journals, and the unique_ptr needs the
// full type to delete it.
AppServices::~AppServices() = default;

void AppServices::discardJournals() { m_journals->discardAll(); }

AppServices *AppServices::create(QQmlEngine *engine, QJSEngine *)
{
    if (auto *given = qvariant_cast<AppServices *>(engine->property(kEngineProperty))) {
        // A QML engine would otherwise delete the singleton it got from create(), though the
        // caller still owns it.
        QJSEngine::setObjectOwnership(given, QJSEngine::CppOwnership);
        given->m_engine = engine;
        return given;
    }
    // Whoever loads a window hands its services to the engine first.
    qWarning("No services were handed to this QML engine.");
    return nullptr;
}

void AppServices::handTo(QQmlEngine &engine, AppServices *services)
{
    engine.setProperty(kEngineProperty, QVariant::fromValue(services));
    services->m_engine = &engine;
}

QString AppServices::languageChoice() const { return language::choiceOf(m_settings.value(language::kSettingsKey)); }

QString AppServices::language() const { return language::codeName(interface_language::current()); }

void AppServices::chooseLanguage(const QString &choice)
{
    const QString kept = language::choiceOf(choice);
    m_settings.setValue(language::kSettingsKey, kept);
    // The translator must be in place before the engine retranslates and before listeners of
    // languageChanged rebuild their texts, or both would pick up the old language.
    interface_language::apply(language::resolve(kept, QLocale::system().uiLanguages()));
    if (m_engine)
        m_engine->retranslate();
    emit languageChanged();
}

} // namespace fennick
