#pragma once

/** The preset database file: the SQLite library loaded at run time, a connection per thread,
    and statements whose values always travel as bound parameters.

    The library is the system's "libsqlite3.so.0", opened with dlopen and bound by name; it is
    never linked into the module. Every value (names, paths, search text, keys) goes through a
    "?" placeholder, never into the SQL text.
    @code
    Database db(presetsRoot + "/db.db3");
    std::vector<std::string> names;
    db.Execute("SELECT name FROM Packs WHERE factory = ?", { 1 }, Database::CollectFirstColumn, &names);
    {
        ScopedTransaction transaction(db);
        db.Execute("INSERT INTO Status (name, value, timestamp) VALUES (?, ?, ?)", { "DBUpdate", "1", now });
        transaction.Commit();
    }
    @endcode

    The thread that constructs the Database uses the main connection. Every other thread gets a
    connection of its own (OpenThreadConnection, or on its first statement), so no thread ever
    runs inside another thread's transaction. A busy file retries one statement at a time.
*/

#include "basictools/resources/DynamicLibrary.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Corvell::JuceCorvellLib
{

/** A row callback: the caller's data, the column count, the column texts (null for NULL) and
    the column names; returns 0 to go on, non-zero to stop the statement. May throw: the
    statement then fails with code 1. */
using DatabaseRowCallback = int (*)(void* data, int columnCount, char** values, char** names);

/** A value bound to one "?" of a statement. */
class DatabaseValue
{
public:
    DatabaseValue() = default;
    DatabaseValue(std::nullptr_t) {}
    DatabaseValue(bool value) : mValue(static_cast<std::int64_t>(value ? 1 : 0)) {}
    DatabaseValue(int value) : mValue(static_cast<std::int64_t>(value)) {}
    DatabaseValue(unsigned value) : mValue(static_cast<std::int64_t>(value)) {}
    DatabaseValue(long value) : mValue(static_cast<std::int64_t>(value)) {}
    DatabaseValue(long long value) : mValue(static_cast<std::int64_t>(value)) {}
    /** Values above the signed 64-bit range are refused when bound (never wrapped). */
    DatabaseValue(unsigned long value) : mValue(static_cast<std::uint64_t>(value)) {}
    DatabaseValue(unsigned long long value) : mValue(static_cast<std::uint64_t>(value)) {}
    DatabaseValue(double value) : mValue(value) {}
    DatabaseValue(std::string value) : mValue(std::move(value)) {}
    DatabaseValue(const char* value) : mValue(std::string(value != nullptr ? value : "")) {}
    DatabaseValue(std::string_view value) : mValue(std::string(value)) {}

    using Storage = std::variant<std::monostate, std::int64_t, std::uint64_t, double, std::string>;
    const Storage& Get() const noexcept { return mValue; }

private:
    Storage mValue;
};

using DatabaseValues = std::vector<DatabaseValue>;

/** A connection to the database file could not be opened or created. */
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(int errorCode, const std::string& message) : std::runtime_error(message), code(errorCode) {}
    std::int32_t code = 0;
};

class Database
{
public:
    /** The result of every statement while the library is not loaded. */
    static constexpr int kNotLoaded = 57005;
    /** The busy wait of every connection, before the statement retries. */
    static constexpr int kBusyTimeoutMs = 1000;
    /** The system library, found by the loader through its soname. */
    static constexpr const char* kLibraryName = "libsqlite3.so.0";

    /** Loads the library and opens the main connection on `databasePath`; throws DatabaseError
        when the file cannot be opened or created. A library that cannot be loaded or lacks a
        function leaves the Database unloaded: every statement then returns kNotLoaded. */
    explicit Database(const std::string& databasePath, const std::string& libraryPath = kLibraryName);
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool IsLoaded() const noexcept { return loaded; }
    const std::string& GetPath() const noexcept { return databasePath; }

    /** Runs one or several statements on the calling thread's connection; returns the library's
        result code (0 on success). Never throws; a failure is logged. */
    int Execute(const std::string& sql, DatabaseRowCallback callback = nullptr, void* data = nullptr);
    /** The same with `values` bound in order to the "?" placeholders of the statements. */
    int Execute(const std::string& sql, const DatabaseValues& values, DatabaseRowCallback callback = nullptr,
                void* data = nullptr);

    /** The first column of the last row as an int; 0 for no row, no number or a failure. */
    int QueryInt(const std::string& sql, const DatabaseValues& values = {});

    /** `text` with the LIKE wildcards "%", "_" and the escape "\" escaped by "\", for a pattern
        used with ESCAPE '\'. */
    static std::string EscapeLikeWildcards(std::string_view text);

    /** Drops every table and index of the file, then vacuums; false when the drops could not
        be committed (they are then rolled back). */
    bool EmptyDatabase();

    /** A write-ahead-log checkpoint on the calling thread's connection (0 passive, 1 full). */
    void Checkpoint(int mode);

    /** The calling thread's connection: the main one on the constructing thread, else the
        thread's own (opened on first use). Null when unloaded or when the open failed. */
    sqlite3* GetConnection();

    /** Opens the calling thread's own connection unless it has one; throws DatabaseError. */
    void OpenThreadConnection();
    /** Closes the calling thread's own connection. */
    void CloseThreadConnection() noexcept;

    /** Whether a text of one statement is prepared once per connection and kept for its next
        run (the default), or prepared and finalised on every run. */
    void SetReusesStatements(bool reuse) noexcept { reusesStatements = reuse; }

    // Row readers, for the data pointer named.
    /** std::vector<std::string>: appends the first column (NULL as empty). */
    static int CollectFirstColumn(void* data, int columnCount, char** values, char** names);
    /** std::string: a row of exactly one column replaces the text; the last row wins. */
    static int ReadSingleText(void* data, int columnCount, char** values, char** names);
    /** std::pair<std::vector<std::string>, int>: appends columns 0..N-1 that are not NULL; a
        negative N becomes the first row's column count. */
    static int CollectColumns(void* data, int columnCount, char** values, char** names);
    /** std::uint64_t: a row of exactly one column is parsed as an unsigned decimal number; a
        text that is no number throws (the statement then fails). */
    static int ReadSingleUnsigned(void* data, int columnCount, char** values, char** names);

private:
    friend class ScopedTransaction;
    struct Api;
    struct StatementCache;

    bool Load(const std::string& libraryPath);
    void Open();
    void OpenConnection(const std::string& path, sqlite3*& slot);
    int RunStatements(sqlite3* connection, const std::string& sql, const DatabaseValues& values,
                      DatabaseRowCallback callback, void* data, std::string& error);
    int StepWithRetries(sqlite3* connection, sqlite3_stmt* statement, DatabaseRowCallback callback, void* data,
                        std::string& error);
    int BindValues(sqlite3_stmt* statement, const DatabaseValues& values, size_t& next, std::string& error);
    int PrepareWithRetries(sqlite3* connection, const char* text, const char* end, sqlite3_stmt*& statement,
                           const char*& tail, std::string& error);
    StatementCache& CacheOf(sqlite3* connection);
    /** Finalises the kept statements of `connection`, which must be idle, before it closes. */
    void DropCache(sqlite3* connection) noexcept;

    Api* api = nullptr;
    DynamicLibrary sharedLibrary;
    sqlite3* mainConnection = nullptr;
    std::thread::id ownerThread;
    std::mutex connectionsMutex;
    std::unordered_map<std::thread::id, sqlite3*> threadConnections;
    /** The kept statements of each connection, used only on the connection's own thread; the
        map itself is guarded by connectionsMutex. */
    std::unordered_map<sqlite3*, std::unique_ptr<StatementCache>> statementCaches;
    bool reusesStatements = true;
    std::string databasePath;
    int busyTimeoutMs = kBusyTimeoutMs;
    bool loaded = false;
    std::mutex transactionsMutex;
    std::unordered_map<sqlite3*, bool> openTransactions;
};

/** One write transaction on the calling thread's connection, rolled back unless committed.
    "BEGIN IMMEDIATE" takes the write lock at once, so a read inside the transaction never
    meets a write of another connection that would make it impossible to commit.
    @code
    ScopedTransaction transaction(db);
    db.Execute("DELETE FROM Featured WHERE instrument_key = ?", { key });
    transaction.Commit();
    @endcode
    A second guard on a connection that already has one joins it: its Commit returns false. */
class ScopedTransaction
{
public:
    explicit ScopedTransaction(Database& database);
    ~ScopedTransaction();

    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    /** True only when this guard began the transaction and "COMMIT" succeeded. */
    bool Commit();
    /** Commits and begins a new transaction at once (cuts a long batch of writes). */
    bool CommitAndBegin();
    /** Whether this guard began a transaction of its own. */
    bool Began() const noexcept { return began; }

private:
    Database& database;
    sqlite3* connection = nullptr;
    bool committed = false;
    bool began = false;
};

} // namespace Corvell::JuceCorvellLib
