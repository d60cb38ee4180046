#pragma once

#include "data/db/database.h"

#include <QFuture>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QQmlApplicationEngine;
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

// A database on a file in a temporary folder, opened with the app's rules.
struct TempDb {
    QTemporaryDir dir;
    QString path;
    DbHandle db;
    TempDb();
};

// The application window from FennickApp.qml, with a registry on its own database.
struct AppHarness {
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    explicit AppHarness(const QString &qmlFile = QStringLiteral("FennickApp.qml"));
    ~AppHarness();
    QQuickItem *find(const QString &objectName) const;
    QQuickItem *currentPage() const;
    // Popups are not items: true while the named dialog is open.
    bool dialogOpen(const QString &objectName) const;
    int depth() const;
    void click(const QString &objectName);
    void click(QQuickItem *item);
};

} // namespace fennick::test
