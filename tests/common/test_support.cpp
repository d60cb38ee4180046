/*
 * Starts the app's window, services and database for tests and drives the window with real mouse
 * events. `AppHarness` loads the QML with the services already handed over, then finds items by
 * object name and clicks them. `TestServices` joins repositories to fake dialogs and a message
 * bus, and `PoolGate` keeps pool work waiting. Checks made with `QVERIFY` in these helpers mark
 * the test as failed but return only from the helper, so the calling test goes on.
 */
#include "test_support.h"

#include "app/app_window.h"
#include "app/services.h"
#include "data/db/app_db.h"
#include "domain/observation/observation_file.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

// A static QML plugin needs this reference to be linked in and registered; it stands outside the
// namespace because it refers to a global symbol.
Q_IMPORT_QML_PLUGIN(FennickPlugin)

namespace fennick::test {

TempHome::TempHome()
{
    qputenv("HOME", m_dir.path().toLocal8Bit());
    // These variables could still lead to the user's own folders in spite of the new HOME.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
}

QString TempHome::documents() const { return QDir(m_dir.path()).filePath(QStringLiteral("Documents")); }

bool waitFor(const std::function<bool()> &condition, int timeoutMs) { return QTest::qWaitFor(condition, timeoutMs); }

bool writeObservation(const QString &path, const QVariantMap &summary)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes =
        observation::toJson(summary, QStringLiteral("2026-12-16T10:30:00.000"), QStringLiteral("Corvanta 1.0.0"));
    // A short write counts as a failure too.
    return f.write(bytes) == bytes.size();
}

void exec(const DbHandle &db, const QString &sql, const QVariantList &args)
{
    // The job holds copies of the statement and its arguments. An exception stored in the future
    // is thrown again here, in the test's thread.
    await(db->run([sql, args](SqlConn &c) { c.exec(sql, args); }));
}

// One blocking task per pool thread: with 8 threads, 8 tasks each wait for one permit, and later
// work queues behind them. The count is kept so that `release()` hands out exactly as many
// permits.
PoolGate::PoolGate() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
{
    for (int i = 0; i < m_threads; ++i)
        QThreadPool::globalInstance()->start([gate = m_gate] { gate->acquire(); });
}

void PoolGate::release()
{
    // The destructor calls this again after an explicit release; the permits must be given only
    // once.
    if (m_released)
        return;
    m_released = true;
    m_gate->release(m_threads);
}

// Members are built in declared order, so the folder exists before the path and the path before
// the database. They go in reverse, which drops this handle before the folder is removed.
TempDb::TempDb() : path(QDir(dir.path()).filePath(QStringLiteral("fennick.db"))), db(AppDb::openAt(path)) {}

TestServices::TestServices(const DbHandle &db)
    : m_students(std::make_unique<StudentRepo>(db)), m_behaviors(std::make_unique<BehaviorRepo>(db)),
      services(
          m_students.get(), m_behaviors.get(), [db] { return db; }, platform(), &journals)
{
    keepMessages();
}

// The two repository members stay null here; the services borrow the registry's, so the registry
// must outlive this object.
TestServices::TestServices(Services &registry)
    : services(
          registry.students.get(), registry.behaviors.get(), [] { return AppDb::open(); }, platform(), &journals)
{
    keepMessages();
}

void TestServices::keepMessages()
{
    // Settings of the test's own, never the user's.
    services.settings().setFile(journalDir.filePath(QStringLiteral("settings.ini")));
    // `services` is the connection's context and is declared last, so it goes first and ends the
    // connection while `said` still exists.
    QObject::connect(&messages, &MessageBus::message, &services, [this](const QString &t) { said << t; });
}

AppHarness::AppHarness(const QString &qmlFile, const QVariantMap &initialProperties, TestServices *services)
{
    // The style must be chosen before any QML that imports Controls is loaded, and the static
    // makes that happen once per process.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
    engine = std::make_unique<QQmlApplicationEngine>();
    // Done before loading, so that pages can reach the services while they are being created.
    if (services)
        AppServices::handTo(*engine, &services->services);
    engine->setInitialProperties(initialProperties);
    loadAppWindow(*engine, qmlFile);
    // If loading fails there is no root object and `window` stays null; `find` and `dialogOpen`
    // allow for that.
    if (!engine->rootObjects().isEmpty())
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    if (window) {
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the window was not shown");
        window->requestActivate(); // shortcuts only reach the active window
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the window did not become active");
    }
}

// Defined here because the header only forward-declares the engine, and `unique_ptr` needs the
// full type to delete it.
AppHarness::~AppHarness() = default;

void AppHarness::push(const QString &page, const QString &properties)
{
    QQuickItem *stack = find(QStringLiteral("pageStack"));
    QVERIFY(stack);
    // `properties` is pasted in as JavaScript source, and `page` goes between single quotes, so it
    // must not contain one.
    QQmlExpression e(qmlContext(stack), stack, QStringLiteral("window.show('%1', %2, false)").arg(page, properties));
    e.evaluate();
    QVERIFY2(!e.hasError(), qPrintable(e.error().toString()));
}

QQuickItem *AppHarness::find(const QString &objectName) const
{
    if (!window)
        return nullptr;
    // Popups live under the overlay, so search the whole window tree.
    QList<QQuickItem *> todo{window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                 : window->contentItem()};
    // Breadth first, so the visible match nearest the root wins. Hidden items of the same name are
    // passed over, but their children are still searched.
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeFirst();
        if (item->objectName() == objectName && item->isVisible())
            return item;
        todo.append(item->childItems());
    }
    return nullptr;
}

bool AppHarness::dialogOpen(const QString &objectName) const
{
    if (!window)
        return false;
    for (QObject *o : window->findChildren<QObject *>(objectName))
        if (o->property("visible").toBool())
            return true;
    return false;
}

QQuickItem *AppHarness::currentPage() const
{
    auto *stack = find(QStringLiteral("pageStack"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

int AppHarness::depth() const
{
    auto *stack = find(QStringLiteral("pageStack"));
    // -1 tells a missing stack from an empty one.
    return stack ? stack->property("depth").toInt() : -1;
}

void AppHarness::click(const QString &objectName)
{
    QQuickItem *item = nullptr;
    // The item may appear only after pending work, so look again for up to five seconds.
    waitFor([&] { return (item = find(objectName)) != nullptr; }, 5000);
    QVERIFY2(item, qPrintable(QStringLiteral("no visible item named ") + objectName));
    click(item);
}

void AppHarness::click(QQuickItem *item)
{
    // Let page transitions settle, or the item is still sliding in.
    if (auto *stack = find(QStringLiteral("pageStack")))
        waitFor([stack] { return !stack->property("busy").toBool(); }, 5000);
    // Scroll the nearest vertical Flickable so that the item is on screen.
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        // The class is checked by name because its C++ type is private to Qt Quick.
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto *content = p->property("contentItem").value<QQuickItem *>();
        const qreal y = item->mapToItem(content, QPointF(0, item->height() / 2)).y();
        const qreal maxY = std::max<qreal>(0, p->property("contentHeight").toReal() - p->height());
        if (maxY > 0) {
            // Puts the item's middle at mid-height where the range allows. With content 1000 high
            // in a view of 400, a middle at 700 scrolls to 500; one at 900 would need 700 and is
            // held at 600.
            p->setProperty("contentY", std::clamp<qreal>(y - p->height() / 2, 0, maxY));
            QTest::qWait(50);
            break;
        }
    }
    // Mapped only after scrolling, since the item's place in the scene has changed by then.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace fennick::test
