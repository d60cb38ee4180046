#include "test_support.h"

#include "app/services.h"
#include "data/db/app_db.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FennickPlugin)

namespace fennick::test {

TempHome::TempHome()
{
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
}

QString TempHome::documents() const { return QDir(m_dir.path()).filePath(QStringLiteral("Documents")); }

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

TempDb::TempDb() : path(QDir(dir.path()).filePath(QStringLiteral("fennick.db"))), db(AppDb::openAt(path)) {}

AppHarness::AppHarness(const QString &qmlFile)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->load(QUrl(QStringLiteral("qrc:/Fennick/") + qmlFile));
    if (!engine->rootObjects().isEmpty())
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    if (window)
        QTest::qWaitForWindowExposed(window);
}

AppHarness::~AppHarness() = default;

QQuickItem *AppHarness::find(const QString &objectName) const
{
    if (!window)
        return nullptr;
    // Popups live under the overlay, so search the whole window tree.
    QList<QQuickItem *> todo{window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                  : window->contentItem()};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeFirst();
        if (item->objectName() == objectName && item->isVisible())
            return item;
        todo.append(item->childItems());
    }
    return nullptr;
}

QQuickItem *AppHarness::currentPage() const
{
    auto *stack = find(QStringLiteral("pageStack"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

int AppHarness::depth() const
{
    auto *stack = find(QStringLiteral("pageStack"));
    return stack ? stack->property("depth").toInt() : -1;
}

void AppHarness::click(const QString &objectName)
{
    QQuickItem *item = nullptr;
    waitFor([&] { return (item = find(objectName)) != nullptr; }, 5000);
    QVERIFY2(item, qPrintable(QStringLiteral("no visible item named ") + objectName));
    click(item);
}

void AppHarness::click(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace fennick::test
