// Not a test: the application's window with its real services, recording
// presses made with the keyboard, for the test that kills it mid-session. It
// prints "PRESSED <n>" once the journal holds the n presses, then waits to be killed.
#include "app/services.h"
#include "common/test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

using namespace fennick;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // As the application names itself, so that its journals go where the app keeps them.
    QGuiApplication::setApplicationName(QStringLiteral("Fennick"));
    QGuiApplication::setOrganizationName(QStringLiteral("Fennick"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const int presses = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    Services::init();
    test::AppHarness window;
    if (!window.window)
        return 3;
    window.push(QStringLiteral("live"),
                QStringLiteral("{ plan: { studentId: 'single_student', studentName: 'Kim Lee', studentInitials: 'K.L.',"
                               " behaviorIds: ['a', 'b'], numIntervals: 30, intervalSeconds: 10,"
                               " studentModeByBehaviorId: { a: 'frequency', b: 'frequency' } } }"));
    QObject *state = nullptr;
    test::waitFor([&] {
        QQuickItem *page = window.currentPage();
        state = page && page->objectName() == QLatin1String("liveSessionScreen")
                    ? page->findChild<QObject *>(QStringLiteral("liveState"))
                    : nullptr;
        return state && !state->property("loadingNames").toBool();
    });
    if (!state)
        return 4;
    QTest::keyClick(window.window, Qt::Key_Space);
    if (!test::waitFor([&] { return state->property("running").toBool(); }))
        return 5;
    const QString journal = state->property("journal").toString();
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(window.window, i % 2 ? Qt::Key_2 : Qt::Key_1);
    // Reported only once every press is in the journal.
    const bool written = test::waitFor([&] {
        QFile f(journal);
        return f.open(QIODevice::ReadOnly) && f.readAll().count("\"behaviorId\"") == presses;
    });
    if (!written)
        return 6;
    std::printf("PRESSED %d\n%s\n", presses, qPrintable(journal));
    std::fflush(stdout);
    return app.exec();
}
