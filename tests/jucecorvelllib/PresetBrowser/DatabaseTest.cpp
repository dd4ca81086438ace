/*
 * Runs the SQLite wrapper and its transaction guard against real database files in temporary
 * folders. SQL goes in through Execute, and results come back through a row callback that writes
 * to a local behind a void pointer, so each callback has to be paired with the exact type it
 * expects. The first tests cover opening, binding, reading and transactions on one thread. The
 * later ones give threads their own connections and use promises to fix the order of steps,
 * because locking and visibility depend on who wrote or committed first. The last group compares
 * connections that keep prepared statements with one that prepares afresh.
 */
#include "jucecorvelllib/src/PresetBrowser/Database.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <thread>

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::LogCapture;
using KeystrandTest::MakeTempFolder;

namespace
{

// Returns only a path: the file does not exist until a Database opens it, which the test for
// unusable libraries relies on.
std::string TempDatabase(const char* hint)
{
    return (MakeTempFolder(hint) / "db.db3").string();
}

// Collects the first column of the result as texts. A failing statement is recorded as a test
// failure with its SQL, but the rows gathered so far are still returned, so the caller's
// comparison runs as well.
std::vector<std::string> Column(Database& db, const std::string& sql, const DatabaseValues& values = DatabaseValues())
{
    std::vector<std::string> out;
    EXPECT_EQ(db.Execute(sql, values, Database::CollectFirstColumn, &out), 0) << sql;
    return out;
}

} // namespace

TEST(Database, OpensInWriteAheadLogMode)
{
    Database db(TempDatabase("db-wal"));
    ASSERT_TRUE(db.IsLoaded());
    std::string mode;
    EXPECT_EQ(db.Execute("PRAGMA journal_mode", Database::ReadSingleText, &mode), 0);
    EXPECT_EQ(mode, "wal");
}

TEST(Database, UnusableLibraryLeavesItUnloaded)
{
    struct Case
    {
        const char* library;
        const char* logLine;
    };
    // Each library fails at a different stage: a path that does not exist, a real library that
    // lacks the sqlite functions, and a bare name the system loader cannot resolve. Each stage has
    // its own log line.
    const Case cases[] = {
        { "/nonexistent/libsqlite3.so.0", "Failed to find sqlite dynamic library /nonexistent/libsqlite3.so.0" },
        { "libm.so.6", "Failed to load sqlite functions" },
        { "libnot-a-library-at-all.so.9", "Failed to load sqlite dynamic library from" },
    };
    for (const auto& item : cases)
    {
        LogCapture log({ "database notice" });
        const auto path = TempDatabase("db-unloaded");
        Database db(path, item.library);
        EXPECT_FALSE(db.IsLoaded()) << item.library;
        // An object without a library still has to answer calls: Execute returns its own code,
        // QueryInt falls back to 0 and EmptyDatabase reports false. No database file may appear on
        // disk either.
        EXPECT_EQ(db.Execute("CREATE TABLE t (a)"), Database::kNotLoaded);
        EXPECT_EQ(db.QueryInt("SELECT 1"), 0);
        EXPECT_FALSE(db.EmptyDatabase());
        EXPECT_FALSE(std::filesystem::exists(path)) << item.library;
        EXPECT_EQ(log.Count(item.logLine), 1u) << log.AllLines();
    }
}

TEST(Database, UnopenableFileThrowsDatabaseError)
{
    const auto folder = MakeTempFolder("db-unopenable");
    try
    {
        // SQLite creates a missing database file but not missing parent folders, so opening has to
        // fail here. FAIL is reached only if the constructor returns.
        Database db((folder / "missing" / "sub" / "db.db3").string());
        FAIL() << "no error";
    }
    catch (const DatabaseError& error)
    {
        EXPECT_NE(error.code, 0);
        EXPECT_NE(std::string(error.what()).find("Failed to open/create database : "), std::string::npos);
    }
}

TEST(Database, BoundTextArrivesUnchanged)
{
    Database db(TempDatabase("db-hostile"));
    ASSERT_EQ(db.Execute("CREATE TABLE t (name TEXT)"), 0);
    // Each text would change the statement, or be changed itself, if it were pasted into the SQL.
    // The empty text also has to arrive as a text and not as NULL, because name = NULL finds no
    // row.
    const std::string cases[] = {
        "it's",
        "''",
        "'); DROP TABLE t; --",
        "\" OR 1=1 --",
        "back\\slash",
        "100% _under_",
        "",
        "Ünïcödé ✓ 鍵盤",
        "a\nb\tc",
        std::string(10000, 'x'),
    };
    for (const auto& text : cases)
    {
        // Two statements share one value list. The DELETE has no placeholder and takes nothing, so
        // the text goes to the INSERT, and the table holds one row per case.
        ASSERT_EQ(db.Execute("DELETE FROM t; INSERT INTO t (name) VALUES (?)", { text }), 0) << text;
        EXPECT_EQ(Column(db, "SELECT name FROM t WHERE name = ?", { text }), std::vector<std::string>{ text });
        // The count stays 1 as long as the DROP TABLE text was stored and not run.
        EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 1) << text;
    }
}

TEST(Database, ValuesAreSpreadOverTheStatementsInOrder)
{
    Database db(TempDatabase("db-values"));
    ASSERT_EQ(db.Execute("CREATE TABLE t (a INTEGER, b TEXT, c REAL, d)"), 0);
    // Five values serve two statements: the first four fill the first INSERT, and 7 goes to the
    // single placeholder of the second. 1 << 40 is 1099511627776, which shows that integers wider
    // than 32 bits survive.
    ASSERT_EQ(db.Execute("INSERT INTO t VALUES (?, ?, ?, ?); INSERT INTO t VALUES (?, 'x', 0, NULL)",
                         { std::int64_t{ 1 } << 40, "one", 0.5, nullptr, 7 }),
              0);
    // A second member of -1 asks for all columns and holds the column count afterwards. The two
    // rows have eight cells, but d is NULL in both and NULLs are skipped, so six texts remain. The
    // row with 7 comes first because of the ORDER BY.
    std::pair<std::vector<std::string>, int> rows{ {}, -1 };
    ASSERT_EQ(db.Execute("SELECT a, b, c, d FROM t ORDER BY a", Database::CollectColumns, &rows), 0);
    EXPECT_EQ(rows.first, (std::vector<std::string>{ "7", "x", "0.0", "1099511627776", "one", "0.5" }));
    EXPECT_EQ(rows.second, 4);

    struct Case
    {
        const char* sql;
        DatabaseValues values;
    };
    // The number of values must match the placeholders of all statements together: one too few,
    // one too many and none for the second statement are errors. The last case is 2^63, one more
    // than SQLite's largest signed 64-bit integer, and must be refused instead of wrapping to a
    // negative number.
    const Case mismatches[] = {
        { "SELECT ?, ?", { 1 } },
        { "SELECT ?", { 1, 2 } },
        { "SELECT 1; SELECT ?", {} },
        { "SELECT ?", { std::uint64_t{ 1 } << 63 } },
    };
    for (const auto& item : mismatches)
        EXPECT_NE(db.Execute(item.sql, item.values), 0) << item.sql;
}

TEST(Database, RowReaders)
{
    Database db(TempDatabase("db-readers"));
    ASSERT_EQ(db.Execute("CREATE TABLE t (a, b, c); INSERT INTO t VALUES ('a', NULL, 'b'), ('c', 'd', NULL)"), 0);

    std::pair<std::vector<std::string>, int> all{ {}, -1 };
    EXPECT_EQ(db.Execute("SELECT a, b, c FROM t ORDER BY rowid", Database::CollectColumns, &all), 0);
    EXPECT_EQ(all.first, (std::vector<std::string>{ "a", "b", "c", "d" }));

    // A positive second member limits how many columns are taken from the left. With 1, only
    // column a is read, giving "a" and "c".
    std::pair<std::vector<std::string>, int> first{ {}, 1 };
    EXPECT_EQ(db.Execute("SELECT a, b, c FROM t ORDER BY rowid", Database::CollectColumns, &first), 0);
    EXPECT_EQ(first.first, (std::vector<std::string>{ "a", "c" }));

    // The reader overwrites its target on each row, so after two rows the last one, "c", remains.
    // A result with two columns leaves the target alone, and Execute still returns 0.
    std::string text = "before";
    EXPECT_EQ(db.Execute("SELECT a FROM t ORDER BY rowid", Database::ReadSingleText, &text), 0);
    EXPECT_EQ(text, "c");
    EXPECT_EQ(db.Execute("SELECT a, b FROM t", Database::ReadSingleText, &text), 0);
    EXPECT_EQ(text, "c");

    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM t"), 2);
    EXPECT_EQ(db.QueryInt("SELECT a FROM t WHERE 0"), 0);
    // A failing query gives the same 0 as an empty result, so callers cannot tell the two apart
    // from the number.
    EXPECT_EQ(db.QueryInt("SELECT nonsense FROM nowhere"), 0);
    // Numbers outside the range of int are clamped to its ends: 99999999999 becomes 2147483647.
    EXPECT_EQ(db.QueryInt("SELECT '99999999999'"), std::numeric_limits<int>::max());
    EXPECT_EQ(db.QueryInt("SELECT '-99999999999'"), std::numeric_limits<int>::min());

    struct Case
    {
        const char* text;
        int result;
        std::uint64_t value;
    };
    // The target is 64 bits wide, but accepted numbers end at 4294967295, so 4294967296 is already
    // refused. Leading spaces and a plus sign are allowed. A minus sign is refused unless the
    // number is zero, which keeps " -7" from turning into a huge unsigned value.
    const Case numbers[] = {
        { "42", 0, 42 },
        { "  7", 0, 7 },
        { "4294967295", 0, 4294967295ull },
        { "+5", 0, 5 },
        { "-0", 0, 0 },
        { "4294967296", 1, 0 },
        { "18446744073709551615", 1, 0 },
        { "18446744073709551616", 1, 0 },
        { "-1", 1, 0 },
        { " -7", 1, 0 },
        { "abc", 1, 0 },
        { "", 1, 0 },
    };
    for (const auto& item : numbers)
    {
        LogCapture log({ "database notice" });
        std::uint64_t value = 0;
        // A refused text comes back as code 1 and one log line, not as an exception, and the
        // target keeps its initial 0.
        EXPECT_EQ(db.Execute("SELECT ?", { item.text }, Database::ReadSingleUnsigned, &value), item.result)
            << item.text;
        EXPECT_EQ(value, item.value) << item.text;
        EXPECT_EQ(log.Count("[execute] PREVIOUS CMD THROW"), item.result == 0 ? 0u : 1u) << item.text;
    }
}

TEST(Database, LikeWildcardsAreEscaped)
{
    Database db(TempDatabase("db-like"));
    ASSERT_EQ(db.Execute("CREATE TABLE t (name TEXT)"), 0);
    // The names come in pairs, one with a special character and one that an unescaped wildcard or
    // a lost backslash would match too. A bare "_", for instance, would find "axb" as well as
    // "a_b".
    for (const char* name : { "100% piano", "100 piano", "a_b", "axb", "c\\d", "cd" })
        ASSERT_EQ(db.Execute("INSERT INTO t VALUES (?)", { name }), 0);
    struct Case
    {
        const char* search;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        { "%", { "100% piano" } },
        { "_", { "a_b" } },
        { "\\", { "c\\d" } },
        { "0 p", { "100 piano" } },
    };
    for (const auto& item : cases)
    {
        // Escaping puts a character before each %, _ and backslash, so the text grows exactly when
        // it contains one of them. "0 p" stays as it is.
        EXPECT_EQ(Database::EscapeLikeWildcards(item.search).size() > std::string(item.search).size(),
                  std::string(item.search).find_first_of("%_\\") != std::string::npos);
        // Only the outer percent signs act as wildcards. A search for % becomes %\%%, which finds
        // just "100% piano".
        const auto pattern = "%" + Database::EscapeLikeWildcards(item.search) + "%";
        EXPECT_EQ(Column(db, "SELECT name FROM t WHERE name LIKE ? ESCAPE '\\' ORDER BY name", { pattern }), item.found)
            << item.search;
    }
}

TEST(Database, ScopedTransactionCommitsRollsBackAndJoins)
{
    Database db(TempDatabase("db-transaction"));
    ASSERT_EQ(db.Execute("CREATE TABLE t (a)"), 0);
    {
        // The guard goes out of scope without Commit, so its destructor rolls the insert back and
        // the count stays 0.
        ScopedTransaction transaction(db);
        db.Execute("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM t"), 0);

    {
        LogCapture log({ "database notice" });
        ScopedTransaction outer(db);
        db.Execute("INSERT INTO t VALUES (1)");
        {
            // SQLite has no nested BEGIN, so a second guard on the same connection begins nothing.
            // Its Commit returns false, and neither that call nor its destructor may end the outer
            // transaction: row 2 is saved by the outer Commit together with row 1.
            ScopedTransaction inner(db);
            EXPECT_FALSE(inner.Began());
            db.Execute("INSERT INTO t VALUES (2)");
            EXPECT_FALSE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
        EXPECT_EQ(log.Count("ScopedTransaction: could not begin a transaction on this connection."), 1u);
    }
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM t"), 2);

    {
        ScopedTransaction batch(db);
        db.Execute("INSERT INTO t VALUES (3)");
        // Row 3 is made permanent here and a new transaction starts at once. Row 4 falls into that
        // one and is rolled back with the guard, which leaves 1, 2 and 3.
        EXPECT_TRUE(batch.CommitAndBegin());
        db.Execute("INSERT INTO t VALUES (4)");
    }
    EXPECT_EQ(Column(db, "SELECT a FROM t ORDER BY a"), (std::vector<std::string>{ "1", "2", "3" }));
}

TEST(Database, EmptyDatabaseDropsEverythingButKeepsTheVersion)
{
    Database db(TempDatabase("db-empty"));
    // The second table's name contains a space and a double quote, so dropping it works only if
    // names read from the schema are quoted and their quotes doubled.
    ASSERT_EQ(db.Execute("CREATE TABLE a (x); CREATE TABLE \"odd \"\"name\" (y); CREATE INDEX ax ON a (x); "
                         "PRAGMA user_version = 49"),
              0);
    EXPECT_TRUE(db.EmptyDatabase());
    // Names beginning with sqlite are reserved for SQLite's own tables and are left out of the
    // count.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite%'"), 0);
    EXPECT_EQ(db.QueryInt("PRAGMA user_version"), 49);
}

TEST(Database, EachThreadHasItsOwnConnectionAndTransaction)
{
    const auto path = TempDatabase("db-threads");
    Database db(path);
    ASSERT_EQ(db.Execute("CREATE TABLE t (a)"), 0);

    // The two promises hold the threads in step: the worker inserts, this thread reads, then the
    // worker commits. Without them the read could fall before the insert or after the commit and
    // prove nothing.
    std::promise<void> written;
    std::promise<void> checked;
    std::thread worker([&]
    {
        // The connection belongs to the calling thread, so the worker opens and closes it itself,
        // and its guard has to be gone before the close.
        db.OpenThreadConnection();
        EXPECT_NE(db.GetConnection(), nullptr);
        {
            ScopedTransaction transaction(db);
            EXPECT_TRUE(transaction.Began());
            db.Execute("INSERT INTO t VALUES (1)");
            written.set_value();
            checked.get_future().wait();
            EXPECT_TRUE(transaction.Commit());
        }
        db.CloseThreadConnection();
    });
    written.get_future().wait();
    // The worker's open transaction is invisible here and does not swallow this thread's guard.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM t"), 0);
    checked.set_value();
    worker.join();
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM t"), 1);
}

// A guard waiting for the write lock must not keep the holder from committing: the holder's
// commit comes at once, and the waiting guard then begins a transaction of its own.
TEST(Database, AGuardWaitingForTheWriteLockLetsTheHolderCommit)
{
    enum class Then
    {
        kDrop,
        kCommit,
        kCommitAndBegin
    };
    struct Case
    {
        const char* what;
        Then then;
        // Rows expected at the end. For the last case, row 2 is saved by CommitAndBegin and row 3
        // by the Commit after it, so all three are there.
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        { "the second guard is dropped", Then::kDrop, { "1" } },
        { "the second guard commits", Then::kCommit, { "1", "2" } },
        { "the second guard commits and begins", Then::kCommitAndBegin, { "1", "2", "3" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Database db(TempDatabase("db-two-guards"));
        ASSERT_EQ(db.Execute("CREATE TABLE t (a)"), 0);

        // Takes the write lock before the other thread exists, so the second guard always finds it
        // held.
        ScopedTransaction holder(db);
        ASSERT_TRUE(holder.Began());
        db.Execute("INSERT INTO t VALUES (1)");

        std::promise<void> opening;
        // These plain flags are written by the other thread and read only after join, which orders
        // the accesses, so no atomics are needed.
        bool began = false;
        bool committed = false;
        std::thread other([&] {
            // As the background scan does: a connection of its own.
            db.OpenThreadConnection();
            {
                // Signalled before the guard is built, because its constructor waits for the lock.
                // Signalling afterwards would leave both threads waiting for each other until the
                // busy wait ran out.
                opening.set_value();
                ScopedTransaction second(db);
                began = second.Began();
                db.Execute("INSERT INTO t VALUES (2)");
                if (c.then == Then::kCommit)
                    committed = second.Commit();
                else if (c.then == Then::kCommitAndBegin)
                {
                    committed = second.CommitAndBegin();
                    db.Execute("INSERT INTO t VALUES (3)");
                    committed = committed && second.Commit();
                }
            }
            // The inner scope has ended the second guard by now, so a pending rollback has run
            // while its connection was still open.
            db.CloseThreadConnection();
        });
        opening.get_future().wait();
        // The other guard is now waiting for the write lock this one holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Only the commit is timed. The sleep and the other thread's work stay outside the
        // measurement.
        const auto committing = std::chrono::steady_clock::now();
        EXPECT_TRUE(holder.Commit());
        const auto waited = std::chrono::steady_clock::now() - committing;
        other.join();

        // A generous bound for a busy machine; the wait it guards against lasted about 4 s.
        EXPECT_LT(waited, std::chrono::milliseconds(500));
        EXPECT_TRUE(began) << "the second guard runs inside a transaction of its own";
        EXPECT_EQ(committed, c.then != Then::kDrop);
        // A dropped guard's statements are undone: they ran inside its transaction.
        EXPECT_EQ(Column(db, "SELECT a FROM t ORDER BY a"), c.rows);
    }
}

TEST(Database, BusyFileIsRetriedAndFailsOnlyWhenHeldTooLong)
{
    struct Case
    {
        std::chrono::milliseconds held;
        int result;
    };
    // A lock held for 1800 ms is outlasted by the retries. One held for 6000 ms is not, and the
    // insert ends with 5, SQLite's code for a busy database.
    const Case cases[] = {
        { std::chrono::milliseconds(1800), 0 },
        { std::chrono::milliseconds(6000), 5 },
    };
    for (const auto& item : cases)
    {
        const auto path = TempDatabase("db-busy");
        Database db(path);
        ASSERT_EQ(db.Execute("CREATE TABLE t (a)"), 0);
        std::promise<void> locked;
        std::thread holder([&]
        {
            // A second Database on the same path has its own connection, so its write lock really
            // blocks db. The promise is set after the insert, when the lock is surely held.
            Database other(path);
            ScopedTransaction transaction(other);
            other.Execute("INSERT INTO t VALUES (0)");
            locked.set_value();
            std::this_thread::sleep_for(item.held);
            transaction.Commit();
        });
        locked.get_future().wait();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(db.Execute("INSERT INTO t VALUES (1)"), item.result);
        const auto waited = std::chrono::steady_clock::now() - started;
        holder.join();
        if (item.result != 0)
        {
            // A failure has to come after a real wait. Giving up at once with code 5 would pass
            // the check above but not this one.
            EXPECT_GE(waited, std::chrono::milliseconds(4000));
        }
        // Readers are never blocked by the writer.
        EXPECT_GE(db.QueryInt("SELECT COUNT(*) FROM t"), 1);
    }
}

namespace
{

/** What one scripted run returned: its code and every row's texts ("<null>" for NULL). */
struct RunRecord
{
    int code = 0;
    std::vector<std::string> rows;
    bool operator==(const RunRecord&) const = default;
};

// One Execute call of a script: the text, its values, and how the row callback behaves while the
// statement is running.
struct ScriptStep
{
    const char* sql;
    DatabaseValues values;
    enum Callback
    {
        kCollect,
        kNestSameText, ///< each row runs the same text again from inside the callback
        // The callback returns non-zero, which tells SQLite to stop the statement early.
        kAbortAtFirst,
        // The callback throws. The exception must not leave Execute, or the script would end
        // there; it has to turn into a return code.
        kThrowAtFirst,
    } callback = kCollect;
};

// What RecordRow receives through its void pointer. The pointers are not owned and need to stay
// valid only for one Execute call. depth is 0 for the outer run and 1 for a nested one.
struct ScriptRun
{
    Database* db = nullptr;
    const ScriptStep* step = nullptr;
    RunRecord* record = nullptr;
    int depth = 0;
};

// Joins the columns with bars, so a row of 1 and NULL becomes "1|<null>", and then acts as the
// step asks. Returning 0 continues with the next row.
int RecordRow(void* data, int columns, char** values, char**)
{
    auto& run = *static_cast<ScriptRun*>(data);
    std::string row;
    for (int column = 0; column < columns; ++column)
        row += (column > 0 ? "|" : "") + std::string(values[column] != nullptr ? values[column] : "<null>");
    run.record->rows.push_back(row);
    switch (run.step->callback)
    {
        case ScriptStep::kNestSameText:
            // The nested run uses this same callback, so without the depth check it would nest
            // without end.
            if (run.depth == 0)
            {
                // The copy shares the record, so nested rows land between the outer ones. For two
                // rows the list is: outer row 1, nested rows 1 and 2, "nested 0", outer row 2, and
                // then the same nested lines again.
                ScriptRun inner = run;
                inner.depth = 1;
                run.record->rows.push_back(
                    "nested " + std::to_string(run.db->Execute(run.step->sql, run.step->values, RecordRow, &inner)));
            }
            return 0;
        case ScriptStep::kAbortAtFirst: return 1;
        case ScriptStep::kThrowAtFirst: throw std::runtime_error("row refused");
        default: return 0;
    }
}

// Runs all steps even when some fail. The codes are part of the result, so errors are compared
// like rows.
std::vector<RunRecord> RunScript(Database& db, const std::vector<ScriptStep>& script)
{
    std::vector<RunRecord> records;
    for (const auto& step : script)
    {
        RunRecord record;
        ScriptRun run{ &db, &step, &record, 0 };
        record.code = db.Execute(step.sql, step.values, RecordRow, &run);
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

TEST(Database, KeptStatementsAnswerAsFreshlyPreparedOnes)
{
    using S = ScriptStep;
    // The same texts return after failed constraints, wrong value counts, nesting, an abort and an
    // exception. These are the moments when a kept statement could carry over old values or an
    // unfinished step. Later steps change the schema below it, and the text with trailing blanks
    // covers a near match.
    const std::vector<ScriptStep> script = {
        { "CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT UNIQUE)", {} },
        { "INSERT INTO t (a, b) VALUES (?, ?)", { 1, "one" } },
        { "INSERT INTO t (a, b) VALUES (?, ?)", { 2, "two" } },
        { "INSERT INTO t (a, b) VALUES (?, ?)", { 3, "one" } }, // unique constraint
        { "INSERT INTO t (a, b) VALUES (?, ?)", { 4 } },        // fewer values
        { "INSERT INTO t (a, b) VALUES (?, ?)", { 5, "five", 6 } },
        { "INSERT INTO t (a, b) VALUES (?, ?)", { std::uint64_t{ 1 } << 63, "big" } },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 0 } },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 2 } },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 0 }, S::kNestSameText },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 0 }, S::kAbortAtFirst },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 0 }, S::kThrowAtFirst },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 1 } },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a  ", { 1 } },
        { "SELECT a FROM t; SELECT b FROM t WHERE a = ?", { 2 } },
        { "SELECT a FROM t; SELECT b FROM t WHERE a = ?", { 1 } },
        { "-- nothing\n", {} },
        { "SELECT nothing FROM nowhere", {} },
        { "BEGIN IMMEDIATE", {} },
        { "UPDATE t SET b = ? WHERE a = ?", { "uno", 1 } },
        { "ROLLBACK", {} },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 0 } },
        // The table is replaced under the kept statements.
        { "DROP TABLE t", {} },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 0 } },
        { "INSERT INTO t (a, b) VALUES (?, ?)", { 1, "one" } },
        { "CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT, c TEXT DEFAULT 'c')", {} },
        { "INSERT INTO t (a, b) VALUES (?, ?)", { 7, "seven" } },
        { "SELECT a, b FROM t WHERE a >= ? ORDER BY a", { 0 } },
        { "SELECT * FROM t", {} },
        { "VACUUM", {} },
        { "SELECT * FROM t", {} },
    };
    Database kept(TempDatabase("db-kept"));
    Database fresh(TempDatabase("db-fresh"));
    // Has to be set before the script runs, since this database supplies the reference answers.
    fresh.SetReusesStatements(false);
    const auto expected = RunScript(fresh, script);
    const auto actual = RunScript(kept, script);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t index = 0; index < script.size(); ++index)
    {
        // No codes are written down as expected. The run that prepares each statement afresh
        // decides what is right, errors included.
        EXPECT_EQ(actual[index].code, expected[index].code) << index << ": " << script[index].sql;
        EXPECT_EQ(actual[index].rows, expected[index].rows) << index << ": " << script[index].sql;
    }
    // SQLite refuses to drop a table while a statement on the same connection is still stepping,
    // so this also checks that the nested, aborted and throwing runs left none open.
    EXPECT_TRUE(kept.EmptyDatabase());
}

TEST(Database, ManyDifferentTextsStayCorrect)
{
    // More texts than a connection keeps, one of them still stepping while the others pass.
    Database db(TempDatabase("db-many"));
    ASSERT_EQ(db.Execute("CREATE TABLE t (a INTEGER)"), 0);
    ASSERT_EQ(db.Execute("INSERT INTO t VALUES (1), (2), (3)"), 0);
    struct Outer
    {
        Database* db;
        int rows = 0;
        int failures = 0;
    } outer{ &db };
    // The lambda captures nothing, so that it converts to the plain function pointer Execute
    // takes; its state travels through the data pointer instead.
    const int code = db.Execute(
        "SELECT a FROM t ORDER BY a",
        [](void* data, int, char** values, char**) -> int
        {
            auto& state = *static_cast<Outer*>(data);
            ++state.rows;
            // Each of the three rows runs 300 different texts while the outer SELECT is in
            // mid-step, so making room for new statements must not discard the one in use. For row
            // 2 and index 5 the answer has to be "7".
            for (int index = 0; index < 300; ++index)
            {
                const std::string sql = "SELECT a + " + std::to_string(index) + " FROM t WHERE a = ?";
                std::string text;
                if (state.db->Execute(sql, { std::atoi(values[0]) }, Database::ReadSingleText, &text) != 0
                    || text != std::to_string(std::atoi(values[0]) + index))
                    ++state.failures;
            }
            return 0;
        },
        &outer);
    EXPECT_EQ(code, 0);
    // All three rows must arrive: a lost or restarted outer statement would change the count even
    // if each inner answer were right.
    EXPECT_EQ(outer.rows, 3);
    EXPECT_EQ(outer.failures, 0);
}

TEST(Database, ThreadConnectionClosesWithItsKeptStatements)
{
    const auto path = TempDatabase("db-thread-kept");
    Database db(path);
    ASSERT_EQ(db.Execute("CREATE TABLE t (a)"), 0);
    // Each round uses a new thread and joins it before the next, so the count is exactly round +
    // 1. The insert has the same text each time, but a statement kept by a closed connection must
    // not be used again.
    for (int round = 0; round < 3; ++round)
    {
        std::thread worker([&]
        {
            db.OpenThreadConnection();
            EXPECT_EQ(db.Execute("INSERT INTO t VALUES (?)", { round }), 0);
            EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM t"), round + 1);
            db.CloseThreadConnection();
        });
        worker.join();
    }
    // A kept statement left unfinalised would keep the closed connection's file open and busy.
    EXPECT_TRUE(db.EmptyDatabase());
}
