/*
 * Checks the built program from the outside: child processes get chosen arguments and a chosen
 * environment, and their standard output, standard error, exit code and written files are compared
 * with what is expected. Starts that should bring up the window go mainly through start(), which
 * sums up one run in a Run; the batch commands build their own QProcess and wait for it to end.
 * Expected CSV and report text is largely computed here with the domain code, and a few literal
 * rows pin actual numbers. The tests make their own temporary folders, and the paths of the child
 * programs come from environment variables.
 */
#include "common/summary_builder.h"
#include "common/test_support.h"
#include "domain/agreement/agreement_text.h"
#include "domain/observation/observation_file.h"
#include "domain/results/event_csv.h"
#include "domain/results/family_summary.h"
#include "domain/results/reports.h"
#include "domain/trends/trends.h"
#include "domain/trends/trends_text.h"
#include "ui/start/recovery_state.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace fennick;

// Runs the built application as a separate process with its own home folder.
class StartupTest : public QObject {
    Q_OBJECT

    struct Run {
        // Standard output without its empty lines, so a comparison with a list covers both the
        // order of the lines and the absence of extra ones.
        QStringList lines;
        QString errors;
        // Taken just before the kill, so true means the app survived the whole wait and not that
        // it is alive now.
        bool stillRunning = false;
        // Stays -1 when the app never started or had to be killed; only a run that ended by itself
        // sets it.
        int exitCode = -1;
    };

    // Read from the environment at each call. initTestCase() checks the path once, so the tests
    // can use it without looking again.
    static QString binary() { return qEnvironmentVariable("FENNICK_APP_BINARY"); }

    // Starts the app, waits until it has printed its third line (or ended), lets
    // it run a moment to show its page, then stops it.
    Run start(const QString &home)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The app derives its documents folder from HOME, so its database lands in the temporary
        // folder and not in that of the account running the tests.
        env.insert("HOME", home);
        // An inherited XDG_CONFIG_HOME would take precedence over HOME and let settings from
        // outside into the run.
        env.remove("XDG_CONFIG_HOME");
        // Qt's offscreen platform lets the window come up on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(binary(), {});
        Run r;
        // The returned Run still has its defaults: no lines, not running, exit code -1. Callers'
        // checks on the lines or on stillRunning then fail without a special case here.
        if (!p.waitForStarted(10000))
            return r;
        QString out;
        QElapsedTimer t;
        t.start();
        // Three ways out: the last startup line was seen, the process ended, or 20 seconds passed.
        // A timeout is not reported here; it shows up as missing lines in the result.
        while (t.elapsed() < 20000 && p.state() == QProcess::Running && !out.contains("SERVICES: repos ready")) {
            // Short waits of 200 ms let the loop look at the clock and the process state again
            // even when nothing is printed.
            p.waitForReadyRead(200);
            // Appended and searched as a whole, because one line can arrive spread over several
            // reads.
            out += QString::fromUtf8(p.readAllStandardOutput());
        }
        if (p.state() == QProcess::Running)
            p.waitForFinished(1500); // the window comes up; it must not die
        // Must come before the kill below, after which the state would be NotRunning for a healthy
        // app too.
        r.stillRunning = p.state() == QProcess::Running;
        if (r.stillRunning) {
            p.kill();
            // Waits for the process to be gone, so that a later start with the same home does not
            // overlap with this one.
            p.waitForFinished(5000);
        } else {
            r.exitCode = p.exitCode();
        }
        // Picks up what was printed after the loop stopped reading; text read earlier is already
        // in out and is not returned twice.
        out += QString::fromUtf8(p.readAllStandardOutput());
        r.errors = QString::fromUtf8(p.readAllStandardError());
        r.lines = out.split('\n', Qt::SkipEmptyParts);
        return r;
    }

    // The place where the tests expect the app to keep its database, given the HOME set for the
    // child.
    static QString dbPath(const QString &home) { return home + "/Documents/fennick.db"; }

    // A file that is missing or cannot be opened gives an empty array, just as an empty file does.
    // Callers therefore compare with content that is not empty, or look for a signature at the
    // start.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Qt Test runs this before the other tests and skips them when it fails, so a wrong path gives
    // one clear message instead of a failure in each test.
    void initTestCase() { QVERIFY2(QFile::exists(binary()), qPrintable("no app binary at " + binary())); }

    // Killed mid-session with nothing cleaned up, the observation comes back
    // with every press: from the command line and through the recovery at start.
    void killedWhileRecording()
    {
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        // Without this variable the data folder falls back to .local/share under HOME, which is
        // the path the journal is checked against below.
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        // A separate helper program does the recording; its argument is the number of presses, and
        // the output is expected to count up to it.
        child.start(qEnvironmentVariable("FENNICK_RECORDING_CHILD"), {"7"});
        QVERIFY(child.waitForStarted(10000));
        QString out;
        QElapsedTimer t;
        t.start();
        // The line break belongs to the marker: it shows that the line is complete, and that the
        // number is 7 and not merely begins with 7.
        while (t.elapsed() < 30000 && child.state() == QProcess::Running && !out.contains("PRESSED 7\n")) {
            child.waitForReadyRead(200);
            out += QString::fromUtf8(child.readAllStandardOutput());
        }
        // Checked before the kill, since the loop can also end by timeout or because the child
        // died; its errors are then part of the message.
        QVERIFY2(out.contains("PRESSED 7\n"), qPrintable(out + QString::fromUtf8(child.readAllStandardError())));
        child.kill(); // SIGKILL: no handler, no destructor, no flush runs
        // The owner must really be gone before the journal is recovered, or the test would be
        // about a live session instead of a dead one.
        QVERIFY(child.waitForFinished(5000));
        const QStringList lines = out.split('\n');
        // The helper prints the journal's path on the line after the marker. indexOf() finds the
        // marker because it was verified above, and value() gives an empty string if no line
        // follows, which the next check turns into a failure.
        const QString journalPath = lines.value(lines.indexOf("PRESSED 7") + 1);
        QVERIFY2(journalPath.startsWith(home.path() + "/.local/share/Fennick/Fennick/recovery/"),
                 qPrintable(journalPath));
        QVERIFY(QFile::exists(journalPath));
        QVERIFY(QFile::exists(journalPath + ".lock")); // left behind by the dead owner

        QProcess recover;
        // First way back: the command line writes the recovered observation as JSON to standard
        // output, and the whole output has to parse, so nothing else may be printed there.
        recover.start(binary(), {"--recover", journalPath});
        QVERIFY(recover.waitForFinished(20000));
        QCOMPARE(recover.exitCode(), 0);
        const observation::ReadResult file = observation::fromJson(recover.readAllStandardOutput(), "recovered");
        QVERIFY2(file.ok(), qPrintable(file.error));
        QCOMPARE(record::ObservationRecord::fromSummary(*file.summary).events.size(), 7);

        // The next start offers it: the dead owner's lock does not hold it.
        journal::Journals journals(QFileInfo(journalPath).absolutePath());
        // Second way back, inside this process: the services come from test fakes on a temporary
        // database, except for the journals, which read the folder the killed child left behind.
        fennick::test::TempDb db;
        fennick::test::TestServices fakes(db.db);
        // Holds pointers to the fakes and the journals, and a lambda that refers to db. Those are
        // declared earlier and so destroyed later, an order to keep when moving lines here.
        AppServices services(
            &fakes.services.students(), &fakes.services.behaviors(), [&] { return db.db; }, fakes.platform(),
            &journals);
        RecoveryState state;
        state.setServices(&services);
        // Has to be connected before recover() is called, because a spy records only the signals
        // sent after it was made.
        QSignalSpy recovered(&state, &RecoveryState::recovered);
        state.scan();
        // The result of scan() is waited for, not read straight after the call; count() is looked
        // at once scanDone() is true.
        QVERIFY(fennick::test::waitFor([&] { return state.scanDone(); }));
        QCOMPARE(state.count(), 1);
        state.recover(journalPath);
        // There is no wait between recover() and this check, so the signal has to be sent before
        // recover() returns.
        QCOMPARE(recovered.size(), 1);
        const record::ObservationRecord in = record::ObservationRecord::fromSummary(recovered[0][0].toMap());
        QCOMPARE(in.events.size(), 7);
        // The number of events alone would not notice swapped or repeated presses, so the behavior
        // of each one is compared in order: seven presses taking turns from "a" give four "a" and
        // three "b".
        QStringList pressed;
        for (const auto &e : in.events)
            pressed << e.behaviorId;
        QCOMPARE(pressed, (QStringList{"a", "b", "a", "b", "a", "b", "a"}));

        // And a real start with the journal there comes up as usual.
        const Run again = start(home.path());
        QVERIFY2(again.stillRunning, qPrintable(again.errors));
    }

    // A mistyped option is said, not opened as a file; "--" lets a file begin with "-".
    void windowArguments_data()
    {
        // Qt Test calls the function with the _data ending first, then runs windowArguments() once
        // per row, with QFETCH reading the columns by these names.
        QTest::addColumn<QStringList>("arguments");
        // The expected exit code, or -1 for a run that must not end by itself.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--versoin"} << 2
                                        << "Unknown option 'versoin'. See corvanta --help.\n";
        // Neither file is ever created, yet the message is about their number: the count is
        // checked before a file is opened.
        QTest::newRow("two files") << QStringList{"a.corvanta", "b.corvanta"} << 2
                                   << "Corvanta opens one observation at a time. See corvanta --help.\n";
        QTest::newRow("a file after --") << QStringList{"--", "--versoin"} << -1 << "";
    }
    void windowArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir home;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(binary(), arguments);
        // A negative status turns the wait around: the app has 3 seconds in which it must not end.
        // Otherwise it has up to 20 seconds to finish, and returns as soon as it does.
        const bool ended = p.waitForFinished(status < 0 ? 3000 : 20000);
        if (status < 0) { // the window comes up and says the file cannot be opened
            QVERIFY(!ended);
            p.kill();
            p.waitForFinished(5000);
            // Shows that the app passed its service startup with the odd file name, rather than
            // hanging somewhere before it.
            QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains("SERVICES: repos ready"));
            return;
        }
        QVERIFY(ended);
        QCOMPARE(p.exitCode(), status);
        const QString said = QString::fromUtf8(p.readAllStandardError()); // after what Qt may say of the platform
        QVERIFY2(said.endsWith(message), qPrintable(said));
        // The startup lines go to standard output, so an empty one shows that the arguments were
        // refused before the services were started.
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    // Three inputs are refused in the same way: a journal with unreadable content, no path after
    // the option, and a path to a file that does not exist. Each gives exit code 2, a message on
    // standard error and no partial JSON on standard output.
    void recoverFromTheCommandLineRefusesWhatItCannotRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.journal");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("garbage\n");
        // Closing flushes the bytes to disk, where the child process will read them.
        f.close();
        for (const QStringList &args : {QStringList{"--recover", path}, QStringList{"--recover"},
                                        QStringList{"--recover", dir.filePath("gone.journal")}}) {
            QProcess p;
            p.start(binary(), args);
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 2);
            QVERIFY(p.readAllStandardOutput().isEmpty());
            QVERIFY(!p.readAllStandardError().isEmpty());
        }
    }

    // Two starts in the same home: the first has to create the database, the second has to open
    // the existing one, and both must print the same lines and stay up.
    void firstAndSecondStart()
    {
        QTemporaryDir home;
        // Compared as the complete output, so one more line printed to standard output during
        // startup makes this test fail.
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
        // Selects how the database's place is spoiled. A new kind needs its own branch in the
        // test, since anything but "random" and "folder" is treated as the read-only case.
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
            // A fixed formula gives the same 4096 bytes in each run, so a failure can be repeated:
            // the values begin 13, 151, 38 and stay between 0 and 250.
            for (int i = 0; i < 4096; ++i)
                f.putChar(char((i * 7919 + 13) % 251));
            f.close();
            // Read back after closing, so this holds what is really on disk; it is compared again
            // after the run.
            before = read(dbPath(home.path()));
        } else if (kind == "folder") {
            // Makes a directory named like the database file, which can be found but not opened as
            // a file.
            QVERIFY(QDir().mkpath(dbPath(home.path())));
        } else {
            // Execute permission still lets the app enter the folder, while the missing write
            // permission keeps it from creating the database there.
            QFile::setPermissions(docs, QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(docs + "/probe");
            if (probe.open(QIODevice::WriteOnly)) { // privileged accounts ignore permissions
                probe.remove();
                QFile::setPermissions(docs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this account can write to a read-only folder");
            }
        }
        const Run r = start(home.path());
        // Restored before the checks, because a failing QVERIFY leaves the function at once and
        // the temporary folder would then be cleaned up with a read-only folder inside. For the
        // other kinds this changes nothing that matters to the test.
        QFile::setPermissions(docs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!r.stillRunning);
        // A run that never started has exit code -1 and passes this line too; the comparison of
        // the printed lines below is what tells the two apart.
        QVERIFY(r.exitCode != 0);
        // The first line and nothing after it: the app got as far as starting its services and
        // stopped before reporting an open database.
        QCOMPARE(r.lines, QStringList({"SERVICES: init start"}));
        // The message has to name the file, so that the user learns which one is the trouble.
        QVERIFY2(r.errors.contains("fennick.db"), qPrintable(r.errors));
        // The app must not overwrite or repair a file it does not recognise. A deleted file would
        // read as empty and fail here as well.
        if (kind == "random")
            QCOMPARE(read(dbPath(home.path())), before);
        // The folder must not have been replaced by a new database file.
        if (kind == "folder")
            QVERIFY(QFileInfo(dbPath(home.path())).isDir());
    }

    void newerFileVersionStillStarts()
    {
        QTemporaryDir home;
        // SQLite creates a missing file but not a missing folder, so the folder has to be there
        // before the database is opened.
        QVERIFY(QDir().mkpath(home.path() + "/Documents"));
        // Make a version-7 file with one foreign table through Qt's driver.
        {
            // The connection has a name of its own, so it does not take the place of the default
            // connection in this process. The block around it ends the lives of db and q before
            // removeDatabase(), which needs every object using the connection to be gone.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "v7");
            db.setDatabaseName(dbPath(home.path()));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TABLE other (x)"));
            // user_version is a number in the SQLite file header that is left to applications;
            // here it marks the file as having another schema version.
            QVERIFY(q.exec("PRAGMA user_version = 7"));
            db.close();
        }
        QSqlDatabase::removeDatabase("v7");
        const Run r = start(home.path());
        // Only the number of lines is compared, which is that of a normal start; the table and
        // version made above do not stop it.
        QCOMPARE(r.lines.size(), 3);
        QVERIFY(r.stillRunning);
    }

    // Batch work from a terminal: the CSV on standard output, messages on
    // standard error, no window and no database.
    void workWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>(
            "output"); // "csv": the pair's CSV; "trend:a,b": those files over time; else a text it holds
        QTest::addColumn<QString>("message"); // standard error, exactly
        QTest::newRow("a pair") << QStringList{"--agreement", "first.corvanta", "second.corvanta"} << 0 << "csv"
                                << "";
        QTest::newRow("a missing file")
            << QStringList{"--agreement", "first.corvanta", "gone.corvanta"} << 2 << ""
            << "The observation could not be opened: gone.corvanta: the file does not exist.\n";
        QTest::newRow("not an observation") << QStringList{"--agreement", "notes.txt", "first.corvanta"} << 2 << ""
                                            << "notes.txt is not a Corvanta observation.\n";
        QTest::newRow("a refused pair") << QStringList{"--agreement", "first.corvanta", "fifteen.corvanta"} << 2 << ""
                                        << "The two observations use different interval lengths (10 s and 15 s).\n";
        QTest::newRow("one file") << QStringList{"--agreement", "first.corvanta"} << 2 << ""
                                  << "--agreement needs two observation files. See corvanta --help.\n";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--over-time FILE..."
                              << "";
        QTest::newRow("over time") << QStringList{"--over-time", "second.corvanta", "first.corvanta"} << 0
                                   << "trend:second.corvanta,first.corvanta"
                                   << "";
        // One file that cannot be opened does not spoil the rest: the CSV covers the remaining
        // one, the exit code stays 0 and the message goes to standard error.
        QTest::newRow("over time, one missing")
            << QStringList{"--over-time", "first.corvanta", "gone.corvanta"} << 0 << "trend:first.corvanta"
            << "The observation could not be opened: gone.corvanta: the file does not exist.\n";
        // Different students are a warning and not a refusal; the output still holds both files.
        QTest::newRow("over time, two students")
            << QStringList{"--over-time", "first.corvanta", "sam.corvanta"} << 0 << "trend:first.corvanta,sam.corvanta"
            << "These observations are of more than one student: Jordan Avery, Sam Lee.\n";
        // With nothing left to show the exit code is 2, and the messages come in the order of the
        // arguments.
        QTest::newRow("over time, none opened")
            << QStringList{"--over-time", "notes.txt", "gone.corvanta"} << 2 << ""
            << "notes.txt is not a Corvanta observation.\n"
               "The observation could not be opened: gone.corvanta: the file does not exist.\n";
        // The limit counts the files named, not those that open: one name is refused here, while
        // two names of which one is missing are accepted above.
        QTest::newRow("over time, one file") << QStringList{"--over-time", "first.corvanta"} << 2 << ""
                                             << "--over-time takes 2 to 50 observation files. See corvanta --help.\n";
        // Only the text before the number is compared, so the row does not change with each
        // version.
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Corvanta "
                                 << "";
        // Neither "a" nor "b" exists, but it is the unknown option that is reported, so the
        // options are checked before the files.
        QTest::newRow("an unknown option") << QStringList{"--agreement", "--versoin", "a", "b"} << 2 << ""
                                           << "Unknown option 'versoin'. See corvanta --help.\n";
        QTest::newRow("two commands")
            << QStringList{"--agreement", "--recover", "first.corvanta"} << 2 << ""
            << "Use one of --export, --agreement, --over-time and --recover. See corvanta --help.\n";
        QTest::newRow("over time, no files") << QStringList{"--over-time"} << 2 << ""
                                             << "--over-time takes 2 to 50 observation files. See corvanta --help.\n";
    }
    void workWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, message);
        QTemporaryDir home, work;
        // Builds a summary with one behavior over ten intervals; marks lists the zero-based
        // intervals in which it was seen. The comma in the behavior's name is there to make the
        // CSV quote it.
        auto observation = [](int intervalSeconds, const QList<int> &marks, const QString &student = "Jordan Avery",
                              const QString &phase = {}) {
            fennick::test::SummaryBuilder b(intervalSeconds, 10, false, 100);
            b.s.insert("studentName", student);
            // An observation without a phase has no such key at all, rather than an empty value.
            if (!phase.isEmpty())
                b.s.insert("phase", phase);
            return b.behavior("b1", "On, Task", "partial").marks("b1", marks).summary();
        };
        auto write = [&](const QString &name, const QVariantMap &summary) {
            QVERIFY(fennick::test::writeObservation(work.filePath(name), summary));
        };
        auto writeBytes = [&](const QString &name, const QByteArray &bytes) {
            QFile f(work.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // Both mark three of ten intervals and differ in one place: the third interval only in the
        // first, the sixth only in the second.
        const QVariantMap first = observation(10, {0, 1, 2}, "Jordan Avery", "Baseline"),
                          second = observation(10, {0, 1, 5}, "Jordan Avery", "Baseline");
        const QVariantMap sam = observation(15, {1}, "Sam Lee");
        write("sam.corvanta", sam);
        // Gives the "trend:" rows their summaries by file name. A name that is not listed here
        // would be looked up as an empty map, so a new row's files have to be added.
        const QHash<QString, QVariantMap> summaries{
            {"first.corvanta", first}, {"second.corvanta", second}, {"sam.corvanta", sam}};
        write("first.corvanta", first);
        write("second.corvanta", second);
        // Differs from the first observation in its interval length, which is what makes the pair
        // be refused.
        write("fifteen.corvanta", observation(15, {}));
        writeBytes("notes.txt", "just some notes\n");

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("QT_QPA_PLATFORM"); // no display is needed at all
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        // The rows use bare file names, which are resolved here, and the messages are expected to
        // repeat them just as they were given.
        p.setWorkingDirectory(work.path());
        p.start(binary(), arguments);
        QVERIFY(p.waitForFinished(20000));
        const QByteArray out = p.readAllStandardOutput();
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), message);
        QCOMPARE(p.exitCode(), status);
        if (output == "csv") {
            using namespace fennick;
            const agreement::Report report = agreement::compare(record::ObservationRecord::fromSummary(first),
                                                                record::ObservationRecord::fromSummary(second));
            QCOMPARE(out, agreement::csv(report));
            // A number worked out by hand beside the computed CSV: both agree on 8 of 10
            // intervals, 0.8; chance agreement is 0.3 × 0.3 + 0.7 × 0.7 = 0.58; kappa is (0.8 -
            // 0.58) / (1 - 0.58) = 0.52.
            QVERIFY(out.contains("\"On, Task\",Partial interval,Target,Kappa,0.52,10\r\n"));
        } else if (output.startsWith("trend:")) {
            QList<fennick::trends::Observation> list;
            // Skips the six characters of "trend:" and keeps the order of the arguments, since
            // build() is given the observations in that order.
            for (const QString &name : output.mid(6).split(','))
                list << fennick::trends::Observation{fennick::record::ObservationRecord::fromSummary(summaries[name]),
                                                     name};
            QCOMPARE(out, fennick::trends::csv(fennick::trends::build(list)));
            // Holds for the row with the first and second observations only. Each has 3 marks in
            // 10 intervals, so the level is 30.0 for either.
            if (list.size() == 2 && output.contains("second"))
                QVERIFY(out.contains(",,,Baseline,\"On, Task\",Partial interval,Target,Level,30.0\r\n"));
        } else if (output.isEmpty()) {
            QVERIFY(out.isEmpty());
        } else {
            QVERIFY(QString::fromUtf8(out).contains(output));
        }
        // None of the startup lines appeared and, below, no database file was made: batch work
        // stays clear of the services.
        QVERIFY(!out.contains("SERVICES"));
        QVERIFY(!QFile::exists(dbPath(home.path())));
    }

    // A saved observation's report without a window, as the results page writes
    // it: English by default, Spanish when asked; the CSV stays as it is in both.
    void exportReports_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out"); // written in the work folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("holds"); // "page": the page's export of that format; else a text it holds
        QTest::addColumn<QString>("message");
        // Makes eight rows, four formats in two languages. The Spanish CSV is expected to equal
        // the page's own export, as its content does not depend on the language.
        for (const char *format : {"txt", "rtf", "csv", "pdf"}) {
            const QString out = QStringLiteral("report.") + format;
            QTest::addRow("%s, English", format) << QStringList{"--export", "first.corvanta", out} << out << 0 << "page"
                                                 << "";
            QTest::addRow("%s, Spanish", format) << QStringList{"--export", "first.corvanta", out, "--language", "es"}
                                                 << out << 0 << (QString(format) == "csv" ? "page" : "es") << "";
        }
        QTest::newRow("family summary, text")
            << QStringList{"--export", "first.corvanta", "f.txt", "--family"} << "f.txt" << 0 << "family-en"
            << "";
        QTest::newRow("family summary, Spanish text")
            << QStringList{"--export", "first.corvanta", "f.txt", "--family", "--language", "es"} << "f.txt" << 0
            << "family-es"
            << "";
        QTest::newRow("family summary, PDF")
            << QStringList{"--export", "first.corvanta", "f.pdf", "--family"} << "f.pdf" << 0 << ""
            << "";
        QTest::newRow("family summary, not as RTF")
            << QStringList{"--export", "first.corvanta", "f.rtf", "--family"} << "f.rtf" << 2 << ""
            << "f.rtf: the family summary is written as .txt or .pdf.\n";
        QTest::newRow("family without export") << QStringList{"--family", "first.corvanta"} << "" << 2 << ""
                                               << "--family goes with --export. See corvanta --help.\n";
        // The last word is only a label: the test goes by the file's ending first and checks the
        // signature of a workbook.
        QTest::newRow("workbook") << QStringList{"--export", "first.corvanta", "r.xlsx"} << "r.xlsx" << 0 << "xlsx"
                                  << "";
        QTest::newRow("English named") << QStringList{"--export", "first.corvanta", "r.txt", "--language", "en"}
                                       << "r.txt" << 0 << "page"
                                       << "";
        QTest::newRow("an unknown format") << QStringList{"--export", "first.corvanta", "r.doc"} << "r.doc" << 2 << ""
                                           << "r.doc: the report is written as .txt, .rtf, .pdf, .csv or .xlsx.\n";
        QTest::newRow("an unknown language")
            << QStringList{"--export", "first.corvanta", "r.txt", "--language", "fr"} << "r.txt" << 2 << ""
            << "fr is not a report language: use en or es.\n";
        QTest::newRow("a missing observation")
            << QStringList{"--export", "gone.corvanta", "r.txt"} << "r.txt" << 2 << ""
            << "The observation could not be opened: gone.corvanta: the file does not exist.\n";
        QTest::newRow("no output named") << QStringList{"--export", "first.corvanta"} << "" << 2 << ""
                                         << "--export needs an observation file and the file to write. See corvanta "
                                            "--help.\n";
    }
    void exportReports()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        QFETCH(int, status);
        QFETCH(QString, holds);
        QFETCH(QString, message);
        QTemporaryDir home, work;
        // The marks {0, 2} below are two of the six intervals asked for here.
        fennick::test::SummaryBuilder b(10, 6, true, 60);
        b.s.insert("studentName", "Jordan Avery");
        b.s.insert("studentInitials", "J.A.");
        const QVariantMap summary = b.behavior("b1", "Out of seat", "partial").marks("b1", {0, 2}).summary();
        QVERIFY(fennick::test::writeObservation(work.filePath("first.corvanta"), summary));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.remove("QT_QPA_PLATFORM"); // no display is needed, for the PDF either
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_RUNTIME_DIR", home.path()); // as a desktop session has it; else Qt says so
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        p.start(binary(), arguments);
        QVERIFY(p.waitForFinished(30000));
        // Compared in full, so a warning from Qt on standard error fails the row too.
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), message);
        QCOMPARE(p.exitCode(), status);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QString target = work.filePath(out);
        if (status != 0) {
            // A row that names no output has an empty out, for which filePath() gives the work
            // folder itself. That always exists, so it must not be tested as a target.
            QVERIFY(out.isEmpty() || !QFile::exists(target)); // nothing half-written
            return;
        }
        const QByteArray bytes = read(target);
        using namespace fennick;
        const results::Results r = results::Results::compute(summary);
        // The ending decides before holds does, so PDF rows are checked by their signature alone,
        // whatever the row says and in either language.
        if (out.endsWith(".pdf")) {
            QVERIFY(bytes.startsWith("%PDF"));
        } else if (out.endsWith(".xlsx")) {
            QVERIFY(bytes.startsWith("PK")); // a zip, as a workbook is; its cells are checked where it is built
        } else if (holds.startsWith("family-")) {
            // The language goes into both compute() and the family summary, as each can contribute
            // text.
            const language::Texts lang =
                language::Texts::of(holds == "family-es" ? language::Code::Spanish : language::Code::English);
            QCOMPARE(QString::fromUtf8(bytes),
                     results::buildFamilySummary(results::Results::compute(summary, lang), lang).plainText());
        } else if (holds == "page") {
            // The expected bytes come from the builders themselves; RTF is made from the plain
            // text report, so a change to that text shows up in both formats.
            const QByteArray page = out.endsWith(".txt")   ? results::buildFullTxt(r).toUtf8()
                                    : out.endsWith(".rtf") ? results::buildRtf(results::buildFullTxt(r)).toUtf8()
                                                           : results::buildEventCsv(r.input);
            QCOMPARE(bytes, page);
        } else {
            const QString text = QString::fromUtf8(bytes);
            // RTF writes the dash as its decimal code, 8212, followed by a question mark for
            // readers without Unicode; plain text holds the character itself.
            QVERIFY(text.contains(out.endsWith(".rtf") ? "Corvanta \\u8212? Resultados" : "Corvanta — Resultados"));
            // Cut off before the accented letter, which RTF and UTF-8 text write differently, so
            // one check serves both.
            QVERIFY(text.contains("Narrativa de la observaci"));
        }
    }

    // Agreement and over time as workbooks instead of CSV on standard output.
    void workbooksFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("agreement") << QStringList{"--agreement", "a.corvanta", "b.corvanta", "--xlsx", "out.xlsx"} << 0
                                   << "";
        QTest::newRow("over time") << QStringList{"--over-time", "a.corvanta", "b.corvanta", "--xlsx", "out.xlsx"} << 0
                                   << "";
        QTest::newRow("alone") << QStringList{"--xlsx", "out.xlsx", "a.corvanta"} << 2
                               << "--xlsx goes with --agreement or --over-time. See corvanta --help.\n";
    }
    void workbooksFromTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir home, work;
        fennick::test::SummaryBuilder b(10, 6, false, 60);
        const QVariantMap summary = b.behavior("b1", "Out of seat", "partial").marks("b1", {0, 2}).summary();
        QVERIFY(fennick::test::writeObservation(work.filePath("a.corvanta"), summary));
        // The same summary under two names is enough here, because only the kind of file is
        // checked and not its figures.
        QVERIFY(fennick::test::writeObservation(work.filePath("b.corvanta"), summary));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        p.start(binary(), arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), message);
        QCOMPARE(p.exitCode(), status);
        // With --xlsx the result goes to the file, so nothing may appear on standard output, on
        // success or on refusal.
        QVERIFY(p.readAllStandardOutput().isEmpty());
        // One comparison for both outcomes: a missing file reads as empty and does not start with
        // "PK", which is right exactly when the command was refused.
        QCOMPARE(read(work.filePath("out.xlsx")).startsWith("PK"), status == 0);
    }

    // A folder that cannot be written to: exit 2, and the message names the file.
    void exportToAnUnwritableFolder()
    {
        QTemporaryDir home, work;
        fennick::test::SummaryBuilder b(10, 6, false, 60);
        QVERIFY(fennick::test::writeObservation(work.filePath("first.corvanta"),
                                                b.behavior("b1", "Out of seat", "partial").summary()));
        // The folder in between is never created. The path is absolute, so the message can be
        // compared with it whatever the working directory is.
        const QString target = work.filePath("missing-folder/report.txt");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        p.start(binary(), {"--export", "first.corvanta", target});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        // Only the beginning is compared; the reason after the colon is left open.
        QVERIFY(QString::fromUtf8(p.readAllStandardError())
                    .startsWith(QDir::toNativeSeparators(target) + " cannot be written: "));
        QVERIFY(!QFile::exists(target));
    }
};

// Runs the tests without a GUI application object, so this process needs no display; windows exist
// only in the child processes.
QTEST_GUILESS_MAIN(StartupTest)
#include "platform/journal_files.h"
#include "tst_startup.moc"
