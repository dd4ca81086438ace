/*
 * Runs SQL on one SQLite file through functions looked up by name in a dynamic library. The
 * constructor loads the library and opens the main connection for the creating thread;
 * GetConnection opens a separate one for each other thread on first use. Execute takes the calling
 * thread's connection, and RunStatements prepares, binds and steps the statements of the text in
 * turn, passing rows to a callback. Prepared statements can be kept per connection and must be
 * finalised before it closes. ScopedTransaction sends its BEGIN, COMMIT and ROLLBACK through the
 * same Execute.
 */
#include "jucecorvelllib/src/PresetBrowser/Database.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"

// Declarations only: every function is bound from the loaded library by name.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Counts the retries after the first attempt: a busy statement is tried up to four times with
// three pauses of 50 ms, so 150 ms on top of the waiting that the busy timeout does inside SQLite.
constexpr int kBusyRetries = 3;
constexpr auto kBusyRetryPause = std::chrono::milliseconds(50);
constexpr const char* kCategory = "database";
/** Statements kept per connection; texts built from the user's choices vary without end. */
constexpr std::size_t kMaxKeptStatements = 128;

/** A row callback's failure, carried out of the step loop. */
struct CallbackFailure
{
};
} // namespace

// The slots take their types from sqlite3.h, so calls are type-checked although nothing links
// against SQLite. A new function needs a slot here and a bind line in Load; without the latter the
// slot stays null.
struct Database::Api
{
    decltype(&sqlite3_close) close = nullptr;
    decltype(&sqlite3_open) open = nullptr;
    decltype(&sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&sqlite3_exec) exec = nullptr;
    void* exec_blob = nullptr; // optional; never called
    decltype(&sqlite3_free) free = nullptr;
    decltype(&sqlite3_wal_checkpoint_v2) wal_checkpoint_v2 = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_prepare) prepare = nullptr;
    decltype(&sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&sqlite3_bind_blob) bind_blob = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;
    decltype(&sqlite3_column_bytes) column_bytes = nullptr;
    decltype(&sqlite3_column_blob) column_blob = nullptr;
    // What bound parameters need.
    decltype(&sqlite3_reset) reset = nullptr;
    decltype(&sqlite3_bind_parameter_count) bind_parameter_count = nullptr;
    decltype(&sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&sqlite3_bind_double) bind_double = nullptr;
    decltype(&sqlite3_bind_text) bind_text = nullptr;
    decltype(&sqlite3_bind_null) bind_null = nullptr;
    decltype(&sqlite3_column_count) column_count = nullptr;
    decltype(&sqlite3_column_text) column_text = nullptr;
    decltype(&sqlite3_column_name) column_name = nullptr;
};

// The kept statements of one connection, keyed by the complete SQL text. The cache owns them: they
// are finalised when it is swept or dropped, not after a run.
struct Database::StatementCache
{
    struct Entry
    {
        sqlite3_stmt* statement = nullptr;
        /** Set while a run steps it: a row callback that runs the same text again gets a
            statement of its own. */
        bool running = false;
    };
    std::unordered_map<std::string, Entry> entries;
};

// If the library can't be loaded the object still exists, but `loaded` stays false and Execute
// answers kNotLoaded. A database that can't be opened makes the constructor throw instead.
Database::Database(const std::string& path, const std::string& libraryPath)
    : ownerThread(std::this_thread::get_id()), databasePath(path)
{
    api = new Api();
    if (Load(libraryPath))
    {
        try
        {
            Open();
        }
        catch (...)
        {
            // The destructor doesn't run for an object whose constructor throws, so the function
            // table is freed here.
            delete api;
            api = nullptr;
            throw;
        }
    }
}

Database::~Database()
{
    if (loaded)
    {
        // Statements go before their connection: sqlite3_close refuses with SQLITE_BUSY while
        // prepared statements remain and leaves the connection open. The loop below also closes
        // the connections of other threads, so none of them may still be using the database.
        DropCache(mainConnection);
        api->close(mainConnection);
        for (auto& entry : threadConnections)
        {
            DropCache(entry.second);
            api->close(entry.second);
        }
    }
    threadConnections.clear();
    delete api;
}

bool Database::Load(const std::string& libraryPath)
{
    const std::filesystem::path library(libraryPath);
    std::error_code ec;
    // Only an absolute path is checked up front; a relative name is left to the loader and its
    // search rules. symlink_status looks at the link itself, so a link with a missing target
    // passes here and fails in LoadLib.
    if (library.is_absolute() && !std::filesystem::exists(std::filesystem::symlink_status(library, ec)))
    {
        CLog::LogError(kCategory, "Failed to find sqlite dynamic library ", libraryPath);
        return false;
    }
    if (!sharedLibrary.LoadLib(libraryPath, false))
    {
        CORVELL_LOG_ERROR(kCategory, "sharedLibrary.LoadLib(libraryPath) : Failed to load sqlite dynamic library from ",
                          libraryPath, " (", sharedLibrary.GetLastLoadError(), ")");
        return false;
    }

    bool complete = true;
    // A missing required function only clears `complete`, so the remaining names are still looked
    // up. The slot's own type drives the cast, which keeps each pointer in line with its
    // declaration in Api.
    auto bind = [&](auto& slot, const char* name, bool required)
    {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(sharedLibrary.GetSymbol(name));
        if (slot == nullptr && required)
            complete = false;
    };
    bind(api->close, "sqlite3_close", true);
    bind(api->open, "sqlite3_open", true);
    bind(api->busy_timeout, "sqlite3_busy_timeout", true);
    bind(api->exec, "sqlite3_exec", true);
    api->exec_blob = sharedLibrary.GetSymbol("sqlite3_exec_blob");
    bind(api->free, "sqlite3_free", true);
    bind(api->wal_checkpoint_v2, "sqlite3_wal_checkpoint_v2", true);
    bind(api->errmsg, "sqlite3_errmsg", true);
    bind(api->prepare, "sqlite3_prepare", true);
    bind(api->prepare_v2, "sqlite3_prepare_v2", true);
    bind(api->bind_blob, "sqlite3_bind_blob", true);
    bind(api->step, "sqlite3_step", true);
    bind(api->finalize, "sqlite3_finalize", true);
    bind(api->column_bytes, "sqlite3_column_bytes", true);
    bind(api->column_blob, "sqlite3_column_blob", true);
    bind(api->reset, "sqlite3_reset", true);
    bind(api->bind_parameter_count, "sqlite3_bind_parameter_count", true);
    bind(api->bind_int64, "sqlite3_bind_int64", true);
    bind(api->bind_double, "sqlite3_bind_double", true);
    bind(api->bind_text, "sqlite3_bind_text", true);
    bind(api->bind_null, "sqlite3_bind_null", true);
    bind(api->column_count, "sqlite3_column_count", true);
    bind(api->column_text, "sqlite3_column_text", true);
    bind(api->column_name, "sqlite3_column_name", true);
    if (!complete)
    {
        CLog::LogError(kCategory, "Failed to load sqlite functions");
        return false;
    }
    // Set only when all required functions are there, and before Open runs, because Execute and
    // GetConnection turn callers away while it is false.
    loaded = true;
    return true;
}

void Database::Open()
{
    CLog::LogNotice(kCategory, "openDatabase");
    OpenConnection(databasePath, mainConnection);

    std::string mode;
    // WAL mode is stored in the database file, so the switch is needed only once per file and is
    // skipped when the mode is already set. A failure is logged by Execute and does not stop the
    // opening.
    if (Execute("PRAGMA journal_mode", ReadSingleText, &mode) == SQLITE_OK && mode != "wal" && mode != "WAL")
        Execute("PRAGMA journal_mode=WAL");
    // A negative cache size is in KiB, so this allows about 20 MB. The setting belongs to a
    // connection, and only the main one gets it, since thread connections don't pass through Open.
    Execute("PRAGMA cache_size=-20000");
}

void Database::OpenConnection(const std::string& path, sqlite3*& slot)
{
    const int result = api->open(path.c_str(), &slot);
    if (result != SQLITE_OK)
    {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed.
        // The message belongs to that connection, so it is copied before the close; the slot is
        // then nulled so that nobody uses the closed handle.
        const std::string text = slot != nullptr ? api->errmsg(slot) : "out of memory";
        api->close(slot);
        slot = nullptr;
        throw DatabaseError(result, "Failed to open/create database : " + path + " : " + text);
    }
    api->busy_timeout(slot, busyTimeoutMs);
}

// Gives the creating thread the main connection and any other thread its own, opened on first use.
// Null means that the library isn't loaded or that the thread's connection could not be opened;
// the exception ends here as a log line.
sqlite3* Database::GetConnection()
{
    if (!loaded)
        return nullptr;
    const auto self = std::this_thread::get_id();
    if (self == ownerThread)
        return mainConnection;
    {
        // The lock must be released before OpenThreadConnection, which takes the same
        // non-recursive mutex. The gap does no harm, because only the thread itself adds the entry
        // under its own id.
        std::lock_guard<std::mutex> lock(connectionsMutex);
        const auto found = threadConnections.find(self);
        if (found != threadConnections.end() && found->second != nullptr)
            return found->second;
    }
    try
    {
        OpenThreadConnection();
    }
    catch (const DatabaseError& error)
    {
        CLog::LogError(kCategory, error.what());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(connectionsMutex);
    return threadConnections[self];
}

void Database::OpenThreadConnection()
{
    if (!loaded || std::this_thread::get_id() == ownerThread)
        return;
    std::lock_guard<std::mutex> lock(connectionsMutex);
    auto& slot = threadConnections[std::this_thread::get_id()];
    if (slot == nullptr)
    {
        try
        {
            OpenConnection(databasePath, slot);
        }
        catch (...)
        {
            // The lookup above has already created a null entry, which is taken out again when the
            // opening fails.
            threadConnections.erase(std::this_thread::get_id());
            throw;
        }
    }
}

// Affects only the calling thread's connection. On the creating thread it finds nothing, as the
// main connection is never in this map. A thread should call it before it ends; otherwise the
// connection stays open until the destructor, or until a later thread with a reused id picks it
// up.
void Database::CloseThreadConnection() noexcept
{
    if (!loaded)
        return;
    std::lock_guard<std::mutex> lock(connectionsMutex);
    const auto found = threadConnections.find(std::this_thread::get_id());
    if (found == threadConnections.end())
        return;
    // Done in place and not through DropCache, which would lock the mutex that is already held
    // here.
    if (const auto cache = statementCaches.find(found->second); cache != statementCaches.end())
    {
        for (auto& [text, entry] : cache->second->entries)
            api->finalize(entry.statement);
        statementCaches.erase(cache);
    }
    api->close(found->second);
    threadConnections.erase(found);
}

int Database::Execute(const std::string& sql, DatabaseRowCallback callback, void* data)
{
    static const DatabaseValues none;
    return Execute(sql, none, callback, data);
}

// Failures come back as SQLite result codes, after being logged with the SQL text. An exception
// from the row callback also ends up as a code, with an empty message, which is why a fallback
// text is needed below.
int Database::Execute(const std::string& sql, const DatabaseValues& values, DatabaseRowCallback callback, void* data)
{
    if (!loaded)
        return kNotLoaded;
    CLog::LogNotice(kCategory, "[execute] ", sql);
    sqlite3* connection = GetConnection();
    if (connection == nullptr)
    {
        CLog::LogError(kCategory, "[execute] no connection for: ", sql);
        return SQLITE_CANTOPEN;
    }
    std::string error;
    const int result = RunStatements(connection, sql, values, callback, data, error);
    if (result == SQLITE_OK)
        return SQLITE_OK;
    CLog::LogError(kCategory, "[execute] query failed with error code ", result, " (",
                   error.empty() ? std::string("Unknown sqlite error") : error, "): ", sql);
    return result;
}

// The mutex covers only the lookup. The returned cache is then used without a lock, which relies
// on each connection being used by one thread, as GetConnection hands them out. The cache sits
// behind a pointer, so the reference survives growth of the map.
Database::StatementCache& Database::CacheOf(sqlite3* connection)
{
    std::lock_guard<std::mutex> lock(connectionsMutex);
    auto& cache = statementCaches[connection];
    if (cache == nullptr)
        cache = std::make_unique<StatementCache>();
    return *cache;
}

void Database::DropCache(sqlite3* connection) noexcept
{
    std::lock_guard<std::mutex> lock(connectionsMutex);
    const auto found = statementCaches.find(connection);
    if (found == statementCaches.end())
        return;
    for (auto& [text, entry] : found->second->entries)
        api->finalize(entry.statement);
    statementCaches.erase(found);
}

// Compiles the first statement in the range and sets `tail` to where the next one begins.
// Preparing may have to read the schema, so it can meet another connection's lock as well and is
// retried. On failure `statement` is null and nothing is left to finalise.
int Database::PrepareWithRetries(sqlite3* connection, const char* text, const char* end, sqlite3_stmt*& statement,
                                 const char*& tail, std::string& error)
{
    statement = nullptr;
    tail = nullptr;
    int result = api->prepare_v2(connection, text, static_cast<int>(end - text), &statement, &tail);
    for (int retry = 0; (result == SQLITE_BUSY || result == SQLITE_LOCKED) && retry < kBusyRetries; ++retry)
    {
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + kBusyRetryPause);
        result = api->prepare_v2(connection, text, static_cast<int>(end - text), &statement, &tail);
    }
    if (result != SQLITE_OK)
    {
        error = api->errmsg(connection);
        api->finalize(statement);
        statement = nullptr;
    }
    return result;
}

// All statements of the text share one list of values. For an INSERT with two placeholders
// followed by an UPDATE with one, three values are expected: the INSERT takes the first two and
// the UPDATE the third. The first error ends the run; statements that ran before it are not undone
// unless the caller has a transaction open.
int Database::RunStatements(sqlite3* connection, const std::string& sql, const DatabaseValues& values,
                            DatabaseRowCallback callback, void* data, std::string& error)
{
    const char* next = sql.c_str();
    const char* const end = next + sql.size();
    size_t nextValue = 0;
    StatementCache* cache = reusesStatements ? &CacheOf(connection) : nullptr;
    while (next < end)
    {
        // A text of exactly one statement is prepared once; it is reset, never finalised, after
        // each run.
        StatementCache::Entry* kept = nullptr;
        sqlite3_stmt* statement = nullptr;
        // Only the start of the text can match, as the key is the whole text. A kept statement
        // that is still being stepped further up the call stack is passed over, because resetting
        // it would restart the outer query.
        if (cache != nullptr && next == sql.c_str())
            if (const auto found = cache->entries.find(sql); found != cache->entries.end() && !found->second.running)
                kept = &found->second;
        if (kept != nullptr)
        {
            statement = kept->statement;
            next = end;
        }
        else
        {
            const bool whole = next == sql.c_str();
            const char* tail = nullptr;
            const int result = PrepareWithRetries(connection, next, end, statement, tail, error);
            if (result != SQLITE_OK)
                return result;
            next = tail != nullptr ? tail : end;
            if (statement == nullptr)
                continue; // blanks or a comment
            // Only white space may follow for the text to be kept: "SELECT 1; " qualifies, "SELECT
            // 1; SELECT 2" does not. With two statements under one key, a later run would execute
            // just the first.
            const bool alone = std::all_of(next, end, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
            if (cache != nullptr && whole && alone && !cache->entries.count(sql))
            {
                // At 128 entries all idle statements are dropped at once, not just the oldest, so
                // no record of use is needed.
                if (cache->entries.size() >= kMaxKeptStatements)
                {
                    // Only idle statements go; one that a caller further up still steps stays.
                    for (auto entry = cache->entries.begin(); entry != cache->entries.end();)
                    {
                        if (entry->second.running)
                        {
                            ++entry;
                            continue;
                        }
                        api->finalize(entry->second.statement);
                        entry = cache->entries.erase(entry);
                    }
                }
                // The pointer stays valid while a row callback adds other statements, since
                // unordered_map doesn't move its elements when it grows. The running flag keeps
                // this entry out of the sweep.
                kept = &cache->entries[sql];
                kept->statement = statement;
            }
        }
        if (kept != nullptr)
            kept->running = true;
        // Each run binds every placeholder again, so values left in a kept statement from an
        // earlier run are overwritten.
        int result = BindValues(statement, values, nextValue, error);
        if (result == SQLITE_OK)
            result = StepWithRetries(connection, statement, callback, data, error);
        if (kept != nullptr)
        {
            // Needed after success too: a reset ends the statement's hold on the database, and
            // SQLite refuses new bindings on a statement that was stepped and not reset.
            api->reset(statement);
            kept->running = false;
        }
        else
            api->finalize(statement);
        if (result != SQLITE_OK)
            return result;
    }
    // Surplus values can only be noticed at the end, so the statements have already taken effect
    // when this error is returned.
    if (nextValue != values.size())
    {
        error = "more values than placeholders";
        return SQLITE_RANGE;
    }
    return SQLITE_OK;
}

// `next` carries on across the statements of one text, while SQLite numbers the placeholders of
// each statement from 1.
int Database::BindValues(sqlite3_stmt* statement, const DatabaseValues& values, size_t& next, std::string& error)
{
    const int count = api->bind_parameter_count(statement);
    for (int index = 1; index <= count; ++index)
    {
        if (next >= values.size())
        {
            error = "fewer values than placeholders";
            return SQLITE_RANGE;
        }
        const auto& value = values[next++].Get();
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&value))
            result = api->bind_int64(statement, index, *number);
        else if (const auto* large = std::get_if<std::uint64_t>(&value))
        {
            // SQLite integers are signed 64-bit. 9223372036854775808, one past the largest, would
            // be stored as a negative number, so it is refused.
            if (*large > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            {
                error = "unsigned value out of range";
                return SQLITE_RANGE;
            }
            result = api->bind_int64(statement, index, static_cast<std::int64_t>(*large));
        }
        else if (const auto* real = std::get_if<double>(&value))
            result = api->bind_double(statement, index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            result = api->bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            result = api->bind_null(statement, index);
        if (result != SQLITE_OK)
        {
            error = "bind failed";
            return result;
        }
    }
    return SQLITE_OK;
}

// Steps the statement to its end and calls the callback once per row. The text pointers handed
// over last only until the next step, so a callback has to copy what it wants to keep; a NULL
// column arrives as a null pointer.
int Database::StepWithRetries(sqlite3* connection, sqlite3_stmt* statement, DatabaseRowCallback callback, void* data,
                              std::string& error)
{
    std::vector<char*> texts;
    std::vector<char*> names;
    // A retry starts the statement again: rows delivered before the busy answer are skipped.
    size_t delivered = 0;
    int retries = 0;
    for (;;)
    {
        size_t seen = 0;
        int result = SQLITE_ROW;
        while ((result = api->step(statement)) == SQLITE_ROW)
        {
            // If SQLite reports busy after five rows, `delivered` is 5 and the restarted statement
            // passes over rows 1 to 5; the sixth is the next one handed out. This relies on the
            // rows coming back in the same order.
            if (++seen <= delivered || callback == nullptr)
                continue;
            const int columns = api->column_count(statement);
            texts.resize(static_cast<size_t>(columns));
            names.resize(static_cast<size_t>(columns));
            for (int column = 0; column < columns; ++column)
            {
                texts[static_cast<size_t>(column)] =
                    reinterpret_cast<char*>(const_cast<unsigned char*>(api->column_text(statement, column)));
                names[static_cast<size_t>(column)] = const_cast<char*>(api->column_name(statement, column));
            }
            ++delivered;
            int answer = 0;
            try
            {
                answer = callback(data, columns, texts.data(), names.data());
            }
            catch (...)
            {
                CLog::LogNotice(kCategory, "[execute] PREVIOUS CMD THROW");
                api->reset(statement);
                // The exception must not travel further, or RunStatements would skip its reset or
                // finalize and leave a kept statement marked as running. Callers see SQLITE_ERROR,
                // or SQLITE_BUSY if a retry had already taken place.
                error.clear();
                return retries > 0 ? SQLITE_BUSY : SQLITE_ERROR;
            }
            if (answer != 0)
            {
                api->reset(statement);
                error = "callback requested query abort";
                return SQLITE_ABORT;
            }
        }
        if (result == SQLITE_DONE)
            return SQLITE_OK;
        error = api->errmsg(connection);
        api->reset(statement);
        // The low byte is the primary code. SQLITE_BUSY_SNAPSHOT, for example, is 517, and 517 &
        // 0xff is 5, SQLITE_BUSY, so extended busy codes are retried as well.
        if ((result & 0xff) != SQLITE_BUSY || retries >= kBusyRetries)
            return result & 0xff;
        ++retries;
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + kBusyRetryPause);
    }
}

// A failed query gives 0, which callers can't tell from a stored 0. If several rows come back, the
// last one counts, because ReadSingleText overwrites its target.
int Database::QueryInt(const std::string& sql, const DatabaseValues& values)
{
    std::string text;
    if (Execute(sql, values, ReadSingleText, &text) != SQLITE_OK)
        return 0;
    // A value past the int range (a crafted file's) saturates instead of wrapping.
    return AtoiSaturated(text);
}

// Turns "50%_a" into "50\%\_a". SQLite's LIKE has no escape character by default, so the query
// must add ESCAPE '\' for this to work. The backslash is escaped too, or one in the text would
// swallow the character after it.
std::string Database::EscapeLikeWildcards(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        if (c == '%' || c == '_' || c == '\\')
            escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

bool Database::EmptyDatabase()
{
    if (!loaded)
        return false;
    CLog::LogNotice(kCategory, "EmptyDatabase");
    ScopedTransaction transaction(*this);
    for (const char* kind : { "index", "table" })
    {
        // The names are collected in full before the first DROP, since SQLite won't drop a table
        // while a SELECT is still active on the connection. In the pattern the underscore is
        // escaped, so only names beginning with "sqlite_" are left out, such as those of automatic
        // indexes, which can't be dropped.
        std::vector<std::string> names;
        Execute("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                "ORDER BY rootpage DESC",
                { kind }, CollectFirstColumn, &names);
        // Object names cannot be bound; they come from the file's own catalogue and are quoted
        // as identifiers.
        for (const auto& name : names)
        {
            std::string quoted = "\"";
            for (const char c : name)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            quoted += "\"";
            const std::string statement = std::string(kind == std::string_view("index") ? "DROP INDEX " : "DROP TABLE ")
                                          + quoted;
            CLog::LogDebug(kCategory, statement);
            Execute(statement);
        }
    }
    const bool committed = transaction.Commit();
    if (!committed)
        CLog::LogWarning(kCategory, "Database was not cleaned correctly.");
    // VACUUM is not allowed inside a transaction, so it has to follow the commit.
    Execute("VACUUM");
    return committed;
}

// Works on the calling thread's connection; the null name means all attached databases. `mode` is
// passed straight to SQLite, and neither the result code nor the two frame counts reach the
// caller.
void Database::Checkpoint(int mode)
{
    if (!loaded)
        return;
    sqlite3* connection = GetConnection();
    if (connection == nullptr)
        return;
    int logFrames = 0;
    int checkpointed = 0;
    api->wal_checkpoint_v2(connection, nullptr, mode, &logFrames, &checkpointed);
}

// Expects a vector of strings in `data`. NULL becomes an empty string, so the list has one item
// per row.
int Database::CollectFirstColumn(void* data, int columnCount, char** values, char**)
{
    if (columnCount > 0)
        static_cast<std::vector<std::string>*>(data)->emplace_back(values[0] != nullptr ? values[0] : "");
    return 0;
}

// Expects a string in `data`. It stays untouched when there is no row or more than one column, so
// the caller's initial value acts as the default.
int Database::ReadSingleText(void* data, int columnCount, char** values, char**)
{
    if (columnCount == 1)
        *static_cast<std::string*>(data) = values[0] != nullptr ? values[0] : "";
    return 0;
}

// Expects a pair of list and column count. A negative count is replaced by the column count of the
// first row and then holds for the rest. NULL columns are left out, so positions in the list don't
// map to columns if any value was NULL.
int Database::CollectColumns(void* data, int columnCount, char** values, char**)
{
    auto& [list, count] = *static_cast<std::pair<std::vector<std::string>, int>*>(data);
    if (columnCount <= 0)
        return 0;
    if (count < 0)
        count = columnCount;
    for (int column = 0; column < count && column < columnCount; ++column)
        if (values[column] != nullptr)
            list.emplace_back(values[column]);
    return 0;
}

// Expects a 64-bit unsigned in `data` but accepts only values up to 4294967295. Empty text, NULL
// and larger numbers throw, which StepWithRetries turns into an error code. Digits followed by
// other text pass: "12abc" gives 12.
int Database::ReadSingleUnsigned(void* data, int columnCount, char** values, char**)
{
    if (columnCount != 1)
        return 0;
    const char* text = values[0] != nullptr ? values[0] : "";
    char* endPointer = nullptr;
    errno = 0;
    const unsigned long long number = std::strtoull(text, &endPointer, 10);
    // strtoull turns "-1" into the largest number: a negative count is no count.
    const char* first = text;
    while (std::isspace(static_cast<unsigned char>(*first)) != 0)
        ++first;
    // "-0" is let through, as its value is 0 whatever the sign.
    const bool negative = *first == '-' && number != 0;
    if (endPointer == text || errno == ERANGE || negative || number > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("not an unsigned number");
    *static_cast<std::uint64_t*>(data) = number;
    return 0;
}

namespace
{
/** Takes `connection` out of the open transactions. */
void Forget(std::mutex& mutex, std::unordered_map<sqlite3*, bool>& open, sqlite3* connection)
{
    std::lock_guard<std::mutex> lock(mutex);
    open.erase(connection);
}
} // namespace

// Starts a write transaction on the calling thread's connection; if that fails, `began` stays
// false and the guard does nothing from then on. BEGIN, COMMIT and ROLLBACK go through Execute,
// which picks the connection of the current thread, so a guard has to be created, committed and
// destroyed on one thread.
ScopedTransaction::ScopedTransaction(Database& db) : database(db)
{
    connection = database.GetConnection();
    if (connection == nullptr)
        return;
    // The mutex guards the map only: "BEGIN IMMEDIATE" may wait for another connection's write
    // lock, and that connection needs the mutex to commit and free it.
    bool claimed = false;
    {
        std::lock_guard<std::mutex> lock(database.transactionsMutex);
        // emplace reports false if the connection already has an open transaction. SQLite has no
        // nested BEGIN, so an inner guard stays idle and its Commit returns false, while the outer
        // one keeps control.
        claimed = database.openTransactions.emplace(connection, true).second;
    }
    if (!claimed)
    {
        CLog::LogError(kCategory, "ScopedTransaction: could not begin a transaction on this connection.");
        return;
    }
    // IMMEDIATE takes the write lock now, so a conflict with another writer shows up here and not
    // halfway through the changes.
    if (database.Execute("BEGIN IMMEDIATE") != SQLITE_OK)
    {
        Forget(database.transactionsMutex, database.openTransactions, connection);
        return;
    }
    began = true;
}

// A failed COMMIT leaves `committed` false and the connection registered, so the caller may try
// again or let the destructor roll back.
bool ScopedTransaction::Commit()
{
    if (!began || committed)
        return false;
    committed = database.Execute("COMMIT") == SQLITE_OK;
    if (committed)
        Forget(database.transactionsMutex, database.openTransactions, connection);
    return committed;
}

// Ends one transaction and starts the next under the same guard; the connection stays registered
// in between. Other connections can write between the two, so what was read before the call may be
// outdated after it. True says that the COMMIT went through.
bool ScopedTransaction::CommitAndBegin()
{
    if (!began)
        return false;
    // A failed commit leaves the transaction open; the guard still owns it.
    if (database.Execute("COMMIT") != SQLITE_OK)
        return false;
    committed = false;
    if (database.Execute("BEGIN IMMEDIATE") != SQLITE_OK)
    {
        // No transaction is open any more: the guard has nothing left to commit or undo.
        Forget(database.transactionsMutex, database.openTransactions, connection);
        began = false;
    }
    return true;
}

// Rolls back whatever was begun and not committed, which covers early returns and exceptions.
// Destructors are noexcept by default, so an exception leaving this one would end the program;
// hence the catch-all.
ScopedTransaction::~ScopedTransaction()
{
    if (!began || committed)
        return;
    try
    {
        database.Execute("ROLLBACK");
        Forget(database.transactionsMutex, database.openTransactions, connection);
    }
    catch (...)
    {
    }
}

} // namespace Corvell::JuceCorvellLib
