#include "app_services.h"

#include "domain/session/journal.h"
#include "ui/start/recent_observations.h"

#include <QFileInfo>
#include <QSettings>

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

AppServices::~AppServices() = default;

void AppServices::discardJournals() { m_journals->discardAll(); }

// Made where used (and so on any thread): a QSettings object is not shared between threads.
QVariant AppServices::setting(const QString &key) const
{
    if (!m_settingsFile.isEmpty())
        return QSettings(m_settingsFile, QSettings::IniFormat).value(key);
    return QSettings().value(key);
}

void AppServices::setSetting(const QString &key, const QVariant &value) const
{
    if (!m_settingsFile.isEmpty())
        QSettings(m_settingsFile, QSettings::IniFormat).setValue(key, value);
    else
        QSettings().setValue(key, value);
}

QStringList AppServices::recentObservations() const { return recent::fromSetting(setting(recent::kSettingsKey)); }

void AppServices::rememberObservation(const QString &path) const
{
    setRecentObservations(recent::withFirst(recentObservations(), QFileInfo(path).absoluteFilePath()));
}

void AppServices::setRecentObservations(const QStringList &paths) const { setSetting(recent::kSettingsKey, paths); }

AppServices *AppServices::create(QQmlEngine *engine, QJSEngine *)
{
    if (auto *given = qvariant_cast<AppServices *>(engine->property(kEngineProperty))) {
        QJSEngine::setObjectOwnership(given, QJSEngine::CppOwnership);
        return given;
    }
    // Whoever loads a window hands its services to the engine first.
    qWarning("No services were handed to this QML engine.");
    return nullptr;
}

void AppServices::handTo(QQmlEngine &engine, AppServices *services)
{
    engine.setProperty(kEngineProperty, QVariant::fromValue(services));
}

} // namespace fennick
