#pragma once

#include "common/temp_folders.h"
#include "data/db/database.h"
#include "data/repositories/behavior_repo.h"
#include "data/repositories/student_repo.h"
#include "domain/journal/journal.h"
#include "platform/journal_files.h"
#include "platform/platform.h"
#include "ui/common/app_services.h"

#include <QImage>
#include <QObject>
#include <QPromise>
#include <QSemaphore>
#include <optional>

#include <QFuture>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QQmlApplicationEngine;
namespace fennick {
class Services;
}
class QQuickWindow;
class QQuickItem;

namespace fennick::test {

// Points HOME (and so the documents folder) at a fresh temporary folder.
class TempHome {
public:
    TempHome();
    QString path() const { return m_dir.path(); }
    QString documents() const;

private:
    QTemporaryDir m_dir;
};

// Waits for a future while the event loop keeps running (continuations on
// the UI thread need it); returns false on time-out.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 10000);

template <typename T>
T await(QFuture<T> f)
{
    waitFor([&] { return f.isFinished(); });
    if constexpr (std::is_void_v<T>)
        f.waitForFinished();
    else
        return f.result();
}

// Runs one statement on `db` and waits for it.
void exec(const DbHandle &db, const QString &sql, const QVariantList &args = {});

// A database on a file in a temporary folder, opened with the app's rules.
struct TempDb {
    QTemporaryDir dir;
    QString path;
    DbHandle db;
    TempDb();
};

// The application window from FennickApp.qml, with a registry on its own database.
// Writes a session summary as an observation file; false when it cannot be written.
bool writeObservation(const QString &path, const QVariantMap &summary);

struct TestServices;

struct AppHarness {
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    // The window's pages reach the app through `services` (a test's), else
    // through the registry and the native platform.
    explicit AppHarness(const QString &qmlFile = QStringLiteral("app/FennickApp.qml"),
                        const QVariantMap &initialProperties = {}, TestServices *services = nullptr);
    explicit AppHarness(TestServices &services, const QVariantMap &initialProperties = {})
        : AppHarness(QStringLiteral("app/FennickApp.qml"), initialProperties, &services)
    {
    }
    ~AppHarness();
    QQuickItem *find(const QString &objectName) const;
    QQuickItem *currentPage() const;
    // Popups are not items: true while the named dialog is open.
    bool dialogOpen(const QString &objectName) const;
    int depth() const;
    void click(const QString &objectName);
    void click(QQuickItem *item);
    // Shows the page the window calls `page` ("results", "live"…) with `properties` (a JavaScript object).
    void push(const QString &page, const QString &properties);
};

// A save dialog that answers at once with `answer` (nothing: cancelled), fails
// when asked to, or stays open until the test answers through `pending`.
class FakeSaveDialog : public SaveDialog {
public:
    std::optional<QString> answer;
    bool fail = false;
    bool hold = false; // leave the dialog open until the test answers through `pending`
    std::shared_ptr<QPromise<std::optional<QString>>> pending;
    QList<FileTypeGroup> lastGroups;
    QString lastSuggested;
    QFuture<std::optional<QString>> getSavePath(const QList<FileTypeGroup> &groups, const QString &suggested) override
    {
        lastGroups = groups;
        lastSuggested = suggested;
        if (hold) {
            pending = std::make_shared<QPromise<std::optional<QString>>>();
            pending->start();
            return pending->future();
        }
        QPromise<std::optional<QString>> p;
        p.start();
        if (fail)
            p.setException(std::make_exception_ptr(std::runtime_error("the save dialog could not be shown")));
        else
            p.addResult(answer);
        p.finish();
        return p.future();
    }
};

// An open dialog that answers at once with `answer` (empty: cancelled) or fails.
class FakeOpenDialog : public OpenDialog {
public:
    QStringList answer;
    bool fail = false;
    QList<FileTypeGroup> lastGroups;
    bool lastMultiple = false;
    int asked = 0;
    QFuture<QStringList> getOpenPaths(const QList<FileTypeGroup> &groups, bool multiple) override
    {
        ++asked;
        lastGroups = groups;
        lastMultiple = multiple;
        QPromise<QStringList> p;
        p.start();
        if (fail)
            p.setException(std::make_exception_ptr(std::runtime_error("the open dialog could not be shown")));
        else
            p.addResult(answer);
        p.finish();
        return p.future();
    }
};

class FakeClipboard : public Clipboard {
public:
    QString text;
    QImage image;
    QFuture<void> setText(const QString &t) override
    {
        text = t;
        return done();
    }
    QFuture<void> setImage(const QImage &i) override
    {
        image = i;
        return done();
    }

private:
    static QFuture<void> done()
    {
        QPromise<void> p;
        p.start();
        p.finish();
        return p.future();
    }
};

// The services a page state or a window's pages reach the app through: the
// repositories of a test database (or of the registry), and fakes for the
// dialogs and the clipboard. Messages go to a bus of their own, which the
// window shows as in the app, and are kept in `said` too.
struct TestServices {
    explicit TestServices(const DbHandle &db);
    // The registry's repositories and the database opened as start-up opens it.
    explicit TestServices(Services &registry);

    FakeSaveDialog saveDialog;
    FakeOpenDialog openDialog;
    FakeClipboard clipboard;
    MessageBus messages; // the window's message bars show these
    QStringList said;
    // The fakes, for services built otherwise.
    PlatformServices platform() { return {&messages, &saveDialog, &openDialog, &clipboard}; }

private:
    void keepMessages();
    std::unique_ptr<StudentRepo> m_students;
    std::unique_ptr<BehaviorRepo> m_behaviors;

public:
    // Journals of observations in progress go to a folder of the test's own.
    QTemporaryDir journalDir;
    journal::Journals journals{journalDir.path() + QStringLiteral("/recovery")};
    QString journalFolder() const { return journals.folder(); }
    AppServices services;
};

// Holds every thread of the global pool until released (at the latest when
// it goes), so that work handed to the pool waits: a test sees a page while
// its work has not finished.
class PoolGate {
public:
    PoolGate();
    ~PoolGate() { release(); }
    PoolGate(const PoolGate &) = delete;
    PoolGate &operator=(const PoolGate &) = delete;
    void release();

private:
    // Shared with the waiting tasks, which may start only after the gate is gone.
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    int m_threads = 0;
    bool m_released = false;
};

// Page state tests: each test function gets a database and services of its own.
class FreshServicesTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TempDb> m_db;
    std::unique_ptr<TestServices> m_services;

private slots:
    void init()
    {
        m_services.reset();
        m_db = std::make_unique<TempDb>();
        m_services = std::make_unique<TestServices>(m_db->db);
    }
};

} // namespace fennick::test
