#pragma once

/** The process-wide diagnostic log.

    Every message carries a category (a free-form string such as "gui") and a level. The log
    is silent until `log.conf` (or a caller of InitLog) switches on console output or names an
    output file; a silent log drops a message after testing two atomic flags, before any
    argument is formatted.
    @code
    Corvell::CLog::Log("preset", Corvell::kLogWarning, "Preset not found: ", name, " (", index, ")");
    CORVELL_LOG_ERROR("gui", "Cannot open ", path);      // "File.cpp:42 [Function] Cannot open ..."
    @endcode

    Any thread may log, the audio thread included: a message for a category that does not
    pass takes no lock and allocates nothing. Lines that pass are written under a short lock.
*/

#include "basictools/resources/CSingleton.h"
#include "basictools/stlutils/utils.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell
{

enum LogLevel : int
{
    kLogDebug = 0,
    kLogInfo,
    kLogNotice,
    kLogWarning,
    kLogError,
    kLogExcept,
    kLogAssert
};

/** The level names used in `log.conf` and in the level column of every line. */
inline constexpr std::array<std::string_view, 7> kLogLevelNames = {
    "debug", "info", "notice", "warning", "error", "except", "assert"
};

/** The name of a level, or "?" outside 0..6. */
constexpr std::string_view GetLogLevelName(int level) noexcept
{
    return (level >= 0 && level < static_cast<int>(kLogLevelNames.size())) ? kLogLevelNames[static_cast<size_t>(level)]
                                                                           : std::string_view("?");
}

/** The settings read from `log.conf`, and the output file once it is open. */
struct LogConfig
{
    std::map<std::string, int32_t, std::less<>> mCategoryLevels; ///< minimum level per category
    std::string mOutputFile;        ///< output file; the final name once the file is open
    int32_t mLogRotate = 0;         ///< number of rotating files; 0 or less: no rotation
    bool mExtendedFilename = true;  ///< append the time-stamp suffix to the file name
    bool mLogInRelease = false;     ///< console (standard output) output
    bool mLogOutputColors = true;   ///< colour warning and error lines on the console
    bool mFileOutputActive = false; ///< the output file is open and standard output points into it
    std::ofstream mFileStream;      ///< the output file
};

/** A call site's memory of whether its category and level pass, so that a message of a
    disabled category costs a comparison instead of a category lookup. The answer is tied to
    the log's configuration generation and is checked again whenever the categories, the
    outputs or the log itself change. Declared once per call site by CORVELL_LOG_AT.
    @code
    CORVELL_LOG_AT("voices", Corvell::kLogDebug, "stolen voice ", index);
    @endcode
*/
class LogSite
{
public:
    constexpr LogSite(std::string_view category, int level) noexcept : mCategory(category), mLevel(level) {}
    LogSite(const LogSite&) = delete;
    LogSite& operator=(const LogSite&) = delete;

    std::string_view GetCategory() const noexcept { return mCategory; }
    int GetLevel() const noexcept { return mLevel; }

private:
    friend class CLog;
    const std::string_view mCategory;
    const int mLevel;
    // generation << 1 | passes; 0 before the first message (generations start at 1).
    std::atomic<uint64_t> mDecision { 0 };
};

class CLog : public CSingleton<CLog>
{
public:
    /** An extra receiver of every written line (the editor's log view). Not owned. */
    class Output
    {
    public:
        /** Receives one finished line, ending with a newline, on the logging thread. */
        virtual void Write(const std::string& line) = 0;
        virtual ~Output() = default;
    };

    /** Categories met at run time that `log.conf` does not list are remembered in a fixed
        table; beyond it (or for longer names) they still log at "warning", unremembered. */
    static constexpr size_t kMaxRuntimeCategories = 256;
    static constexpr size_t kMaxRuntimeCategoryLength = 63;

    /** The level of a category that `log.conf` does not list. */
    static constexpr int kDefaultCategoryLevel = kLogWarning;

    CLog();
    ~CLog() override;

    /** Reads a configuration file and (re)opens the output. Callers hold GetMutex().
        `outputOverride`, when not empty, replaces the configured output file; `reportMissing`
        asks for a message when the configuration file does not exist. Never throws. */
    void InitLog(const std::string& configPath, const std::string& outputOverride, bool reportMissing);

    /** Parses a `log.conf`; defaults when it cannot be opened. Messages go to standard output. */
    static LogConfig ParseConfigFile(const std::string& path);

    /** Opens the output file at `path` (updated to the final name: desktop folder for a bare
        name, rotation index or time stamp) and redirects standard output into it. */
    void OpenOutputFile(std::string& path, bool timeStamp, int32_t rotation);

    /** Whether a message of `level` passes `category`. Lock-free; allocation-free. */
    bool IsLogEnabled(std::string_view category, int level) noexcept;

    /** The finished line for a message, newline included. */
    std::string FormatLine(std::string_view category, int level, std::string_view message) const;
    std::string FormatLine(std::string_view category, int level, const std::ostringstream& message) const;

    /** Formats and writes one line to the file or the console, and to the Output. */
    void WriteLine(std::string_view category, int level, std::string_view message);
    void WriteLine(std::string_view category, int level, const std::ostringstream& message);

    /** The front end: inserts every value into a string stream and writes one line when the
        category passes. Returns at once when the log is silent. Never throws. */
    template <typename... Args>
    static void Log(std::string_view category, int level, const Args&... values) noexcept
    {
        // A silent log costs one load; the instance is still made by the first message, which
        // its time origin counts from.
        if (sActiveOutputLogs.load(std::memory_order_relaxed) == 0)
        {
            if (!IsCreated()) [[unlikely]]
                GetInstance();
            return;
        }
        CLog* log = GetExistingInstance();
        if (log == nullptr) [[unlikely]]
            log = GetInstance();
        if (log->IsLogEnabled(category, level))
            WriteValues(log, category, level, values...);
    }

    /** The front end of a call site with a fixed category and level: the site remembers the
        answer of the category check for the current configuration. Never throws. */
    template <typename... Args>
    static void Log(LogSite& site, const Args&... values) noexcept
    {
        if (sActiveOutputLogs.load(std::memory_order_relaxed) == 0)
        {
            if (!IsCreated()) [[unlikely]]
                GetInstance();
            return;
        }
        const uint64_t generation = sConfigGeneration.load(std::memory_order_acquire);
        if (site.mDecision.load(std::memory_order_relaxed) == generation << 1)
            return;
        LogAtSite(site, generation, values...);
    }

    template <typename... Args>
    static void LogDebug(std::string_view category, const Args&... values) noexcept { Log(category, kLogDebug, values...); }
    template <typename... Args>
    static void LogNotice(std::string_view category, const Args&... values) noexcept { Log(category, kLogNotice, values...); }
    template <typename... Args>
    static void LogWarning(std::string_view category, const Args&... values) noexcept { Log(category, kLogWarning, values...); }
    template <typename... Args>
    static void LogError(std::string_view category, const Args&... values) noexcept { Log(category, kLogError, values...); }

    /** Held by the callers of InitLog while they (re)initialize the log. */
    std::mutex& GetMutex() noexcept { return mMutex; }

    /** Sets (or clears, with null) the extra receiver; once it returns, the previous
        receiver gets no further line. */
    void SetOutput(Output* output);
    Output* GetOutput() const noexcept { return mOutput.load(std::memory_order_acquire); }

    /** The folder a configured output path may name besides the Desktop; by default
        "<data root>/logs". Relative configured paths resolve against it. */
    void SetLogFolder(std::string folder);
    std::string GetLogFolder() const;

    /** Whether console or file output is on (the log is not silent). */
    bool IsActive() const noexcept
    {
        return mConsoleActive.load(std::memory_order_acquire) || mFileActive.load(std::memory_order_acquire);
    }
    bool IsFileOutputActive() const noexcept { return mFileActive.load(std::memory_order_acquire); }

    /** The final name of the output file (empty when none is set). */
    std::string GetOutputFile() const;

    /** The configured levels together with the categories met since, at their level. */
    std::map<std::string, int32_t, std::less<>> GetCategoryLevels() const;

    /** Creation time in 100-ns ticks since 1970-01-01 UTC. */
    int64_t GetStartTicks() const noexcept { return mStartTicks; }

    /** The current time in 100-ns ticks since 1970-01-01 UTC. */
    static int64_t GetCurrentTicks() noexcept;

    /** The output file's time stamp for `ticks`, in local time: "2024_Mar_05_14-03-09". */
    static std::string FormatTimeStamp(int64_t ticks);

    /** Console column width of the category. */
    int32_t GetCategoryWidth() const noexcept { return mCategoryWidth; }

private:
    struct CategorySnapshot;
    struct RuntimeCategory
    {
        std::atomic<int> state { 0 }; // 0 free, 1 being written, 2 ready
        char name[kMaxRuntimeCategoryLength + 1] {};
    };

    void OpenOutputFileLocked(std::string& path, bool timeStamp, int32_t rotation);
    void PublishCategories(const std::map<std::string, int32_t, std::less<>>& levels);
    bool FindRuntimeCategory(std::string_view category) const noexcept;
    [[gnu::noinline]] bool IsUnlistedCategoryEnabled(std::string_view category, int level) noexcept;
    void RememberRuntimeCategory(std::string_view category) noexcept;
    bool ResolveConfiguredOutputFile(std::string& path) const;
    void RedirectStandardOutput();
    void RestoreStandardOutput();
    void WriteLineLocked(std::string_view category, int level, const std::string& line);

    /** The formatting of a line that passes, kept out of Log so that the check inlines small. */
    template <typename... Args>
    [[gnu::noinline]] static void WriteValues(CLog* log, std::string_view category, int level, const Args&... values) noexcept
    {
        try
        {
            std::ostringstream stream;
            ((stream << values), ...);
            log->WriteLine(category, level, stream);
        }
        catch (...)
        {
            // A message that cannot be built is dropped; logging never fails its caller.
        }
    }
    /** A site whose answer is not known for `generation`, or known to pass. */
    template <typename... Args>
    [[gnu::noinline]] static void LogAtSite(LogSite& site, uint64_t generation, const Args&... values) noexcept
    {
        CLog* log = GetExistingInstance();
        if (log == nullptr) [[unlikely]]
            log = GetInstance();
        const uint64_t passes = site.mDecision.load(std::memory_order_relaxed) == ((generation << 1) | 1u)
                                    ? 1u
                                    : (log->IsLogEnabled(site.mCategory, site.mLevel) ? 1u : 0u);
        site.mDecision.store((generation << 1) | passes, std::memory_order_relaxed);
        if (passes != 0)
            WriteValues(log, site.mCategory, site.mLevel, values...);
    }

    /** Makes every call site check its category again. */
    static void NextConfigGeneration() noexcept { sConfigGeneration.fetch_add(1, std::memory_order_acq_rel); }

    /** Counts this log in sActiveOutputLogs while its console or file output is on. */
    void PublishOutputActive() noexcept;

    /** The logs of the process with an output on. A hint read without ordering: a log's own
        flags decide. */
    static inline constinit std::atomic<int> sActiveOutputLogs { 0 };
    std::atomic<bool> mCountedActive { false };
    /** Raised after every change of what IsLogEnabled answers: categories, outputs, instance. */
    static inline constinit std::atomic<uint64_t> sConfigGeneration { 1 };

    int32_t mConsoleAttached = 0;
    std::atomic<Output*> mOutput { nullptr };
    const int32_t mCategoryWidth = 11;
    LogConfig mConfig;
    int64_t mStartTicks = 0;
    std::mutex mMutex;

    // Serialises writers of lines and of the configuration; never taken on a silent path.
    mutable std::mutex mWriteMutex;
    std::atomic<bool> mConsoleActive { false };
    std::atomic<bool> mFileActive { false };
    std::streambuf* mPreviousStdoutBuffer = nullptr;
    bool mStdoutRedirected = false;
    std::string mLogFolder;
    std::string mOpenFilePath;

    // Configured categories: immutable once published; retired ones live until the log dies
    // so a reader never sees a freed table.
    std::atomic<const CategorySnapshot*> mCategories { nullptr };
    std::vector<std::unique_ptr<const CategorySnapshot>> mCategorySnapshots;
    std::array<RuntimeCategory, kMaxRuntimeCategories> mRuntimeCategories;
};

/** Writes an assertion failure under "internal" at "error", then raises std::logic_error
    with `expression` when "except" passes for "internal". */
void LogAssertFailure(std::string_view expression, int line, std::string_view fileName);

/** Writes an assertion failure under `category` at "error"; raises nothing. */
void LogAssertFailure(std::string_view expression, int line, std::string_view fileName, std::string_view category);

/** Writes `message` under `category` (up to its first NUL) at "error". */
void LogErrorMessage(const std::string& category, const std::string& message);

/** Starts logging for the process: the first live controller reads "log.conf" from the
    resource folders. Counts live controllers; returns the count after this call. */
int InitProcessLog();

/** The controller's destructor: counts one live controller less and deletes the log when
    none is left. Returns the count after this call. */
int ReleaseProcessLog();

/** The number of live controllers counted by InitProcessLog and ReleaseProcessLog. */
int GetProcessLogUserCount();

/** Deletes the log; the next message creates a fresh, silent one. */
void DestroyLogSingleton();

} // namespace Corvell

/** A message prefixed with "File.cpp:line [function] ". */
#define CORVELL_LOG(category, level, ...)                                                                  \
    ::Corvell::CLog::Log((category), (level), CORVELL_LOG_FILE_NAME, ":", __LINE__, " [", __func__, "] "       \
                         __VA_OPT__(, ) __VA_ARGS__)

/** The current source file's name without folders, computed at compile time. */
#define CORVELL_LOG_FILE_NAME                                                                            \
    ([]() noexcept {                                                                                     \
        constexpr const char* name = ::Corvell::StripPathToFileName(__FILE__, "/\\");                   \
        return name;                                                                                     \
    }())

#define CORVELL_LOG_ERROR(category, ...) CORVELL_LOG((category), ::Corvell::kLogError __VA_OPT__(, ) __VA_ARGS__)
#define CORVELL_LOG_WARNING(category, ...) CORVELL_LOG((category), ::Corvell::kLogWarning __VA_OPT__(, ) __VA_ARGS__)
#define CORVELL_LOG_NOTICE(category, ...) CORVELL_LOG((category), ::Corvell::kLogNotice __VA_OPT__(, ) __VA_ARGS__)
#define CORVELL_LOG_DEBUG(category, ...) CORVELL_LOG((category), ::Corvell::kLogDebug __VA_OPT__(, ) __VA_ARGS__)

/** A message of a fixed category and level through a site of its own (see LogSite); `category`
    must be a constant, such as a string literal. */
#define CORVELL_LOG_AT(category, level, ...)                                                             \
    do                                                                                                   \
    {                                                                                                    \
        static constinit ::Corvell::LogSite corvellLogSite_ { (category), (level) };                     \
        ::Corvell::CLog::Log(corvellLogSite_ __VA_OPT__(, ) __VA_ARGS__);                                \
    } while (false)

/** Marks the entry into a function, at "debug". */
#define CORVELL_LOG_TRACE(category) CORVELL_LOG((category), ::Corvell::kLogDebug)
