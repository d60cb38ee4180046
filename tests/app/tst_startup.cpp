#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built application as a separate process with its own home folder.
class StartupTest : public QObject {
    Q_OBJECT

    struct Run {
        QStringList lines;
        QString errors;
        bool stillRunning = false;
        int exitCode = -1;
    };

    static QString binary() { return qEnvironmentVariable("FENNICK_APP_BINARY"); }

    // Starts the app, waits until it has printed its third line (or ended), lets
    // it run a moment to show its page, then stops it.
    Run start(const QString &home)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.remove("XDG_CONFIG_HOME");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(binary(), {});
        Run r;
        if (!p.waitForStarted(10000))
            return r;
        QString out;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000 && p.state() == QProcess::Running && !out.contains("SERVICES: repos ready")) {
            p.waitForReadyRead(200);
            out += QString::fromUtf8(p.readAllStandardOutput());
        }
        if (p.state() == QProcess::Running)
            p.waitForFinished(1500); // the window comes up; it must not die
        r.stillRunning = p.state() == QProcess::Running;
        if (r.stillRunning) {
            p.kill();
            p.waitForFinished(5000);
        } else {
            r.exitCode = p.exitCode();
        }
        out += QString::fromUtf8(p.readAllStandardOutput());
        r.errors = QString::fromUtf8(p.readAllStandardError());
        r.lines = out.split('\n', Qt::SkipEmptyParts);
        return r;
    }

    static QString dbPath(const QString &home) { return home + "/Documents/fennick.db"; }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(binary()), qPrintable("no app binary at " + binary())); }

    void firstAndSecondStart()
    {
        QTemporaryDir home;
        const QStringList expected{"SERVICES: init start", "SERVICES: db open OK", "SERVICES: repos ready"};
        Run first = start(home.path());
        QCOMPARE(first.lines, expected);
        QVERIFY2(first.stillRunning, qPrintable(first.errors));
        QVERIFY(QFile::exists(dbPath(home.path())));
        Run second = start(home.path());
        QCOMPARE(second.lines, expected);
        QVERIFY(second.stillRunning);
    }

    void badDatabaseFilesFailWithoutDamage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("random bytes") << "random";
        QTest::newRow("folder in its place") << "folder";
        QTest::newRow("read-only documents folder") << "readonly";
    }
    void badDatabaseFilesFailWithoutDamage()
    {
        QFETCH(QString, kind);
        QTemporaryDir home;
        const QString docs = home.path() + "/Documents";
        QVERIFY(QDir().mkpath(docs));
        QByteArray before;
        if (kind == "random") {
            QFile f(dbPath(home.path()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < 4096; ++i)
                f.putChar(char((i * 7919 + 13) % 251));
            f.close();
            before = read(dbPath(home.path()));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(dbPath(home.path())));
        } else {
            QFile::setPermissions(docs, QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(docs + "/probe");
            if (probe.open(QIODevice::WriteOnly)) { // privileged accounts ignore permissions
                probe.remove();
                QFile::setPermissions(docs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this account can write to a read-only folder");
            }
        }
        const Run r = start(home.path());
        QFile::setPermissions(docs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!r.stillRunning);
        QVERIFY(r.exitCode != 0);
        QCOMPARE(r.lines, QStringList({"SERVICES: init start"}));
        QVERIFY2(r.errors.contains("fennick.db"), qPrintable(r.errors));
        if (kind == "random")
            QCOMPARE(read(dbPath(home.path())), before);
        if (kind == "folder")
            QVERIFY(QFileInfo(dbPath(home.path())).isDir());
    }

    void newerFileVersionStillStarts()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.path() + "/Documents"));
        // Make a version-7 file with one foreign table through Qt's driver.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "v7");
            db.setDatabaseName(dbPath(home.path()));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TABLE other (x)"));
            QVERIFY(q.exec("PRAGMA user_version = 7"));
            db.close();
        }
        QSqlDatabase::removeDatabase("v7");
        const Run r = start(home.path());
        QCOMPARE(r.lines.size(), 3);
        QVERIFY(r.stillRunning);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
