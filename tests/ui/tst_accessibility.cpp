// What a screen reader hears against what the screen shows: the accessibility
// interface of the controls (role, name, description, states) page by page.
#include "app/services.h"
#include "common/test_support.h"
#include "ui/common/app_language.h"
#include "ui/common/page_state.h"

#include <QAccessible>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {

// The defaults are what a test sees for an item that is null or has no accessibility interface: no
// role and empty texts. A check of the role or name then fails with a plain message instead of a
// crash.
struct Heard {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
};

// Takes a snapshot. After a click or a change of state the item has to be heard again, since an
// earlier Heard does not follow it.
Heard heard(QQuickItem *item)
{
    // Offscreen there is no screen reader to switch the tree on; the controls
    // made since the last call attach their accessibility now.
    QAccessible::setActive(true);
    Heard h;
    if (QAccessibleInterface *a = item ? QAccessible::queryAccessibleInterface(item) : nullptr) {
        h.role = a->role();
        h.name = a->text(QAccessible::Name);
        h.description = a->text(QAccessible::Description);
        h.state = a->state();
    }
    return h;
}

// The controls a user can press or change that have no name to be heard by.
QStringList unnamedControls(QQuickItem *page)
{
    // Labels, headings and list rows have other roles and are left out, so a missing name is
    // reported just for things that can be operated.
    static const QSet<QAccessible::Role> controls{
        QAccessible::Button,       QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::MenuItem,
        QAccessible::EditableText, QAccessible::ComboBox, QAccessible::SpinBox,     QAccessible::Slider};
    QStringList out;
    // The tree is walked breadth first from the page down, with the children of each visible item
    // added at the end of the queue.
    QList<QQuickItem *> todo{page};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeFirst();
        // An item in Qt Quick is not visible when its parent is hidden, so the whole branch can be
        // dropped. Controls that are hidden at the moment of the call are therefore not checked.
        if (!item->isVisible())
            continue;
        todo.append(item->childItems());
        const Heard h = heard(item);
        // A name made of blanks counts as no name. The class and object name are put in the list
        // so that a failed comparison tells which control to look for.
        if (controls.contains(h.role) && h.name.trimmed().isEmpty())
            out << QString("%1 %2").arg(item->metaObject()->className(), item->objectName());
    }
    return out;
}

// Gives null when there is no page or no child of that name. The tests use the result at once, so
// they wait for the page first.
QObject *stateOf(AppHarness &app, const char *name)
{
    return app.currentPage() ? app.currentPage()->findChild<QObject *>(QLatin1String(name)) : nullptr;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

private slots:
    void initTestCase()
    {
        // The temporary home is made before the services start and is kept in a member, so that it
        // outlasts the tests that use them.
        m_home = std::make_unique<TempHome>();
        Services::init();
    }

    // A behaviour tile is a check box: checkable always, checked when selected.
    void libraryTilesAndChips()
    {
        AppHarness app;
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.push("behaviors", "{ studentName: 'Sam' }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        QObject *library = stateOf(app, "behaviorState");
        QVERIFY(waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; }));
        QQuickItem *tile = nullptr;
        // The tile is made some time after the library is ready, so the condition looks for it
        // again on each try and keeps what it finds.
        QVERIFY(waitFor([&] { return (tile = app.find("tile_Out of Seat")) != nullptr; }));

        Heard h = heard(tile);
        QCOMPARE(h.role, QAccessible::CheckBox);
        QCOMPARE(h.name, QString("Out of Seat"));
        QCOMPARE(h.description, tile->property("tooltip").toString());
        QVERIFY(!h.description.isEmpty());
        QVERIFY(h.state.checkable);
        // The state's flags are integer bit fields; bool() gives both sides of the comparison the
        // same type.
        QCOMPARE(bool(h.state.checked), tile->property("selected").toBool());
        const bool before = tile->property("selected").toBool();
        // Two clicks, there and back: a tile that starts unselected is expected to be selected and
        // then unselected. The second click shows that the first has not cut the tick off from the
        // state, and the selection ends as it began.
        for (bool expected : {!before, before}) {
            app.click(tile);
            QVERIFY(waitFor([&] { return tile->property("selected").toBool() == expected; }));
            h = heard(tile);
            QVERIFY(h.state.checkable);
            QCOMPARE(bool(h.state.checked), expected);
            QCOMPARE(tile->property("checked").toBool(), expected); // still follows the state
        }
        QCOMPARE(unnamedControls(app.currentPage()), QStringList());

        // The add dialog's category chips: the chosen one is checked, the other not.
        app.click("addNewBehaviorButton");
        QVERIFY(waitFor([&] { return app.dialogOpen("addDialog"); }));
        QQuickItem *student = app.find("chip_student");
        QQuickItem *peer = app.find("chip_teacher_peer");
        QVERIFY(student && peer);
        QVERIFY(heard(student).state.checkable);
        QVERIFY(heard(student).state.checked);
        QVERIFY(!heard(peer).state.checked);
        // The first round moves the choice from student to peer. The second presses a chip that is
        // already checked, which an ordinary check box would answer by clearing itself.
        for (int i = 0; i < 2; ++i) { // tapping the chosen chip again keeps it chosen
            app.click(peer);
            QVERIFY(waitFor([&] { return heard(peer).state.checked; }));
            QVERIFY(!heard(student).state.checked);
        }
    }

    // Undo is drawn disabled until there is something to undo. A duration
    // button is heard as a toggle that is on while it times; a count is a
    // plain button.
    void liveButtons()
    {
        AppHarness app;
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // One behaviour is counted and the other timed, so the same page has both kinds of button
        // to compare.
        app.push("live",
                 "{ plan: { studentInitials: 'A', behaviorIds: ['Praise', 'Tantrum'], numIntervals: 3,"
                 " intervalSeconds: 10, studentModeByBehaviorId: { 'Praise': 'frequency', 'Tantrum': 'duration' } } }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "liveSessionScreen"; }));
        QObject *live = stateOf(app, "liveState");
        // The behaviour buttons are looked up after the names have loaded.
        QVERIFY(waitFor([&] { return !live->property("loadingNames").toBool(); }));
        QQuickItem *undo = app.find("undoButton");
        QVERIFY(undo);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(heard(undo).name, QString("Undo the last event or note (Ctrl+Z)"));
        // The expected failure covers just the next check, and Continue lets the test go on after
        // it. If Qt begins to report the state, the check passes unexpectedly and fails the test,
        // which is the sign to take this line out. That the button really is disabled is checked
        // separately above.
        QEXPECT_FAIL("", "Qt 6.4 reports no disabled Qt Quick item as disabled (Button { enabled: false })", Continue);
        QVERIFY(heard(undo).state.disabled);

        // The call is made by name and runs at once, since the state object lives in the same
        // thread. The buttons can be used straight after it.
        QMetaObject::invokeMethod(live, "startSession");
        QQuickItem *count = app.find("behaviorButton_Praise");
        QQuickItem *timed = app.find("behaviorButton_Tantrum");
        QVERIFY(count && timed);
        QVERIFY(!heard(count).state.checkable);
        QVERIFY(heard(timed).state.checkable);
        app.click(count);
        QVERIFY(waitFor([&] { return undo->isEnabled(); }));
        QVERIFY(!heard(undo).state.disabled);
        // The first click starts the timing and the second ends it, so the button is expected to
        // be heard as on and then off.
        for (bool timing : {true, false}) {
            app.click(timed);
            QVERIFY(waitFor([&] { return bool(heard(timed).state.checked) == timing; }));
            QCOMPARE(timed->property("checked").toBool(), timing);
        }
        QCOMPARE(unnamedControls(app.currentPage()), QStringList());

        // The note field is heard by the moment it belongs to; the notes as a list.
        QCOMPARE(heard(app.find("noteButton")).name, QString("Take a note (N)"));
        // One tick takes the clock to 00:01. It has to come before the note is opened, because the
        // note belongs to that moment and its field is named after it.
        QMetaObject::invokeMethod(live, "tick");
        QMetaObject::invokeMethod(live, "openNote");
        QQuickItem *input = nullptr;
        // Finding the field is not enough, since it can exist while it is still hidden.
        QVERIFY(waitFor([&] { return (input = app.find("noteInput")) && input->isVisible(); }));
        QCOMPARE(heard(input).role, QAccessible::EditableText);
        QCOMPARE(heard(input).name, QString("Note at 00:01"));
        QMetaObject::invokeMethod(live, "keepNote", Q_ARG(QString, "fire drill"));
        QQuickItem *list = app.find("notesList");
        QVERIFY(waitFor([&] { return list->isVisible(); }));
        QCOMPARE(heard(list).role, QAccessible::List);
        QCOMPARE(heard(list).name, QString("Notes"));
        QQuickItem *entry = nullptr;
        // The rows of the list are children of its contentItem and appear after the note is kept,
        // so the first one is waited for. An empty list gives null and another try.
        QVERIFY(waitFor([&] {
            const auto items = list->property("contentItem").value<QQuickItem *>()->childItems();
            entry = items.isEmpty() ? nullptr : items.first();
            return entry != nullptr;
        }));
        QCOMPARE(heard(entry).role, QAccessible::ListItem);
        QCOMPARE(heard(entry).name, QString("00:01: fire drill"));
    }

    // The narrative's menu: Copy is drawn greyed while nothing is selected.
    void resultsNarrativeCopy()
    {
        AppHarness app;
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // The summary has a behaviour but no events. It still gives a narrative, which is all that
        // the menu needs.
        app.push("results", "{ summary: { studentInitials: 'A', numIntervals: 4, intervalSeconds: 10,"
                            " elapsedSeconds: 40, behaviorNames: { a: 'Out of Seat' } } }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "resultsScreen"; }));
        QQuickItem *narrative = app.find("narrativeText");
        QVERIFY(narrative);
        // Starts from a known state with nothing selected, whatever the page did when it opened.
        QMetaObject::invokeMethod(narrative, "deselect");
        // A menu is a popup and not an item, so it is looked up as a plain QObject of the page.
        QObject *menu = app.currentPage()->findChild<QObject *>("narrativeMenu");
        QVERIFY(menu);
        QMetaObject::invokeMethod(menu, "open");
        QQuickItem *copy = nullptr;
        QVERIFY(waitFor([&] { return (copy = app.find("narrativeCopy")) != nullptr; }));
        QVERIFY(!copy->isEnabled());
        QCOMPARE(heard(copy).role, QAccessible::MenuItem);
        QCOMPARE(heard(copy).name, QString("Copy"));
        QEXPECT_FAIL("", "Qt 6.4 reports no disabled Qt Quick item as disabled (MenuItem { enabled: false })",
                     Continue);
        QVERIFY(heard(copy).state.disabled);
        QMetaObject::invokeMethod(menu, "close");

        // The menu is closed while the selection changes and then opened again. The same Copy item
        // is used both times, so it has to survive the closing.
        QMetaObject::invokeMethod(narrative, "selectAll");
        QMetaObject::invokeMethod(menu, "open");
        QVERIFY(waitFor([&] { return copy->isEnabled() && copy->isVisible(); }));
        QVERIFY(!heard(copy).state.disabled);
        QMetaObject::invokeMethod(menu, "close");
        QCOMPARE(unnamedControls(app.currentPage()), QStringList());
    }

    // The pages without those four cases: every control has a name to be heard by.
    void everyControlHasAName_data()
    {
        // A row gives the name to push, the properties as a JavaScript object, and the object name
        // by which the arrived page is known. The test for Spanish uses the same rows, so a page
        // added here is checked in both.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("properties");
        QTest::addColumn<QString>("objectName");
        QTest::newRow("about") << "about"
                               << "{}"
                               << "aboutScreen";
        QTest::newRow("student") << "student"
                                 << "{}"
                                 << "studentScreen";
        QTest::newRow("agreement") << "agreement"
                                   << "{}"
                                   << "agreementScreen";
        QTest::newRow("plan") << "plan"
                              << "{ studentName: 'Sam', behaviorIds: [] }"
                              << "startSessionScreen";
    }
    void everyControlHasAName()
    {
        QFETCH(QString, page);
        QFETCH(QString, properties);
        QFETCH(QString, objectName);
        AppHarness app;
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // Home is the page on show before the push, so it is checked again with each row.
        QCOMPARE(unnamedControls(app.currentPage()), QStringList()); // home
        app.push(page, properties);
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == objectName; }));
        // The four pages share no state to wait for, so a fixed pause gives late items time to
        // appear. A control made after it would go unchecked.
        QTest::qWait(200);
        QCOMPARE(unnamedControls(app.currentPage()), QStringList());
    }

    // In Spanish no page shows a text, or gives a name to be heard by, that is
    // one of the English texts the translation file renders otherwise.
    void noEnglishLeftInSpanish_data() { everyControlHasAName_data(); }
    void noEnglishLeftInSpanish()
    {
        QFETCH(QString, page);
        QFETCH(QString, properties);
        QFETCH(QString, objectName);
        const QSet<QString> english = translatedSources();
        // With an empty set nothing could be found in English and the test would pass without
        // checking anything, so a file that cannot be read has to fail here.
        QVERIFY2(english.size() > 100, "the translation file was not read");
        interface_language::apply(language::Code::Spanish);
        // Returns to English also when a check ends the function early; otherwise the next row
        // would start in Spanish. The guard is declared before the window, so the window is gone
        // by the time the language changes back.
        const auto back = qScopeGuard([] { interface_language::apply(language::Code::English); });
        AppHarness app;
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        QTest::qWait(200);
        QCOMPARE(englishShown(app.currentPage(), english), QStringList()); // home
        app.push(page, properties);
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == objectName; }));
        QTest::qWait(200);
        QCOMPARE(englishShown(app.currentPage(), english), QStringList());
    }

private:
    // The English texts whose Spanish differs ("No" and "Total" read the same in both).
    static QSet<QString> translatedSources()
    {
        QFile file(QStringLiteral(FENNICK_SOURCE_DIR "/i18n/corvanta_es.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QSet<QString> out;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            // The call is also false at a closing tag, so false means go on and not stop. The loop
            // ends through atEnd, which is true at the end of the file and after an error in it.
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation") && !source.contains(u'%')) {
                // A translation with plural forms holds them as child elements, and without this
                // option reading it would be an error. Sources with a percent sign do not get this
                // far: they are shown with a value filled in, as "%n event(s)" is shown as "1
                // event", so they could not match.
                const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // An empty translation means that the text has none yet, and the English is then
                // what the page has to show.
                if (!translation.isEmpty() && translation != source)
                    out << source;
            }
        }
        return out;
    }

    // Compares whole texts: an English phrase inside a longer text is not noticed. Hidden branches
    // are skipped, as in the search for unnamed controls.
    static QStringList englishShown(QQuickItem *page, const QSet<QString> &english)
    {
        QStringList out;
        QList<QQuickItem *> todo{page};
        while (!todo.isEmpty()) {
            QQuickItem *item = todo.takeFirst();
            if (!item->isVisible())
                continue;
            todo.append(item->childItems());
            QStringList said{heard(item).name};
            // Asking an item for a property it does not have gives an invalid value, whose type is
            // not a string, so one list of names serves for labels, buttons and fields alike.
            for (const char *p : {"text", "title", "placeholderText"})
                if (const QVariant v = item->property(p); v.typeId() == QMetaType::QString)
                    said << v.toString();
            // A button whose name is also its text is listed twice, once for each way it reaches
            // the user.
            for (const QString &s : said)
                if (english.contains(s))
                    out << QStringLiteral("%1 %2: %3").arg(item->metaObject()->className(), item->objectName(), s);
        }
        return out;
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
