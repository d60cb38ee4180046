/*
 * Runs real journals in temporary folders through their life: start() with the first bytes,
 * append(), then either discard() or the end of the owner, after which findUnfinished() may offer
 * the file. Writing happens on another thread, so the tests wait for a state of the disk instead
 * of expecting it when a call returns.
 */
#include "common/journal_recording.h"
#include "common/temp_folders.h"
#include "platform/journal_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <mutex>

using namespace fennick;
using namespace fennick::test;

// The journal's files: written and flushed on a thread of their own, locked
// while a running copy owns them.
class JournalFilesTest : public QObject {
    Q_OBJECT

private slots:
    void writerKeepsEveryLineAndDiscardLeavesNothing()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("recovery");
        const Recording r = recordSession(true, true, true);
        journal::Journals journals(folder);
        QStringList failures;
        // The first line goes to start() and the rest to append(). lineEnds holds end offsets, so
        // line i runs from lineEnds[i - 1] up to lineEnds[i].
        const QString path = journals.start(r.journal.left(r.lineEnds[0]), [&](const QString &f) { failures << f; });
        QVERIFY(path.startsWith(folder));
        QVERIFY(path.endsWith(".journal"));
        for (qsizetype i = 1; i < r.lineEnds.size(); ++i)
            journals.append(path, r.journal.mid(r.lineEnds[i - 1], r.lineEnds[i] - r.lineEnds[i - 1]));
        QVERIFY(QTest::qWaitFor([&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) && f.readAll() == r.journal;
        }));
        QVERIFY(failures.isEmpty());
#ifdef Q_OS_UNIX
        // Qt may report the same rights for both owner and current user. The user bits are masked
        // out, leaving read and write for the owner and nothing for group or others.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
#endif
        QVERIFY(QFile::exists(path + ".lock"));
        // Owned by this copy: not offered.
        QVERIFY(journal::Journals::findUnfinished(folder).isEmpty());
        journals.discard(path);
        // Hidden files are listed too, so a leftover lock or temporary file would also keep this
        // from passing.
        QVERIFY(QTest::qWaitFor([&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty(); }));
    }

    // A copy that stops (or dies) leaves its journal for the next start; while
    // a copy holds a journal, no other copy offers it.
    void lockBetweenCopies()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("recovery");
        const Recording r = recordSession(false, true, false);
        QString path;
        {
            // The inner block stands for a running copy: its end destroys the Journals and
            // releases the lock without discarding the journal.
            journal::Journals first(folder);
            path = first.start(r.journal, {});
            QVERIFY(QTest::qWaitFor([&] { return QFile::exists(path + ".lock") && QFileInfo(path).size() > 0; }));
            QVERIFY(journal::Journals::findUnfinished(folder).isEmpty());
        }
        QVERIFY(QFile::exists(path));
        // The entries in found hold the lock for as long as they live, so this list has to stay
        // alive during the next search.
        QList<journal::Journals::Found> found = journal::Journals::findUnfinished(folder);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].path, path);
        QVERIFY(journal::readFile(found[0].path).ok());
        // Offered by one copy: another finds it held.
        QVERIFY(journal::Journals::findUnfinished(folder).isEmpty());
        found.clear(); // "Later": the lock goes, the journal stays
        QVERIFY(!QFile::exists(path + ".lock"));
        QCOMPARE(journal::Journals::findUnfinished(folder).size(), 1);
    }

    void unwritableFolderIsSaidOnce()
    {
        QTemporaryDir dir;
        journal::Journals journals(test::folderThatCannotBeMade(dir));
        QStringList failures;
        // The callback can come from the writing thread while this one reads failures, so both
        // sides take the mutex.
        std::mutex m;
        const QString path = journals.start(journal::undoLine(), [&](const QString &f) {
            std::lock_guard g(m);
            failures << f;
        });
        // The further appends would fail for the same reason and must not add reports of their
        // own.
        for (int i = 0; i < 20; ++i)
            journals.append(path, journal::undoLine());
        QVERIFY(QTest::qWaitFor([&] {
            std::lock_guard g(m);
            return !failures.isEmpty();
        }));
        journals.discard(path);
        // Leaves time for a late second report to arrive before the count is checked.
        QTest::qWait(50);
        std::lock_guard g(m);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].contains("cannot be created"), qPrintable(failures[0]));
    }
};

QTEST_GUILESS_MAIN(JournalFilesTest)
#include "tst_journal_files.moc"
