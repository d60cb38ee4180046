#pragma once

#include "common/test_support.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QWindow;

namespace fennick::test {

// Types each character of `text` into the window.
void typeText(QWindow *w, const char *text);

// The pages' tests through the window: one program runs them all, on one
// registry in a temporary home that its main makes and shares before any test.
class WindowTest : public QObject {
    Q_OBJECT

public:
    WindowTest() : m_services(s_shared) {}
    static void share(TestServices *services) { s_shared = services; }

protected:
    TestServices *const m_services;

    static QObject *stateOf(QQuickItem *page, const char *name);
    // Clicks an export button with the save dialog answering `path`: the bytes
    // written there once the page says so (none if it never does).
    QByteArray exportThrough(AppHarness &app, const char *button, const QString &path);
    static bool messageShown(const AppHarness &app, const QString &text);

private:
    static inline TestServices *s_shared = nullptr;
};

using WindowTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<WindowTestFactory> &windowTests();
int addWindowTest(WindowTestFactory make);

} // namespace fennick::test

// Adds a WindowTest class to the program's run.
#define FENNICK_WINDOW_TEST(Class)                                                                                     \
    namespace {                                                                                                        \
    const int Class##Added = fennick::test::addWindowTest([] { return std::make_unique<Class>(); });                   \
    }
