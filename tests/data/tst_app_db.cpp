/*
 * Opens real SQLite files in temporary folders through AppDb and checks what is left on disk, or
 * how the open fails. Peek is a separate connection that prepares a file before the open and
 * inspects it after. Handles opened on an inspected file are reset before a new Peek looks, so
 * that it reads what a closed database left. The later cases use the handle's run() and the
 * process-wide beginOpen() and open(), whose state carries over from call to call, so the order of
 * those steps matters.
 */
#include "common/test_support.h"
#include "data/db/app_db.h"
#include "data/db/db_error.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

namespace {
// A second, plain connection to look at the file from outside.
struct Peek {
    // Qt registers connections by name for the whole process. The object's address in the name
    // keeps two Peeks that are alive at once apart.
    QString name;
    QSqlDatabase db;
    explicit Peek(const QString &path) : name(QStringLiteral("peek-%1").arg(quintptr(this)))
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Peek()
    {
        db.close();
        // The member has to let go of the connection before removeDatabase(), or Qt warns that it
        // is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // First column of the first row. An error or an empty result gives an invalid QVariant, which
    // toInt() turns into 0.
    QVariant one(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        // On failure QVERIFY2 marks the test failed but returns from this helper only; the calling
        // test goes on.
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QStringList names(const QString &type)
    {
        QSqlQuery q(db);
        // The name filter drops SQLite's own entries, such as the automatic indexes behind primary
        // keys. Sorting lets callers compare with a fixed list.
        q.exec(QStringLiteral(
                   "SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT LIKE 'sqlite_%' ORDER BY name")
                   .arg(type));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QStringList columns(const QString &table)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList out;
        // Column 1 of table_info is the column's name; column 0 is its position.
        while (q.next())
            out << q.value(1).toString();
        return out;
    }
};
} // namespace

class AppDbTest : public QObject {
    Q_OBJECT
private slots:
    void schemaListIsNineTrimmedStatements()
    {
        const QStringList &s = AppDb::schemaStatements();
        QCOMPARE(s.size(), 9);
        QCOMPARE(s.first(), QStringLiteral("PRAGMA foreign_keys = ON"));
        for (int i : {1, 2, 3, 4, 6, 7})
            QVERIFY(s[i].trimmed().startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS ")));
        for (int i : {5, 8})
            QVERIFY(s[i].trimmed().startsWith(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS")));
    }

    void newFileGetsVersionOneAndSchema()
    {
        TempDb t;
        t.db.reset(); // close before looking
        Peek p(t.path);
        QCOMPARE(p.one(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        QCOMPARE(p.names(QStringLiteral("table")), QStringList({"behaviors", "events", "interval_marks",
                                                                "session_behavior_config", "sessions", "students"}));
        QCOMPARE(p.names(QStringLiteral("index")), QStringList({"idx_interval_unique", "idx_session_behavior_unique"}));
        // The migrated columns only come with the first behaviour operation.
        QCOMPARE(p.columns(QStringLiteral("behaviors")),
                 QStringList({"behavior_id", "student_id", "label", "operational_definition", "created_at"}));
        // Only the count is pinned for these two tables: an added or dropped column fails here, a
        // renamed one does not.
        QCOMPARE(p.columns(QStringLiteral("sessions")).size(), 14);
        QCOMPARE(p.columns(QStringLiteral("interval_marks")).size(), 12);
    }

    void reopenRecreatesADroppedTableAndKeepsRows()
    {
        TempDb t;
        t.db.reset();
        {
            Peek p(t.path);
            // With no column list, the five values must match the table's columns in order; 'Jo'
            // lands in initials, which is read back below.
            p.exec(QStringLiteral(
                "INSERT INTO students VALUES ('single_student','Jo',NULL,NULL,'2025-01-01T00:00:00.000')"));
            p.exec(QStringLiteral("DROP TABLE events"));
        }
        // The file is already at version 1, so events can come back only if opening runs the
        // CREATE statements for existing files too.
        AppDb::openAt(t.path).reset();
        Peek p(t.path);
        QVERIFY(p.names(QStringLiteral("table")).contains(QStringLiteral("events")));
        QCOMPARE(p.one(QStringLiteral("SELECT COUNT(*) FROM events")).toInt(), 0);
        QCOMPARE(p.one(QStringLiteral("SELECT initials FROM students")).toString(), QStringLiteral("Jo"));
    }

    void versionAboveOneIsSetToOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fennick.db"));
        {
            Peek p(path);
            p.exec(QStringLiteral("CREATE TABLE keepme (x)"));
            p.exec(QStringLiteral("PRAGMA user_version = 7"));
        }
        // A higher version is no error: 7 becomes 1, and the table made beforehand survives.
        AppDb::openAt(path).reset();
        Peek p(path);
        QCOMPARE(p.one(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        QVERIFY(p.names(QStringLiteral("table")).contains(QStringLiteral("keepme")));
        // Nothing was created inside the transaction, but the open hook still makes the tables.
        QVERIFY(p.names(QStringLiteral("table")).contains(QStringLiteral("students")));
    }

    void failureInsideCreationLeavesVersionZero()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fennick.db"));
        {
            Peek p(path);
            // The last index then names columns this table lacks.
            p.exec(QStringLiteral("CREATE TABLE interval_marks (x)"));
        }
        // IF NOT EXISTS accepts the one-column interval_marks, so the failure comes at the last
        // statement, after students was created. Finding neither students nor a new version
        // afterwards shows that the whole creation is one transaction.
        QVERIFY_THROWS_EXCEPTION(DbError, AppDb::openAt(path));
        Peek p(path);
        QCOMPARE(p.one(QStringLiteral("PRAGMA user_version")).toInt(), 0);
        QVERIFY(!p.names(QStringLiteral("table")).contains(QStringLiteral("students"))); // rolled back
    }

    void badFilesFailWithoutDamage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("random bytes")
            << QByteArray("this is not a database at all, just some bytes\x01\x02").repeated(100);
        // The explicit length of 16 keeps the closing zero byte, which is part of SQLite's header
        // text. This row gets past the check of that text and fails on what follows, unlike the
        // first row.
        QTest::newRow("sqlite header then junk") << QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\x7f');
    }
    void badFilesFailWithoutDamage()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fennick.db"));
        {
            // The block closes the file, and so flushes it, before the database is opened on it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QVERIFY_THROWS_EXCEPTION(DbError, AppDb::openAt(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte: a failed open must not rewrite, shorten or replace the user's file.
        QCOMPARE(f.readAll(), content);
    }

    void aFolderAtThePathFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fennick.db"));
        QVERIFY(QDir().mkpath(path));
        QVERIFY_THROWS_EXCEPTION(DbError, AppDb::openAt(path));
        QVERIFY(QFileInfo(path).isDir());
    }

    void foreignKeysAreNotEnforced()
    {
        TempDb t;
        // No student 'nobody' exists, yet the row is stored, although the schema list starts by
        // turning foreign keys on. Code that deletes or inserts rows cannot count on SQLite to
        // refuse orphans.
        await(t.db->run([](SqlConn &c) {
            c.exec(QStringLiteral("INSERT INTO behaviors (behavior_id, student_id, label, created_at) "
                                  "VALUES ('b1', 'nobody', 'x', '2025-01-01T00:00:00.000')"));
        }));
        const auto n = await(t.db->run([](SqlConn &c) {
            return c.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM behaviors")).first().value("n").toInt();
        }));
        QCOMPARE(n, 1);
    }

    void operationsRunInIssueOrder()
    {
        TempDb t;
        QList<QFuture<void>> futures;
        QStringList seen;
        QMutex m;
        // The tasks hold seen and m by reference, so all of them must finish before seen is read
        // or the function returns. The mutex only guards the append; the order has to come from
        // run() itself.
        for (int i = 0; i < 50; ++i)
            futures << t.db->run([i, &seen, &m](SqlConn &) {
                QMutexLocker l(&m);
                seen << QString::number(i);
            });
        for (auto &f : futures)
            f.waitForFinished();
        QStringList expected;
        for (int i = 0; i < 50; ++i)
            expected << QString::number(i);
        QCOMPARE(seen, expected);
    }

    // Start-up begins the open early and waits for it later: a failure shows
    // where it is waited for, and the next try starts afresh.
    void processWideOpenIsCachedAndCreatesDocuments()
    {
        // HOME must point at the temporary folder before the first beginOpen(), since the
        // database's place follows from it.
        TempHome home;
        QVERIFY(!QDir(home.documents()).exists()); // a new account has none
        const QString path = QDir(home.documents()).filePath(QStringLiteral("fennick.db"));
        QVERIFY(QDir().mkpath(path)); // a folder where the file goes
        AppDb::beginOpen();
        QVERIFY_THROWS_EXCEPTION(DbError, AppDb::open());
        // The folder has to go before a file can take its name. The next attempt then fails for
        // another reason, bad content.
        QVERIFY(QDir(path).removeRecursively());
        {
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray("not a database").repeated(300));
        }
        AppDb::beginOpen(); // fails on the database's thread
        QVERIFY_THROWS_EXCEPTION(DbError, AppDb::open());
        QVERIFY(QFile::remove(path));

        // The third attempt succeeds only if neither earlier failure was kept as the process's
        // result.
        AppDb::beginOpen();
        DbHandle a = AppDb::open();
        AppDb::beginOpen(); // open already: nothing more
        DbHandle b = AppDb::open();
        // The same object, not just the same path: all callers share one connection and its queue.
        QCOMPARE(a.get(), b.get());
        QVERIFY(QFile::exists(QDir(home.documents()).filePath(QStringLiteral("fennick.db"))));
        QCOMPARE(QDir::cleanPath(a->path()), QDir::cleanPath(QDir(home.documents()).filePath("fennick.db")));
    }
};

QTEST_GUILESS_MAIN(AppDbTest)
#include "tst_app_db.moc"
