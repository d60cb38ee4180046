/*
 * Shared steps for the window tests, plus the list of test factories that FENNICK_WINDOW_TEST
 * fills during static initialisation.
 */
#include "window_test.h"

#include <QFile>
#include <QQuickItem>
#include <QWindow>
#include <QtTest>

namespace fennick::test {

void typeText(QWindow *w, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(w, *c);
}

QObject *WindowTest::stateOf(QQuickItem *page, const char *name)
{
    return page ? page->findChild<QObject *>(QLatin1String(name)) : nullptr;
}

QByteArray WindowTest::exportThrough(AppHarness &app, const char *button, const QString &path)
{
    // Set before the click, so the answer is ready when the export asks for a path.
    m_services->saveDialog.answer = path;
    app.click(QLatin1String(button));
    if (!messageShown(app, "Saved: " + path))
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WindowTest::messageShown(const AppHarness &app, const QString &text)
{
    // Looks the bar up afresh on each poll; a missing one counts as not shown yet.
    return waitFor([&] {
        auto *bar = app.find("messageBarText");
        return bar && bar->property("text").toString() == text;
    });
}

std::vector<WindowTestFactory> &windowTests()
{
    // Built on first call, so registration works whatever order the files' static initialisers run
    // in.
    static std::vector<WindowTestFactory> tests;
    return tests;
}

int addWindowTest(WindowTestFactory make)
{
    windowTests().push_back(std::move(make));
    return int(windowTests().size());
}

} // namespace fennick::test
