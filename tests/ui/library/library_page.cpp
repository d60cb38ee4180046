/*
 * Exercises the behaviour library page in a window, at several widths and through its dialogs. The
 * tests push the page with a student name, wait for its state object to report Ready, then use
 * mouse and keyboard and find the items by object name. The dialog test is one long chain: the
 * behaviour it adds is the one whose edit and delete icons are used later. Waits poll a condition,
 * apart from a few fixed pauses where layout or an animation has to settle.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "ui/common/page_state.h"
#include "ui/window_test.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

// The behaviour library page in the window.
class LibraryPageTest : public WindowTest {
    Q_OBJECT

private slots:
    // Side by side, the teacher/peer band keeps its whole title at every width,
    // and the panes settle without a binding loop.
    void libraryBandsAtEveryWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("900") << 900;
        QTest::newRow("1000") << 1000;
        QTest::newRow("1280") << 1280;
    }
    void libraryBandsAtEveryWidth()
    {
        QFETCH(int, width);
        // Set before the window exists, so that a loop reported while the page is first built also
        // fails the test.
        QTest::failOnWarning(QRegularExpression("Binding loop detected"));
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        // Resized before the push, so the page is laid out at this width from the start.
        app.window->resize(width, 800);
        app.push("behaviors", "{ studentName: 'Sam' }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        QObject *library = stateOf(app.currentPage(), "behaviorState");
        QVERIFY(waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; }));
        // Gives the layout time to settle, so that a late binding loop is caught and truncated is
        // read from the final widths.
        QTest::qWait(200);
        for (const char *title : {"sectionTitle_Teacher/Peer Behaviors", "sectionTitle_Target Student Behaviors"}) {
            QQuickItem *label = app.find(QLatin1String(title));
            QVERIFY2(label, title);
            QVERIFY2(!label->property("truncated").toBool(), title);
        }
        // A tile still answers a click.
        QQuickItem *tile = app.find("tile_Teacher Praise");
        QVERIFY(tile);
        // The click has to flip the state, whichever it was.
        const bool before = tile->property("selected").toBool();
        app.click(tile);
        QVERIFY(waitFor([&] { return tile->property("selected").toBool() != before; }));
    }

    void addBehaviorThroughTheDialog()
    {
        AppHarness app(*m_services);
        QVERIFY(waitFor([&] { return app.currentPage() != nullptr; }));
        app.push("behaviors", "{ studentName: 'Sam' }");
        QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        QObject *library = stateOf(app.currentPage(), "behaviorState");
        QVERIFY(waitFor([&] { return library->property("status").toInt() == PageStatus::Ready; }));
        const int before = library->property("teacherPeerTiles").toList().size();
        app.click("addNewBehaviorButton");
        QVERIFY(waitFor([&] { return app.dialogOpen("addDialog"); }));
        app.click("chip_teacher_peer");
        app.click("chip_teacher_peer"); // tapping the selected chip keeps it selected
        app.click("addLabelField");
        typeText(app.window, "Peer offers help");
        app.click("addConfirm");
        // Ready alone could pass at once, since the page is still Ready from its first load. The
        // count of one more tile shows that the addition has arrived.
        QVERIFY(waitFor([&] {
            return library->property("status").toInt() == PageStatus::Ready &&
                   library->property("teacherPeerTiles").toList().size() == before + 1;
        }));
        // A tile's tooltip lets a click through to the control under it.
        {
            QQuickItem *tile = app.find("tile_Peer Initiated Inappropriate Social");
            QQuickItem *cont = app.find("continueButton");
            QVERIFY(tile && cont);
            QTest::mouseMove(app.window, tile->mapToScene(QPointF(tile->width() / 3, tile->height() / 2)).toPoint());
            QQuickItem *tipItem = nullptr;
            QVERIFY(waitFor([&] { return (tipItem = app.find("tileTip")) != nullptr; }, 3000));
            const QRectF tipRect = tipItem->mapRectToScene(QRectF(0, 0, tipItem->width(), tipItem->height()));
            const QRectF contRect = cont->mapRectToScene(QRectF(0, 0, cont->width(), cont->height()));
            // Both rectangles are in scene coordinates, so their intersection is where the tooltip
            // covers the button. With no overlap there is nothing to click, and the check is
            // skipped with a warning.
            const QRectF both = tipRect.intersected(contRect);
            if (!both.isEmpty()) {
                // The string form of the signal is needed because the button is held as a plain
                // QQuickItem, which declares no clicked signal.
                QSignalSpy clicked(cont, SIGNAL(clicked()));
                QTest::mouseClick(app.window, Qt::LeftButton, Qt::NoModifier, both.center().toPoint());
                QVERIFY(waitFor([&] { return clicked.size() == 1; }, 2000));
            } else {
                qWarning("the tooltip does not overlap the Continue button at this size");
            }
            QTest::mouseMove(app.window, QPoint(5, app.window->height() - 5));
            // Nothing is selected at this point, so Continue must leave the page where it is.
            QVERIFY(waitFor([&] { return app.currentPage()->objectName() == "behaviorLibraryScreen"; }));
        }
        QVERIFY(app.find("tile_Peer offers help"));
        QVERIFY(app.find("delete_Peer offers help")); // user-added: deletable
        QVERIFY(!app.find("delete_Teacher Praise"));  // built-in: no trash icon

        // The icons at the right edge of a pane answer a click at their centre:
        // no scroll bar lies over them.
        QQuickItem *editTp = app.find("edit_Peer offers help");
        QVERIFY(editTp);
        // The click could otherwise land on the add dialog or its dimming instead of the icon.
        QVERIFY(waitFor([&] { return !app.dialogOpen("addDialog"); }));
        QTest::qWait(300); // the dialog's dimming fades out
        app.click(editTp);
        QVERIFY(waitFor([&] { return app.dialogOpen("editDialog"); }));
        app.click("editCancel");
        QVERIFY(waitFor([&] { return !app.dialogOpen("editDialog"); }));

        // By keyboard: Tab reaches every tile and its icons; Space selects a tile,
        // Space or Enter on an icon edits or deletes.
        QSet<QString> reached;
        QStringList tiles;
        // Student tiles come first, so the first name in the list, used as the start of the round
        // and for the selection below, is a student tile.
        const QVariantList all =
            library->property("studentTiles").toList() + library->property("teacherPeerTiles").toList();
        for (const QVariant &t : all)
            tiles << "tile_" + t.toMap().value("label").toString();
        app.find(tiles.first())->forceActiveFocus(Qt::TabFocusReason);
        // The loop ends when focus returns to the first tile; the test for i > 0 lets the start
        // itself pass. The limit of 300 steps ends it even if the tab chain never comes back.
        for (int i = 0; i < 300; ++i) { // once round the tab chain
            QQuickItem *focused = app.window->activeFocusItem();
            QVERIFY(focused);
            if (i > 0 && focused->objectName() == tiles.first())
                break;
            reached.insert(focused->objectName());
            QTest::keyClick(app.window, Qt::Key_Tab);
        }
        for (const QString &t : std::as_const(tiles))
            QVERIFY2(reached.contains(t), qPrintable(t + " is not reached by Tab"));
        QVERIFY(reached.contains("edit_Peer offers help"));
        QVERIFY(reached.contains("delete_Peer offers help"));

        auto selectedCount = [&] {
            int n = 0;
            // Adds 1 for each selected student tile and 0 for the rest; teacher/peer tiles are not
            // counted.
            for (const QVariant &t : library->property("studentTiles").toList())
                n += t.toMap().value("selected").toBool();
            return n;
        };
        QQuickItem *first = app.find(tiles.first());
        first->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window, Qt::Key_Space);
        QVERIFY(waitFor([&] { return selectedCount() == 1; }));
        QTest::keyClick(app.window, Qt::Key_Return);
        QVERIFY(waitFor([&] { return selectedCount() == 0; }));

        app.find("edit_Peer offers help")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window, Qt::Key_Space);
        QVERIFY(waitFor([&] { return app.dialogOpen("editDialog"); }));
        QTest::keyClick(app.window, Qt::Key_Escape);
        // The dialog has to be gone before focus is put on the next icon.
        QVERIFY(waitFor([&] { return !app.dialogOpen("editDialog"); }));
        app.find("delete_Peer offers help")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(app.window, Qt::Key_Return);
        QVERIFY(waitFor([&] { return app.dialogOpen("deleteDialog"); }));
        QTest::keyClick(app.window, Qt::Key_Escape);
    }
};

FENNICK_WINDOW_TEST(LibraryPageTest)

#include "library_page.moc"
