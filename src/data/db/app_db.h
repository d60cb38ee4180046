#pragma once

#include "database.h"

#include <QStringList>

namespace fennick {

class SqlConn;

class AppDb {
public:
    static constexpr int kSchemaVersion = 1;
    static const QString kFileName;

    // The ordered schema list; entries are trimmed before use.
    static const QStringList &schemaStatements();

    // The process-wide handle on "fennick.db" in the documents directory. The
    // first call opens (and if need be creates) the file; later calls return the
    // same handle. Blocks the caller until the open has finished; throws DbError.
    static DbHandle open();
    // Starts that first open on the database's thread and returns at once, so
    // that start-up can go on meanwhile; open() then waits for it (and throws
    // what it threw). Does nothing once the handle is open or being opened.
    static void beginOpen();

    // Opens a fresh handle on the given file with the same open rules, without
    // touching the cache (tests, tools).
    static DbHandle openAt(const QString &path);

    static QString documentsDatabasePath();

    // Work done on the connection itself; exposed for tests.
    static void runOpenSteps(SqlConn &c);
    static void createHook(SqlConn &c);
    static void openHook(SqlConn &c);
};

} // namespace fennick
