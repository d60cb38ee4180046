// The window as a computer without a GPU draws it: Qt Quick's software
// renderer, chosen before the first window as start-up chooses it there.
#include "app/services.h"
#include "common/test_support.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {

// The largest popup shown over the page, in window pixels.
QRect shownPopup(QQuickWindow *window)
{
    QRectF largest;
    for (QQuickItem *layer : window->contentItem()->childItems()) {
        if (!QByteArray(layer->metaObject()->className()).contains("Overlay"))
            continue;
        for (QQuickItem *item : layer->childItems()) {
            if (!item->isVisible() || !QByteArray(item->metaObject()->className()).contains("PopupItem"))
                continue;
            const QRectF r = item->mapRectToScene(item->boundingRect());
            if (r.width() * r.height() > largest.width() * largest.height())
                largest = r;
        }
    }
    return largest.toAlignedRect();
}

// The share of the pixels in `area` that are the dialog's own white.
double whiteShare(const QImage &image, const QRect &area)
{
    int white = 0;
    int all = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2) {
            ++all;
            if (image.pixelColor(x, y) == QColor(Qt::white))
                ++white;
        }
    }
    return all ? double(white) / all : 0;
}

} // namespace

class SoftwareRendererTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own file dialogs, shown where the desktop has no native one: the
    // style lifts them with a shader effect that this renderer cannot draw, so
    // without care they lose their background and float over the page.
    void fileDialogsHaveTheirBackground_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("acceptText");
        QTest::newRow("save") << true << "saveDialog"
                              << "Save";
        QTest::newRow("open") << false << "openDialog"
                              << "Open";
    }
    void fileDialogsHaveTheirBackground()
    {
        QFETCH(bool, save);
        QFETCH(QString, objectName);
        QFETCH(QString, acceptText);
        AppHarness app; // the registry's services: the real dialogs
        QVERIFY(app.window);
        QCOMPARE(app.window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        NativePlatform &platform = *Services::instance()->platform;
        const QList<FileTypeGroup> types{{QStringLiteral("Corvanta observation"), {QStringLiteral("corvanta")}}};
        QFuture<void> asked = save ? QFuture<void>(platform.saveDialog.getSavePath(types, "day 1.corvanta"))
                                   : QFuture<void>(platform.openDialog.getOpenPaths(types, false));
        QVERIFY(waitFor([&] { return app.dialogOpen(objectName); }));
        QTest::qWait(400); // the popup's enter transition

        const QRect area = shownPopup(app.window);
        const QImage img = app.window->grabWindow();
        const double share = whiteShare(img, area);
        QVERIFY2(share > 0.5, qPrintable(QString("%1 of the dialog is its background").arg(share)));

        // The accepting button names what it does.
        QStringList buttons;
        QList<QQuickItem *> todo{app.window->contentItem()};
        while (!todo.isEmpty()) {
            QQuickItem *item = todo.takeFirst();
            todo.append(item->childItems());
            if (item->isVisible() && item->inherits("QQuickAbstractButton"))
                buttons << item->property("text").toString();
        }
        QVERIFY2(buttons.contains(acceptText), qPrintable(buttons.join(", ")));
        QVERIFY(!buttons.contains(save ? "Open" : "Save"));

        QTest::keyClick(app.window, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return asked.isFinished(); }));
    }
};

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TempHome home;
    Services::init();
    SoftwareRendererTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_software_renderer.moc"
