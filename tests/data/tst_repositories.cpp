/*
 * Exercises the student and behaviour repositories against a temporary SQLite database, and the
 * map-to-record conversions on their own. Repository calls return futures, which await turns into
 * a value or a thrown exception, while raw SQL through the same handle sets up odd states and
 * checks what was stored. A repository remembers per instance that it has checked its columns and
 * seeded the defaults, so a second repository on the same database acts as a restarted program.
 * Several tests read the statement trace; taking it also empties it, so the order of those calls
 * matters.
 */
#include "common/test_support.h"
#include "data/db/app_db.h"
#include "data/db/db_error.h"
#include "data/repositories/behavior_repo.h"
#include "data/repositories/student_repo.h"
#include "domain/models/behavior_catalogue.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

using namespace fennick;
using namespace fennick::test;

Q_DECLARE_METATYPE(QVariant)

namespace {
// Goes round the repositories to see the stored rows themselves. The lambda takes copies of the
// statement and its arguments, so it does not depend on this call's parameters while it waits to
// run.
QList<QVariantMap> rows(const DbHandle &db, const QString &sql, const QVariantList &args = {})
{
    return await(db->run([sql, args](SqlConn &c) { return c.rawQuery(sql, args); }));
}
// The condition is pasted into the statement as text, not bound, so a caller must quote its own
// literals and double any apostrophe in them. The default condition 1 is true for every row and
// counts the whole table.
int count(const DbHandle &db, const QString &where = QStringLiteral("1"))
{
    return rows(db, QStringLiteral("SELECT COUNT(*) AS n FROM behaviors WHERE ") + where).first().value("n").toInt();
}
// Returns the names in table order, which lets the column tests tell the original columns from the
// ones appended later.
QStringList columns(const DbHandle &db)
{
    QStringList out;
    for (const auto &r : rows(db, QStringLiteral("PRAGMA table_info(behaviors)")))
        out << r.value("name").toString();
    return out;
}
} // namespace

class RepositoriesTest : public QObject {
    Q_OBJECT
private slots:
    // ---- student ----------------------------------------------------------
    void studentSaveReplacesAndKeepsBehaviours()
    {
        TempDb t;
        StudentRepo students(t.db);
        BehaviorRepo behaviors(t.db);
        // Before the first save there is no row under the fixed id, and a read reports that as an
        // empty optional, not as an exception.
        QVERIFY(!await(students.getById(QStringLiteral("single_student"))).has_value());
        // This behaviour exists before the student is saved, so the count at the end would drop to
        // 0 if replacing the student row also removed the rows that belong to it.
        await(behaviors.add(QStringLiteral("student"), QStringLiteral("Mine"), std::nullopt));
        const Student first = await(students.upsertFixed(QStringLiteral("  Jordan A.  ")));
        QCOMPARE(first.initials, QStringLiteral("Jordan A."));
        // Fills two columns that upsertFixed takes no value for. They must be NULL after the next
        // save, which shows that the whole row is replaced and not merely its initials.
        exec(t.db, QStringLiteral("UPDATE students SET grade = '4', notes = 'x'"));
        // The stored times carry milliseconds, so without this pause both saves could fall in the
        // same one and the strict comparison of created_at below would fail.
        QTest::qWait(2);
        await(students.upsertFixed(QStringLiteral("Sam")));
        const auto all = rows(t.db, QStringLiteral("SELECT * FROM students"));
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().value("initials").toString(), QStringLiteral("Sam"));
        QVERIFY(all.first().value("grade").isNull());
        QVERIFY(all.first().value("notes").isNull());
        // Entry 4 of the student's map is created_at. Both values are ISO text of the same shape,
        // so comparing them as strings compares them in time.
        QVERIFY(all.first().value("created_at").toString() > first.toMap().at(4).second.toString());
        const auto read = await(students.getById(QStringLiteral("single_student")));
        QCOMPARE(read->initials, QStringLiteral("Sam"));
        QCOMPARE(count(t.db), 1); // saving the student leaves the library alone
    }

    void studentFromMapIsStrict_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<bool>("ok");
        // The accepted row, with NULL for the two optional columns. The failing cases below copy
        // it and spoil one value, so a throw can come from that value alone.
        const QVariantMap good{{"student_id", "single_student"},
                               {"initials", "Jo"},
                               {"grade", QVariant()},
                               {"notes", QVariant()},
                               {"created_at", "2025-03-03T14:05:00.000"}};
        QTest::newRow("good") << good << true;
        QVariantMap badDate = good;
        badDate["created_at"] = "not a date";
        QTest::newRow("created_at not a date") << badDate << false;
        QVariantMap numberName = good;
        numberName["initials"] = 42;
        QTest::newRow("number as name") << numberName << false;
        // NULL is fine for grade, but the integer 4 is not turned into the text "4": a value of
        // the wrong kind is an error here, unlike the lenient handling of several behaviour
        // columns.
        QVariantMap intGrade = good;
        intGrade["grade"] = 4;
        QTest::newRow("number as grade") << intGrade << false;
    }
    void studentFromMapIsStrict()
    {
        QFETCH(QVariantMap, row);
        QFETCH(bool, ok);
        if (ok)
            QCOMPARE(Student::fromMap(row).initials, QStringLiteral("Jo"));
        else
            QVERIFY_THROWS_EXCEPTION(TypeError, Student::fromMap(row));
    }

    void unreadableStudentRowFailsTheRead()
    {
        TempDb t;
        // The insert names no columns, so it relies on the table order: id, initials, grade,
        // notes, created_at. The text 'someday' fits the column but cannot be parsed as a date.
        exec(t.db, QStringLiteral("INSERT INTO students VALUES ('single_student','Jo',NULL,NULL,'someday')"));
        StudentRepo students(t.db);
        // The conversion error has to travel through the future and come out of await with its own
        // type; it must not end up looking like a student who was not found.
        QVERIFY_THROWS_EXCEPTION(TypeError, await(students.getById(QStringLiteral("single_student"))));
    }

    // ---- behaviour record -------------------------------------------------
    void behaviorToMapHasSevenKeysInOrder()
    {
        // Fills the id, student and label by hand and leaves the rest at the defaults, so the
        // checks below also pin down what an untouched record writes.
        BehaviorDef d;
        d.id = "1";
        d.studentId = "single_student";
        d.label = "L";
        const ColumnMap m = d.toMap();
        QStringList keys;
        for (const auto &kv : m)
            keys << kv.first;
        // The map is a list of pairs, so its order is part of the contract: the checks below pick
        // entries by position. The archived column is not among the keys.
        QCOMPARE(keys, QStringList({"behavior_id", "student_id", "label", "operational_definition", "created_at",
                                    "is_built_in", "actor"}));
        // Entry 3 is the definition. A record without one writes NULL, not an empty string.
        QVERIFY(m.at(3).second.isNull());
        // The flag is written as the integer 0, in line with the INTEGER column it goes to.
        QCOMPARE(m.at(5).second.toInt(), 0);
    }

    void behaviorFromMapIsTolerant_data()
    {
        // Each case puts one stored value into an otherwise plain row and names the record field
        // to look at together with the value expected there.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("built-in TRUE") << "is_built_in" << QVariant("TRUE") << "isBuiltIn" << QVariant(true);
        // Of the two words tried, TRUE counts as set and yes does not, so text is matched against
        // particular spellings and not merely tested for being non-empty.
        QTest::newRow("built-in yes") << "is_built_in" << QVariant("yes") << "isBuiltIn" << QVariant(false);
        QTest::newRow("built-in ' 1' not trimmed") << "is_built_in" << QVariant(" 1") << "isBuiltIn" << QVariant(false);
        // A number is read by whether it is zero, so 2 sets the flag just as 1 would.
        QTest::newRow("built-in 2") << "is_built_in" << QVariant(2) << "isBuiltIn" << QVariant(true);
        QTest::newRow("built-in bool") << "is_built_in" << QVariant(true) << "isBuiltIn" << QVariant(true);
        QTest::newRow("built-in NULL") << "is_built_in" << QVariant() << "isBuiltIn" << QVariant(false);
        // NULL and blank text both fall back to student, and the padded case below is trimmed. The
        // built-in flag gets no such trimming, as the ' 1' case above shows.
        QTest::newRow("actor NULL") << "actor" << QVariant() << "actor" << QVariant("student");
        QTest::newRow("actor blank") << "actor" << QVariant("   ") << "actor" << QVariant("student");
        QTest::newRow("actor padded") << "actor" << QVariant(" teacher_peer ") << "actor" << QVariant("teacher_peer");
        // A definition of nothing but spaces is read as no definition. One with real text keeps
        // its surrounding spaces, because reading does not trim; trimming is done when the
        // repository writes.
        QTest::newRow("definition spaces") << "operational_definition" << QVariant("   ") << "definition" << QVariant();
        QTest::newRow("definition kept as stored")
            << "operational_definition" << QVariant("  text ") << "definition" << QVariant("  text ");
        // An integer time is taken as milliseconds and held as microseconds: 86400000 ms times
        // 1000 gives 86400000000, one day after the epoch.
        QTest::newRow("created_at millis")
            << "created_at" << QVariant(qlonglong(86400000)) << "createdAt" << QVariant(qlonglong(86400000000LL));
    }
    void behaviorFromMapIsTolerant()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QVariantMap row{{"behavior_id", "b"},
                        {"student_id", "single_student"},
                        {"label", "L"},
                        {"created_at", "2025-01-01T00:00:00.000"}};
        // For created_at this replaces the value already in the row; for the other columns it adds
        // one that the row lacked.
        row.insert(column, value);
        const BehaviorDef d = BehaviorDef::fromMap(row);
        if (field == "isBuiltIn")
            QCOMPARE(d.isBuiltIn, expected.toBool());
        else if (field == "actor")
            QCOMPARE(d.actor, expected.toString());
        else if (field == "definition")
            QCOMPARE(d.operationalDefinition.has_value() ? QVariant(*d.operationalDefinition) : QVariant(), expected);
        else if (field == "createdAt")
            QCOMPARE(d.createdAt, expected.toLongLong());
    }

    void behaviorFromMapFallbacks()
    {
        // Taken before the conversion, so a fallback to the current time cannot come out earlier
        // than this value.
        const Micros before = nowMicros();
        // The row has no behavior_id, so the id is taken from the key id. The missing label
        // becomes an empty string.
        const BehaviorDef d = BehaviorDef::fromMap({{"id", "from-id"}, {"created_at", "garbage"}});
        QCOMPARE(d.id, QStringLiteral("from-id"));
        QCOMPARE(d.label, QString());
        QVERIFY(d.createdAt >= before); // unparsable: now
        // Leniency has a limit: a missing label is accepted, but one that holds a number throws.
        QVERIFY_THROWS_EXCEPTION(TypeError, BehaviorDef::fromMap({{"label", 12}}));
    }

    // ---- column checks ------------------------------------------------------
    void columnChecksAddMissingColumnsOnceInOrder()
    {
        TempDb t;
        // The fresh table has just five columns, so this row is written before archived,
        // is_built_in and actor exist. It must come out with their defaults later on.
        exec(t.db, QStringLiteral(
                       "INSERT INTO behaviors VALUES ('old','single_student','Old',NULL,'2020-01-01T00:00:00.000')"));
        BehaviorRepo repo(t.db);
        // Building a repository touches nothing; the column checks wait for the first call that
        // needs the table.
        QVERIFY(!repo.archivedColumnChecked());
        t.db->setTraceEnabled(true);
        const BehaviorMap m = await(repo.mapByIds({"old"}));
        const QStringList trace = t.db->takeTrace();
        // The table is inspected three times, once for each column that may have to be added.
        QCOMPARE(trace.count(QStringLiteral("PRAGMA table_info(behaviors)")), 3);
        QStringList alters;
        for (const QString &s : trace)
            if (s.startsWith("ALTER"))
                alters << s;
        // SQLite accepts a new NOT NULL column only with a non-null default, and that default is
        // also what existing rows show. The order here decides the column order in the table.
        QCOMPARE(alters, QStringList({"ALTER TABLE behaviors ADD COLUMN archived INTEGER NOT NULL DEFAULT 0",
                                      "ALTER TABLE behaviors ADD COLUMN is_built_in INTEGER NOT NULL DEFAULT 0",
                                      "ALTER TABLE behaviors ADD COLUMN actor TEXT NOT NULL DEFAULT 'student'"}));
        // Skipping the first five names leaves the added ones, in the order of the ALTER
        // statements.
        QCOMPARE(columns(t.db).mid(5), QStringList({"archived", "is_built_in", "actor"}));
        QVERIFY(repo.archivedColumnChecked() && repo.builtInColumnChecked() && repo.actorColumnChecked());
        const BehaviorDef *old = m.find("old");
        // The row from before the change reads as a user's own behaviour of the student actor,
        // purely through the column defaults.
        QVERIFY(old && !old->isBuiltIn && old->actor == "student");
        // Checked once per repository.
        t.db->takeTrace();
        await(repo.mapByIds({"old"}));
        const QStringList secondTrace = t.db->takeTrace();
        QVERIFY2(secondTrace.count(QStringLiteral("PRAGMA table_info(behaviors)")) == 0,
                 qPrintable(secondTrace.join(" | ")));
        // A new repository checks again but adds nothing.
        BehaviorRepo second(t.db);
        // Empties the trace so that the counts below cover the new repository alone.
        t.db->takeTrace();
        // An empty id list still runs the column checks on a repository that has not done them,
        // but it asks for no rows, hence no SELECT in the trace.
        await(second.mapByIds({}));
        const QStringList again = t.db->takeTrace();
        QCOMPARE(again.count(QStringLiteral("PRAGMA table_info(behaviors)")), 3);
        QVERIFY(std::none_of(again.begin(), again.end(), [](const QString &s) { return s.startsWith("ALTER"); }));
        QVERIFY(std::none_of(again.begin(), again.end(), [](const QString &s) { return s.startsWith("SELECT"); }));
    }

    // ---- listing, seeding -----------------------------------------------------
    void firstListingSeedsTheCatalogueInDisplayOrder()
    {
        TempDb t;
        BehaviorRepo repo(t.db);
        const QList<BehaviorDef> list = await(repo.listForStudent("single_student"));
        // 18 student entries and 5 teacher_peer entries make 23; the two counts below check the
        // split in the table itself.
        QCOMPARE(list.size(), 23);
        QCOMPARE(count(t.db, "is_built_in = 1 AND actor = 'student' AND archived = 0"), 18);
        QCOMPARE(count(t.db, "is_built_in = 1 AND actor = 'teacher_peer' AND archived = 0"), 5);
        // Student pane first, newest first; teacher/peer after.
        for (int i = 0; i < 18; ++i)
            QCOMPARE(list[i].actor, QStringLiteral("student"));
        QCOMPARE(list[18].actor, QStringLiteral("teacher_peer"));
        const auto poking = std::find_if(list.begin(), list.end(), [](const BehaviorDef &d) {
            return d.label == "Inappropriate Physical Interaction";
        });
        // This label's definition contains inner quotation marks, so comparing it in full also
        // shows that they are stored unchanged.
        QCOMPARE(*poking->operationalDefinition,
                 QStringLiteral(
                     "Unwanted physical contact (non-aggressive), invading personal space, or \"poking\" peers."));
        // Every entry verbatim.
        for (const auto &[label, def] : catalogue::studentEntries() + catalogue::teacherPeerEntries())
            QCOMPARE(count(t.db, QStringLiteral("label = '%1'").arg(QString(label).replace("'", "''"))), 1);
        // The note that the defaults are in place is set once seeding has succeeded. The rollback
        // test below checks that a failure leaves it unset.
        QVERIFY(repo.defaultsEnsured("single_student"));
    }

    void secondListingDoesNotSeedAgainAndRestartSeedsNothingNew()
    {
        TempDb t;
        {
            BehaviorRepo repo(t.db);
            await(repo.listForStudent("single_student"));
            // Tracing starts after the first listing, so the column checks and the seeding stay
            // out of the count that follows.
            t.db->setTraceEnabled(true);
            await(repo.listForStudent("single_student"));
            const QStringList trace = t.db->takeTrace();
            QCOMPARE(trace.size(), 1); // just the listing query
        }
        // Same database, new repository: what the first one remembered is gone, so this one has to
        // look in the table for the catalogue.
        BehaviorRepo restarted(t.db);
        await(restarted.listForStudent("single_student"));
        const QStringList trace = t.db->takeTrace();
        // One lookup for each of the 23 entries. As each finds its row, nothing is inserted and
        // the table stays at 23. Student, exact label, actor, not archived and built-in make up
        // the match, so changing this statement changes what gets seeded again.
        QCOMPARE(trace.count(QStringLiteral("SELECT behavior_id FROM behaviors WHERE student_id = ? AND label = ? AND "
                                            "actor = ? AND archived = 0 AND is_built_in = 1 LIMIT 1")),
                 23);
        QCOMPARE(count(t.db), 23);
    }

    void seedingMatchesOnlyLiveBuiltInRowsWithExactLabel()
    {
        TempDb t;
        BehaviorRepo first(t.db);
        await(first.listForStudent("single_student"));
        // Rename one built-in, change only the definition of another, add a user "Compliance",
        // archive-flag a built-in copy by hand.
        exec(t.db, "UPDATE behaviors SET label = 'Running away' WHERE label = 'Elopement'");
        // The definition is not part of the match, so this row still stands for its entry: it is
        // neither duplicated nor given its old text back.
        exec(t.db, "UPDATE behaviors SET operational_definition = 'Mine' WHERE label = 'Theft'");
        exec(t.db, "UPDATE behaviors SET archived = 1 WHERE label = 'Demand'");
        // A user's row under a catalogue name has is_built_in 0. It neither counts as the built-in
        // entry nor gets turned into it.
        await(first.add("student", "Compliance", std::nullopt));
        BehaviorRepo restarted(t.db);
        const auto list = await(restarted.listForStudent("single_student"));
        // No live row carries the exact label after the rename, so the entry is seeded afresh
        // while the renamed row stays. In total the table goes from 23 rows to 26: a new
        // Elopement, a new Demand and the user's Compliance.
        QCOMPARE(count(t.db, "label = 'Elopement' AND is_built_in = 1"), 1);
        QCOMPARE(count(t.db, "label = 'Running away'"), 1);
        QCOMPARE(count(t.db, "label = 'Theft'"), 1);
        QCOMPARE(rows(t.db, "SELECT operational_definition AS d FROM behaviors WHERE label = 'Theft'")
                     .first()
                     .value("d")
                     .toString(),
                 QStringLiteral("Mine"));
        QCOMPARE(count(t.db, "label = 'Demand'"), 2); // archived one does not count
        QCOMPARE(count(t.db, "label = 'Compliance' AND is_built_in = 1"), 1);
        QCOMPARE(list.last().label, QStringLiteral("Compliance")); // user-added after built-ins
        // The last row has the actor student yet comes after the built-in teacher_peer rows, so
        // the built-in flag weighs more than the actor in the listing order.
        QVERIFY(!list.last().isBuiltIn);
    }

    void failedSeedingRollsBackAndLeavesTheMemoUnset()
    {
        TempDb t;
        BehaviorRepo repo(t.db);
        await(repo.mapByIds({})); // columns in place
        // A trigger that fails the tenth insert.
        exec(t.db, "CREATE TRIGGER boom BEFORE INSERT ON behaviors WHEN NEW.label = 'Elopement' "
                   "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, await(repo.listForStudent("single_student")));
        // Entries inserted before the failing one are gone too, so the seeding runs as a single
        // transaction. Without it, a half-filled catalogue would remain.
        QCOMPARE(count(t.db), 0);
        QVERIFY(!repo.defaultsEnsured("single_student"));
        exec(t.db, "DROP TRIGGER boom");
        // The same repository tries again because its memo was left unset, and this time the full
        // catalogue goes in.
        QCOMPARE(await(repo.listForStudent("single_student")).size(), 23);
    }

    void twoProcessesSeedingAtOnceMakeOneCatalogue()
    {
        // Declared first and therefore destroyed last, so the directory is removed after the
        // handles that have the file open.
        QTemporaryDir dir;
        const QString path = dir.filePath("fennick.db");
        // Two handles, as two processes would have, opened and seeded at the same moment.
        auto a = QtConcurrent::run([&] { return AppDb::openAt(path); });
        auto b = QtConcurrent::run([&] { return AppDb::openAt(path); });
        // Fetching a result blocks until that open has finished. Both opens are already under way
        // by then, so creating the database file is contested as well as filling it.
        DbHandle da = a.result(), dbb = b.result();
        BehaviorRepo ra(da), rb(dbb);
        // Both listings are started before either is awaited; awaiting the first one straight away
        // would put them in sequence and test nothing.
        auto la = ra.listForStudent("single_student");
        auto lb = rb.listForStudent("single_student");
        QCOMPARE(await(la).size(), 23);
        QCOMPARE(await(lb).size(), 23);
        // If both had looked for the entries before either inserted them, the table would hold up
        // to 46 rows. Looking and inserting therefore have to act as one step across connections.
        QCOMPARE(count(da), 23);
    }

    // ---- add / update / archive / mapByIds --------------------------------------
    // Observing again: the library gains only what it lacked, an archived match
    // comes back, and a failure half-way changes nothing.
    void adoptForPlanUsesWhatTheLibraryHas()
    {
        TempDb t;
        BehaviorRepo repo(t.db);
        await(repo.listForStudent("single_student")); // the catalogue
        const BehaviorDef tapping = await(repo.add("student", "Pencil tapping", QStringLiteral("taps")));
        const BehaviorDef humming = await(repo.add("student", "Humming", std::nullopt));
        await(repo.archive(humming.id));
        // 23 catalogue rows plus the two added ones make 25; archiving keeps the row, so Humming
        // is still counted.
        const int before = count(t.db);
        // Gives each wanted behaviour the same recognisable definition, so that a row made from
        // the plan can be told from one the library already had.
        auto want = [](const QString &id, const QString &label, const QString &actor = "student") {
            BehaviorDef d;
            d.id = id;
            d.label = label;
            d.actor = actor;
            d.operationalDefinition = QStringLiteral("from the file");
            return d;
        };
        const QList<BehaviorDef> wanted{
            want(tapping.id, "Renamed in the file"),        // the same id
            want("other-computer-id", "  PENCIL TAPPING "), // the same name, case-folded
            want(humming.id, "Humming"),                    // archived: brought back
            want("x1", "Pencil tapping", "teacher_peer"),   // another actor: new
            want("x2", "Rocking"),                          // not in the library: new
        };
        const QStringList ids = await(repo.adoptForPlan(wanted));
        // The result runs parallel to the request, one id per wanted behaviour, even where two of
        // them resolve to the same row.
        QCOMPARE(ids.size(), 5);
        QCOMPARE(ids.at(0), tapping.id);
        // The id is unknown here, so the match falls to the name, trimmed and case-folded, within
        // the same actor. The fourth request has that name under another actor and gets a row of
        // its own.
        QCOMPARE(ids.at(1), tapping.id);
        QCOMPARE(ids.at(2), humming.id);
        QVERIFY(ids.at(3) != tapping.id && ids.at(4) != tapping.id);
        // Just the last two requests add rows, taking the table from 25 to 27.
        QCOMPARE(count(t.db), before + 2);
        // Humming was the one archived row, and adopting it has cleared its flag.
        QCOMPARE(count(t.db, QStringLiteral("archived = 1")), 0);
        const BehaviorMap m = await(repo.mapByIds({ids.at(3), ids.at(4)}));
        QCOMPARE(m.find(ids.at(3))->actor, QStringLiteral("teacher_peer"));
        QCOMPARE(*m.find(ids.at(4))->operationalDefinition, QStringLiteral("from the file"));
        // On a match the library's version wins: the label from the request does not overwrite the
        // stored one.
        QCOMPARE(await(repo.mapByIds({tapping.id})).find(tapping.id)->label, QStringLiteral("Pencil tapping"));
        // Again: nothing new.
        QCOMPARE(await(repo.adoptForPlan(wanted)), ids);
        // The rows made by the first call now match in turn, so repeating the request gives the
        // same ids and the table stays at 27.
        QCOMPARE(count(t.db), before + 2);

        // Archived again so that the failing request below has a change to an existing row to
        // undo, besides an insert.
        await(repo.archive(humming.id));
        exec(t.db, "CREATE TRIGGER boom BEFORE INSERT ON behaviors WHEN NEW.label = 'Swinging' "
                   "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, await(repo.adoptForPlan({want(humming.id, "Humming"), want("y", "Spinning"),
                                                                   want("z", "Swinging")})));
        // Spinning comes before the failing Swinging in the request, yet no row of it remains.
        QCOMPARE(count(t.db), before + 2);
        // Humming is archived still, so bringing a row back belongs to the same transaction as the
        // inserts.
        QCOMPARE(count(t.db, QStringLiteral("archived = 1")), 1);
    }

    void addUpdateArchiveRules()
    {
        TempDb t;
        BehaviorRepo repo(t.db);
        const auto list = await(repo.listForStudent("single_student"));
        // An empty actor becomes student, the label is trimmed, and a blank definition counts as
        // none.
        const BehaviorDef added = await(repo.add("", "  Pencil tapping  ", QStringLiteral("   ")));
        QCOMPARE(added.actor, QStringLiteral("student"));
        QCOMPARE(added.label, QStringLiteral("Pencil tapping"));
        QVERIFY(!added.operationalDefinition);
        // Looks at the column itself because reading a record also turns blank text into no
        // definition. Through mapByIds, stored spaces and a stored NULL would look the same.
        QVERIFY(rows(t.db, "SELECT operational_definition AS d FROM behaviors WHERE behavior_id = ?", {added.id})
                    .first()
                    .value("d")
                    .isNull());

        await(repo.update(added.id, " Tapping ", "  taps pencil "));
        auto m = await(repo.mapByIds({added.id}));
        QCOMPARE(m.find(added.id)->label, QStringLiteral("Tapping"));
        QCOMPARE(*m.find(added.id)->operationalDefinition, QStringLiteral("taps pencil"));
        // An empty definition clears the stored one; it does not mean "leave as it is".
        await(repo.update(added.id, "Tapping", ""));
        m = await(repo.mapByIds({added.id}));
        QVERIFY(!m.find(added.id)->operationalDefinition);

        // This list was fetched before anything was added, so its first entry comes from the
        // catalogue.
        const BehaviorDef builtIn = list.first();
        await(repo.update(builtIn.id, "Renamed", "New def"));
        // A built-in behaviour can be renamed but not archived: this call raises no error and has
        // no effect, which the listing below confirms.
        await(repo.archive(builtIn.id));
        await(repo.archive(added.id));
        // Archiving an unknown id is accepted quietly and does not throw.
        await(repo.archive("no-such-id"));
        const auto after = await(repo.listForStudent("single_student"));
        QVERIFY(std::any_of(after.begin(), after.end(), [&](const BehaviorDef &d) {
            return d.id == builtIn.id && d.label == "Renamed" && d.isBuiltIn;
        }));
        QVERIFY(std::none_of(after.begin(), after.end(), [&](const BehaviorDef &d) { return d.id == added.id; }));
        // Archived rows are still found by id; unknown ids are left out; an empty list makes no query.
        m = await(repo.mapByIds({added.id, "missing", builtIn.id}));
        QCOMPARE(m.size(), 2);
        QVERIFY(m.contains(added.id) && !m.contains("missing"));
        // The repository has finished its column checks by now, so an empty request leaves the
        // trace quite empty. On a fresh repository the same call would show the table inspections.
        t.db->setTraceEnabled(true);
        QVERIFY(await(repo.mapByIds({})).isEmpty());
        QVERIFY(t.db->takeTrace().isEmpty());
    }

    void duplicateIdOnAddFails()
    {
        TempDb t;
        BehaviorRepo repo(t.db);
        // Puts the added columns in place first, so that the failure below can only come from the
        // insert.
        await(repo.mapByIds({}));
        // The add call takes no id, so a real clash cannot be arranged from outside. The trigger
        // makes the insert fail with the message a clash would give.
        exec(
            t.db,
            "CREATE TRIGGER dup BEFORE INSERT ON behaviors BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, await(repo.add("student", "x", std::nullopt)));
    }

    void awkwardTextIsStoredVerbatim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QStringLiteral("It's \"quoted\"");
        QTest::newRow("sql") << QStringLiteral("x'); DROP TABLE behaviors; --");
        // The trailing tab is trimmed away with the other outer white space, while the line breaks
        // inside the text must survive.
        QTest::newRow("semicolons and breaks") << QStringLiteral("a;b\nc\r\nd\t");
        QTest::newRow("emoji") << QStringLiteral("Hand 🖐️ raise — ok");
        QTest::newRow("long") << QString(10000, u'x');
    }
    void awkwardTextIsStoredVerbatim()
    {
        QFETCH(QString, text);
        TempDb t;
        BehaviorRepo repo(t.db);
        const BehaviorDef d = await(repo.add("teacher_peer", text, text));
        const BehaviorMap m = await(repo.mapByIds({d.id}));
        // Trimming is the one change allowed, so the expected value is the trimmed text and not
        // the text as given.
        QCOMPARE(m.find(d.id)->label, text.trimmed());
        QCOMPARE(*m.find(d.id)->operationalDefinition, text.trimmed());
        // Five original columns and three added ones. The table still having all 8 shows that the
        // text with DROP TABLE was stored as data and not run.
        QCOMPARE(columns(t.db).size(), 8);
    }

    // A lone UTF-16 surrogate (pasted from a broken source) must not take the
    // next character with it: it is stored as U+FFFD.
    void loneSurrogatesLoseNoOtherCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // The first high and the first low surrogate: each is half of a pair and stands for no
        // character alone.
        const QChar high(0xD800), low(0xDC00), fffd(QChar::ReplacementCharacter);
        QTest::newRow("lone high") << QString("x") + high + "y" << QString("x") + fffd + "y";
        QTest::newRow("lone low") << QString("x") + low + "y" << QString("x") + fffd + "y";
        // Here nothing follows the high surrogate, so the replacement must not depend on there
        // being a next unit to look at.
        QTest::newRow("high at the end") << QString("xy") + high << QString("xy") + fffd;
        // A high surrogate followed by a low one is a single valid character, so both units must
        // come through unchanged.
        QTest::newRow("valid pair kept") << QString("x") + QChar(0xD83D) + QChar(0xDE00) + "y"
                                         << QString("x") + QChar(0xD83D) + QChar(0xDE00) + "y";
    }
    void loneSurrogatesLoseNoOtherCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        TempDb t;
        BehaviorRepo repo(t.db);
        const BehaviorDef d = await(repo.add("student", text, text));
        const BehaviorMap m = await(repo.mapByIds({d.id}));
        QCOMPARE(m.find(d.id)->label, stored);
        QCOMPARE(*m.find(d.id)->operationalDefinition, stored);
        // The student's initials take the same text by another route, so they must follow the same
        // replacement rule.
        StudentRepo students(t.db);
        await(students.upsertFixed(text));
        QCOMPARE(await(students.getById("single_student"))->initials, stored);
    }

    void oddRowsFromOtherProgramsReadOrFailCleanly()
    {
        TempDb t;
        // Another program made the table with untyped columns, so values keep their kinds.
        exec(t.db, "DROP TABLE behaviors");
        // The three later columns exist already, so the column checks add nothing, and the missing
        // NOT NULL on actor is what lets the row below hold NULL there.
        exec(t.db, "CREATE TABLE behaviors (behavior_id PRIMARY KEY, student_id, label, operational_definition, "
                   "created_at, archived DEFAULT 0, is_built_in DEFAULT 0, actor)");
        exec(t.db,
             "INSERT INTO behaviors VALUES ('odd', 'single_student', 'Odd', NULL, 1700000000000, 0, 'TRUE', NULL)");
        BehaviorRepo repo(t.db);
        auto m = await(repo.mapByIds({"odd"}));
        QVERIFY(m.find("odd")->isBuiltIn);
        QCOMPARE(m.find("odd")->actor, QStringLiteral("student"));
        // The integer time is milliseconds: 1700000000000 times 1000 gives the microseconds held
        // in the record.
        QCOMPARE(m.find("odd")->createdAt, Micros(1700000000000) * 1000);
        exec(t.db, "INSERT INTO behaviors VALUES ('num', 'single_student', 123, NULL, '2025-01-01', 0, 0, 'student')");
        QVERIFY_THROWS_EXCEPTION(TypeError, await(repo.mapByIds({"num"})));
        // One unreadable row makes the whole listing fail; it is not skipped, so the caller learns
        // of it and does not get a shorter list.
        QVERIFY_THROWS_EXCEPTION(TypeError, await(repo.listForStudent("single_student")));
    }
};

// The tests need an event loop but no windows, so the runner creates a core application. The moc
// file is included below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(RepositoriesTest)
#include "tst_repositories.moc"
