#pragma once

#include "data/db/database.h"
#include "platform/platform.h"
#include "ui/common/app_settings.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>
#include <functional>
#include <memory>

namespace fennick::journal {
class Journals;
}

namespace fennick {

class BehaviorRepo;
class StudentRepo;

// What the page states need from the app: the repositories, a way to open the
// database, and the platform's parts. QML pages hand the one built at start-up
// (the AppServices singleton) to their state; tests hand one of their own.
class AppServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // What the window shows: the message bars, and the real file dialogs
    // (none with services whose dialogs are not the window's).
    Q_PROPERTY(fennick::MessageBus *messages READ messages CONSTANT)
    Q_PROPERTY(fennick::SaveDialogBridge *saveDialogBridge READ saveDialogBridge CONSTANT)
    Q_PROPERTY(fennick::OpenDialogBridge *openDialogBridge READ openDialogBridge CONSTANT)
    // The interface's language as chosen ("system", "en", "es") and as shown ("en", "es").
    Q_PROPERTY(QString languageChoice READ languageChoice NOTIFY languageChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)

public:
    using DatabaseOpener = std::function<DbHandle()>;

    // Journals of observations in progress go to `journals`, or, without one,
    // to the application's data folder.
    AppServices(StudentRepo *students, BehaviorRepo *behaviors, DatabaseOpener openDatabase, PlatformServices platform,
                journal::Journals *journals = nullptr, QObject *parent = nullptr);
    ~AppServices() override;

    // The singleton for QML: the one an engine was given under
    // kEngineProperty (a test's), else the registry's repositories, the
    // database opened the way start-up opens it, and the native platform.
    static AppServices *create(QQmlEngine *engine, QJSEngine *scriptEngine);
    static constexpr const char *kEngineProperty = "fennickAppServices";
    // Hands `services` to the pages `engine` will load; it must outlive them.
    static void handTo(QQmlEngine &engine, AppServices *services);

    StudentRepo &students() const { return *m_students; }
    BehaviorRepo &behaviors() const { return *m_behaviors; }
    // Throws DbError when the database cannot be opened.
    DbHandle openDatabase() const { return m_openDatabase(); }

    MessageBus *messages() const { return m_platform.messages; }
    SaveDialogBridge *saveDialogBridge() const { return dynamic_cast<SaveDialogBridge *>(m_platform.saveDialog); }
    OpenDialogBridge *openDialogBridge() const { return dynamic_cast<OpenDialogBridge *>(m_platform.openDialog); }
    SaveDialog &saveDialog() const { return *m_platform.saveDialog; }
    OpenDialog &openDialog() const { return *m_platform.openDialog; }
    Clipboard &clipboard() const { return *m_platform.clipboard; }
    // A message bar at the bottom of the window.
    void say(const QString &text) const { m_platform.messages->post(text); }
    // The journals of the observation being recorded and of one recovered.
    journal::Journals &journals() const { return *m_journals; }
    // The window closes with the user's word to lose what is open: its journals go too.
    Q_INVOKABLE void discardJournals();
    // The application's settings and the recent list.
    AppSettings &settings() const { return m_settings; }
    // The live page's sound cue: off until switched on, then on for the rest
    // of the run, on every live page these services serve.
    bool soundCue() const { return m_soundCue; }
    void setSoundCue(bool on) { m_soundCue = on; }

    QString languageChoice() const;
    QString language() const;
    // Keeps the choice in the settings and shows every page in that language at once.
    Q_INVOKABLE void chooseLanguage(const QString &choice);

signals:
    // The interface now speaks another language: texts made in C++ are made again.
    void languageChanged();

private:
    StudentRepo *m_students;
    BehaviorRepo *m_behaviors;
    DatabaseOpener m_openDatabase;
    PlatformServices m_platform;
    std::unique_ptr<journal::Journals> m_ownJournals;
    journal::Journals *m_journals;
    mutable AppSettings m_settings;
    QPointer<QQmlEngine> m_engine;
    bool m_soundCue = false;
};

} // namespace fennick
