#include "basictools/log/CLog.h"
#include "basictools/log/AudioThreadLog.h"
#include "basictools/stlutils/ScopeExit.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "platform/win/WinServices.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace Corvell
{

/** The configured levels, with an open-addressing table over them for the check of every
    message: a map walk compares strings at each level of the tree. */
struct CLog::CategorySnapshot
{
    struct Entry
    {
        const char* data = nullptr; // a key of `levels`; null for a free place
        size_t size = 0;
        int32_t level = 0;
    };

    std::map<std::string, int32_t, std::less<>> levels;
    std::vector<Entry> table;
    size_t mask = 0;

    // Length and three letters: cheap for the short names categories are, and the probe
    // compares the whole name anyway.
    static size_t Hash(std::string_view name) noexcept
    {
        if (name.empty())
            return 0;
        const auto letter = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(name[i])); };
        const uint64_t key = name.size() | letter(0) << 16 | letter(name.size() / 2) << 24 | letter(name.size() - 1) << 32;
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 29);
    }

    static bool Same(const Entry& entry, std::string_view name) noexcept
    {
        if (entry.size != name.size())
            return false;
        for (size_t i = 0; i < name.size(); ++i)
            if (entry.data[i] != name[i])
                return false;
        return true;
    }

    void BuildTable()
    {
        size_t size = 8;
        while (size < levels.size() * 2)
            size *= 2;
        table.assign(size, Entry {});
        mask = size - 1;
        for (const auto& [name, level] : levels)
        {
            size_t place = Hash(name) & mask;
            while (table[place].data != nullptr)
                place = (place + 1) & mask;
            table[place] = Entry { name.data(), name.size(), level };
        }
    }

    const Entry* Find(std::string_view name) const noexcept
    {
        for (size_t place = Hash(name) & mask;; place = (place + 1) & mask)
        {
            const Entry& entry = table[place];
            if (entry.data == nullptr)
                return nullptr;
            if (Same(entry, name))
                return &entry;
        }
    }
};

namespace
{
namespace fs = std::filesystem;

constexpr std::string_view kRedirectedMarker = "#### Stdout redirected to file ";
constexpr size_t kConfigLineBuffer = 256;
constexpr int kMaxFreshNameAttempts = 100;
// Far more categories than the system uses; the table of every message's check is built once
// over them, and a file of many names that share a place would make that quadratic.
constexpr size_t kMaxConfiguredCategories = 1024;

constexpr std::array<const char*, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"
};

const char kEscape = 27;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Leading digits as atoi reads them, clamped to the 32-bit range instead of overflowing.
int32_t ParseLeadingInt(const std::string& value)
{
    errno = 0;
    const long parsed = std::strtol(value.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(parsed, INT32_MIN, INT32_MAX));
}

// std::stoi's rules; false (with the reason) instead of an exception.
bool ParseDecimal(const std::string& value, int& out, std::string& reason)
{
    try
    {
        out = std::stoi(value);
        return true;
    }
    catch (const std::out_of_range&)
    {
        reason = "out of range";
    }
    catch (const std::invalid_argument&)
    {
        reason = "not a number";
    }
    return false;
}

std::vector<std::string> SplitBlanks(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t pos = 0;
    while (pos < line.size())
    {
        const size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string::npos)
            break;
        const size_t end = line.find_first_of(" \t", start);
        tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? line.size() : end;
    }
    return tokens;
}

int LevelFromName(const std::string& name)
{
    for (size_t i = 0; i < kLogLevelNames.size(); ++i)
        if (kLogLevelNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

// Where the rotation index or a fresh-name suffix goes: before the extension of the last
// component, or at the end when it has none.
size_t InsertionPoint(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return path.size();
    return dot;
}

// Our own log files start with the redirection marker; any other file is not ours to truncate.
bool IsOwnLogFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    char first[kRedirectedMarker.size() + 1] {};
    in.read(first, static_cast<std::streamsize>(kRedirectedMarker.size()));
    return in.gcount() == static_cast<std::streamsize>(kRedirectedMarker.size())
        && std::string_view(first, kRedirectedMarker.size()) == kRedirectedMarker;
}

/** An open descriptor of an output file, closed with its owner. It holds the file's lock:
    while a run writes a log, no other run truncates it. */
class LogFileLock
{
public:
    LogFileLock() = default;
    explicit LogFileLock(int fd) noexcept : mFd(fd) {}
    LogFileLock(LogFileLock&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    LogFileLock& operator=(LogFileLock&& other) noexcept
    {
        if (this != &other)
        {
            Close();
            mFd = std::exchange(other.mFd, -1);
        }
        return *this;
    }
    LogFileLock(const LogFileLock&) = delete;
    LogFileLock& operator=(const LogFileLock&) = delete;
    ~LogFileLock() { Close(); }

    bool IsOpen() const noexcept { return mFd >= 0; }
    int Get() const noexcept { return mFd; }
    void Close() noexcept
    {
        if (mFd >= 0)
            ::close(mFd);
        mFd = -1;
    }

private:
    int mFd = -1;
};

/** The lock of each log's open output file, held from its opening to its closing. */
class OutputFileLocks
{
public:
    static void Hold(const CLog* log, LogFileLock lock)
    {
        std::lock_guard<std::mutex> guard(Mutex());
        Locks()[log] = std::move(lock);
    }
    static void Release(const CLog* log)
    {
        std::lock_guard<std::mutex> guard(Mutex());
        Locks().erase(log);
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<const CLog*, LogFileLock>& Locks()
    {
        // Never destroyed: a log that outlives the static objects (one deleted at unload) still
        // lets its lock go.
        static auto* locks = new std::map<const CLog*, LogFileLock>();
        return *locks;
    }
};

enum class LogClaim
{
    kClaimed, ///< the name is this log's now
    kTaken,   ///< another run's log, or one another process writes now
    kForeign, ///< no log of ours: never truncated
    kFailed   ///< the name cannot be created (no folder, no right)
};

/** Claims `path` for this log. A new file is made atomically (O_EXCL): of two processes only
    one makes it, and it is this log's once locked. An existing file is truncated only when `reusable` (a rotated or fixed name)
    and when it is one of our logs that no live writer holds: a claimed file keeps a lock held
    by `lock` while it is written, and the kernel lets it go with the process. */
LogClaim ClaimLogFile(const std::string& path, bool reusable, LogFileLock& lock)
{
    const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (created >= 0)
    {
        LogFileLock made(created);
        // Another process may open the new, still empty file and lock it before this one does:
        // the name is that process's then. A file system without locks keeps the name unlocked.
        if (::flock(created, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return LogClaim::kTaken;
        lock = std::move(made);
        return LogClaim::kClaimed;
    }
    if (errno != EEXIST)
        return LogClaim::kFailed;
    // No link is followed and nothing that blocks (a pipe) is waited on.
    LogFileLock existing(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!existing.IsOpen() || ::fstat(existing.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return LogClaim::kForeign;
    // An empty file holds nothing to lose: a run that died before its first line.
    if (status.st_size > 0 && !IsOwnLogFile(path))
        return LogClaim::kForeign;
    if (!reusable || ::flock(existing.Get(), LOCK_EX | LOCK_NB) != 0)
        return LogClaim::kTaken;
    if (::ftruncate(existing.Get(), 0) != 0)
        return LogClaim::kFailed;
    lock = std::move(existing);
    return LogClaim::kClaimed;
}

enum class RotationIndex
{
    kTaken,
    kNotOurs,
    kNoFile
};

/** Takes the next index of a rotation: the index file is read and rewritten under its lock, so
    that two processes starting together take two indices. It holds one decimal number;
    anything else is not ours to rewrite. */
RotationIndex TakeRotationIndex(const std::string& path, int32_t rotation, long& index)
{
    index = 0;
    std::error_code error;
    const auto type = fs::symlink_status(path, error).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular)
        return RotationIndex::kNotOurs;
    LogFileLock file(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file.IsOpen())
        return errno == ELOOP ? RotationIndex::kNotOurs : RotationIndex::kNoFile;
    // Held for one read and one write.
    if (::flock(file.Get(), LOCK_EX) != 0)
        return RotationIndex::kNoFile;
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > 32)
        return RotationIndex::kNotOurs;
    char buffer[33] {};
    const ssize_t size = ::pread(file.Get(), buffer, 32, 0);
    std::string text(buffer, size > 0 ? static_cast<size_t>(size) : 0u);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (!text.empty())
    {
        char* end = nullptr;
        errno = 0;
        const long previous = std::strtol(text.c_str(), &end, 10);
        if (end == nullptr || *end != '\0' || errno != 0)
            return RotationIndex::kNotOurs;
        index = (previous + 1) % rotation;
    }
    if (index < 0 || index >= rotation)
        index = 0;
    const std::string written = std::to_string(index);
    if (::ftruncate(file.Get(), 0) != 0
        || ::pwrite(file.Get(), written.data(), written.size(), 0) != static_cast<ssize_t>(written.size()))
        return RotationIndex::kNoFile;
    return RotationIndex::kTaken;
}

bool IsInsideFolder(const fs::path& candidate, const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code error;
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    auto rootIt = root.begin();
    auto it = candidate.begin();
    for (; rootIt != root.end(); ++rootIt, ++it)
    {
        if (rootIt->empty() && std::next(rootIt) == root.end())
            break; // trailing separator
        if (it == candidate.end() || *it != *rootIt)
            return false;
    }
    return true;
}

std::mutex& ProcessLogMutex()
{
    static std::mutex mutex;
    return mutex;
}

int gLiveControllers = 0;
} // namespace

// ---------------------------------------------------------------------------------------------

CLog::CLog()
{
    std::cout.clear();
    mStartTicks = GetCurrentTicks();
    NextConfigGeneration();
    std::string logs;
    if (GetKnownFolderPath(KnownFolder::Logs, logs))
        mLogFolder = logs;
}

CLog::~CLog()
{
    std::lock_guard<std::mutex> lock(mWriteMutex);
    mConsoleActive.store(false);
    mFileActive.store(false);
    PublishOutputActive();
    NextConfigGeneration();
    AudioThreadLog::GetProcessLog().SetAccepting(false);
    // Standard output must not keep writing into the stream that dies with us.
    RestoreStandardOutput();
    mConfig.mFileStream.close();
    OutputFileLocks::Release(this);
    mConsoleAttached = 0;
}

int64_t CLog::GetCurrentTicks() noexcept
{
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(system_clock::now().time_since_epoch()).count();
}

std::string CLog::FormatTimeStamp(int64_t ticks)
{
    const std::time_t seconds = static_cast<std::time_t>(ticks / 10000000);
    std::tm local {};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::setfill('0') << std::setw(4) << (local.tm_year + 1900) << '_' << kMonthNames[static_cast<size_t>(local.tm_mon % 12)]
        << '_' << std::setw(2) << local.tm_mday << '_' << std::setw(2) << local.tm_hour << '-' << std::setw(2)
        << local.tm_min << '-' << std::setw(2) << local.tm_sec;
    return out.str();
}

// --- configuration ---------------------------------------------------------------------------

LogConfig CLog::ParseConfigFile(const std::string& path)
{
    LogConfig config;
    int debugAll = 0;

    std::ifstream in(path);
    if (!in)
        return config;

    char buffer[kConfigLineBuffer];
    while (true)
    {
        in.getline(buffer, sizeof(buffer));
        const bool overLong = in.fail() && !in.bad() && in.gcount() == static_cast<std::streamsize>(sizeof(buffer) - 1);
        if (in.fail() && !overLong)
        {
            if (in.gcount() == 0)
                break; // end of file (or unreadable)
        }
        std::string line(buffer);
        if (overLong)
        {
            // Reading a longer line in pieces would parse its tail as a line of its own.
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            std::cout << "## WARNING : this line is ignored as not well-formed " << line << "...\n";
            continue;
        }

        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }), line.end());
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (StartsWith(line, "//") || StartsWith(line, "#"))
            continue;

        const auto tokens = SplitBlanks(line);
        if (tokens.size() != 2)
        {
            if (!StartsWith(tokens.front(), "PERF_"))
                std::cout << "## WARNING : this line is ignored as not well-formed " << line << "\n";
            continue;
        }

        const std::string& key = tokens[0];
        const std::string& value = tokens[1];
        if (StartsWith(key, "PERF_"))
            continue;

        if (key == "OutputFile")
        {
            std::cout << "## OutputFile : " << value << "\n";
            config.mOutputFile = value;
        }
        else if (key == "ExtendedFilename")
        {
            std::cout << "## ExtendedFilename : " << value << "\n";
            if (config.mLogRotate == 0)
                config.mExtendedFilename = ParseLeadingInt(value) > 0;
        }
        else if (key == "LogRotate")
        {
            std::cout << "## LogRotate : " << value << "\n";
            config.mLogRotate = ParseLeadingInt(value);
            if (config.mLogRotate > 0)
                config.mExtendedFilename = false;
        }
        else if (key == "LogInRelease")
        {
            std::cout << "## LogInRelease : " << value << "\n";
            config.mLogInRelease = ParseLeadingInt(value) > 0;
        }
        else if (key == "LogOutputColors")
        {
            std::cout << "## LogOutputColors : " << value << "\n";
            config.mLogOutputColors = ParseLeadingInt(value) > 0;
        }
        else if (key == "DebugAllFlag")
        {
            std::cout << "## DebugAllFlag : " << value << "\n";
            std::string reason;
            if (!ParseDecimal(value, debugAll, reason))
                std::cout << "## WARNING : DebugAllFlag value " << value << " is " << reason << ", ignored\n";
        }
        else
        {
            int level = 0;
            if (debugAll <= 0)
            {
                level = LevelFromName(value);
                if (level < 0)
                {
                    std::cout << "Log level " << value << " not existing." << "\n";
                    level = kLogError;
                }
            }
            if (config.mCategoryLevels.size() >= kMaxConfiguredCategories && !config.mCategoryLevels.contains(key))
            {
                std::cout << "## WARNING : more than " << kMaxConfiguredCategories
                          << " categories, this line is ignored " << line << "\n";
                continue;
            }
            config.mCategoryLevels.emplace(key, level); // the first line of a category wins
        }
    }
    return config;
}

void CLog::InitLog(const std::string& configPath, const std::string& outputOverride, bool reportMissing)
{
    // A silent log would drop every message of the audio thread: it need not format them.
    const ScopeExit publishActivity([this]() noexcept { AudioThreadLog::GetProcessLog().SetAccepting(IsActive()); });
    try
    {
        std::lock_guard<std::mutex> lock(mWriteMutex);

        bool haveConfig = false;
        if (configPath.empty())
        {
            std::cout << "#### Log conf file empty." << "\n";
        }
        else
        {
            std::cout << std::left;
            std::ifstream probe(configPath);
            if (!probe)
            {
                if (reportMissing)
                    std::cout << "Conf file " << configPath << " not found." << "\n";
            }
            else
            {
                probe.close();
                haveConfig = true;
            }
        }

        if (haveConfig)
        {
            LogConfig parsed = ParseConfigFile(configPath);
            if (!parsed.mOutputFile.empty() && outputOverride.empty() && !ResolveConfiguredOutputFile(parsed.mOutputFile))
                parsed.mOutputFile.clear();

            // The previous file closes with the old configuration: take standard output back first.
            mFileActive.store(false, std::memory_order_release);
            RestoreStandardOutput();
            mConfig = std::move(parsed);
            OutputFileLocks::Release(this);
            mConsoleActive.store(mConfig.mLogInRelease, std::memory_order_release);
            PublishCategories(mConfig.mCategoryLevels);
            PublishOutputActive();
            // No console to attach on this platform: console lines go to standard output.
        }

        if (!outputOverride.empty())
            mConfig.mOutputFile = outputOverride;

        std::string path = mConfig.mOutputFile;
        OpenOutputFileLocked(path, mConfig.mExtendedFilename, mConfig.mLogRotate);
    }
    catch (const std::exception& e)
    {
        std::cout << "## WARNING : log initialization failed: " << e.what() << "\n";
    }
    catch (...)
    {
        std::cout << "## WARNING : log initialization failed\n";
    }
}

bool CLog::ResolveConfiguredOutputFile(std::string& path) const
{
    // A bare name goes to the Desktop; anything else must stay in the log folder or on the Desktop.
    if (path.find('/') == std::string::npos)
        return true;

    fs::path candidate(path);
    if (candidate.is_relative())
    {
        if (mLogFolder.empty())
        {
            std::cout << "## WARNING : OutputFile " << path << " refused: no log folder\n";
            return false;
        }
        candidate = fs::path(mLogFolder) / candidate;
    }
    const fs::path fileName = candidate.filename();
    if (fileName.empty() || fileName == "." || fileName == "..")
    {
        std::cout << "## WARNING : OutputFile " << path << " refused: not a file name\n";
        return false;
    }

    std::error_code error;
    const fs::path parent = fs::weakly_canonical(candidate.parent_path(), error);
    std::string desktop;
    GetKnownFolderPath(KnownFolder::Desktop, desktop);
    if (error || !(IsInsideFolder(parent, mLogFolder) || IsInsideFolder(parent, desktop)))
    {
        std::cout << "## WARNING : OutputFile " << path << " refused: only the log folder " << mLogFolder
                  << " or the Desktop may hold the log\n";
        return false;
    }
    if (IsInsideFolder(parent, mLogFolder))
        fs::create_directories(mLogFolder, error);
    path = (parent / fileName).string();
    return true;
}

void CLog::OpenOutputFile(std::string& path, bool timeStamp, int32_t rotation)
{
    std::lock_guard<std::mutex> lock(mWriteMutex);
    OpenOutputFileLocked(path, timeStamp, rotation);
}

void CLog::OpenOutputFileLocked(std::string& path, bool timeStamp, int32_t rotation)
{
    if (mConfig.mFileStream.is_open())
    {
        // A re-initialization that read no configuration keeps writing to its earlier file.
        path = mOpenFilePath;
        mConfig.mOutputFile = mOpenFilePath;
        return;
    }
    if (path.empty())
        return;

    if (path.find('/') == std::string::npos)
    {
        std::string desktop;
        if (!GetKnownFolderPath(KnownFolder::Desktop, desktop))
        {
            std::cout << "## WARNING : no Desktop folder for the log file " << path << "\n";
            return;
        }
        path = desktop + "/" + path;
    }

    if (rotation > 0)
    {
        const size_t insertAt = InsertionPoint(path);
        std::string indexFile = path;
        indexFile.insert(insertAt, "_N");
        long index = 0;
        if (TakeRotationIndex(indexFile, rotation, index) == RotationIndex::kNotOurs)
        {
            std::cout << "## WARNING : " << indexFile << " is not a log index file and is kept; no log file opened.\n";
            return;
        }
        path.insert(insertAt, "_" + std::to_string(index));
    }
    else if (timeStamp)
    {
        path += "_" + FormatTimeStamp(mStartTicks);
    }

    // A rotated or fixed name is meant to be written again once its run is over; a time-stamped
    // one names one start, so a file under it is another run's (another process, or this one's
    // earlier log within the same second).
    const bool reusable = rotation > 0 || !timeStamp;
    LogFileLock lock;
    const LogClaim claim = ClaimLogFile(path, reusable, lock);
    if (claim == LogClaim::kTaken || claim == LogClaim::kForeign)
    {
        std::string fresh;
        for (int attempt = 1; attempt <= kMaxFreshNameAttempts && fresh.empty(); ++attempt)
        {
            std::string candidate = path + "_" + std::to_string(attempt);
            if (ClaimLogFile(candidate, reusable, lock) == LogClaim::kClaimed)
                fresh = candidate;
        }
        const char* kept = claim == LogClaim::kForeign ? " is not a log file and is kept" : " is another run's log and is kept";
        if (fresh.empty())
        {
            std::cout << "## WARNING : " << path << kept << "; no log file opened.\n";
            return;
        }
        std::cout << "## WARNING : " << path << kept << "; logging to " << fresh << " instead.\n";
        path = fresh;
    }

    mConfig.mOutputFile = path;
    if (!lock.IsOpen())
        return;
    // The claim made the file empty; the stream only appends to it.
    mConfig.mFileStream.open(path, std::ios::out | std::ios::app);
    if (!mConfig.mFileStream.is_open())
        return;
    OutputFileLocks::Hold(this, std::move(lock));

    mOpenFilePath = path;
    mConfig.mFileOutputActive = true;
    std::cout << "#### Redirect stdout to file " << path << "\n";
    RedirectStandardOutput();
    std::cout << kRedirectedMarker << path << "\n";
    std::cout.flush();
    mFileActive.store(true, std::memory_order_release);
    PublishOutputActive();
}

void CLog::RedirectStandardOutput()
{
    std::streambuf* previous = std::cout.rdbuf(mConfig.mFileStream.rdbuf());
    if (!mStdoutRedirected)
    {
        mPreviousStdoutBuffer = previous;
        mStdoutRedirected = true;
    }
}

void CLog::RestoreStandardOutput()
{
    if (!mStdoutRedirected)
        return;
    std::cout.flush();
    std::cout.rdbuf(mPreviousStdoutBuffer);
    mPreviousStdoutBuffer = nullptr;
    mStdoutRedirected = false;
    mConfig.mFileOutputActive = false;
}

// --- categories ------------------------------------------------------------------------------

void CLog::PublishCategories(const std::map<std::string, int32_t, std::less<>>& levels)
{
    auto snapshot = std::make_unique<CategorySnapshot>();
    snapshot->levels = levels;
    snapshot->BuildTable();
    mCategories.store(snapshot.get(), std::memory_order_release);
    NextConfigGeneration();
    // Readers may still hold an earlier snapshot; all of them live as long as the log.
    mCategorySnapshots.push_back(std::move(snapshot));
}

void CLog::PublishOutputActive() noexcept
{
    const bool active = mConsoleActive.load(std::memory_order_acquire) || mFileActive.load(std::memory_order_acquire);
    if (mCountedActive.exchange(active, std::memory_order_acq_rel) != active)
        sActiveOutputLogs.fetch_add(active ? 1 : -1, std::memory_order_acq_rel);
    NextConfigGeneration();
}

bool CLog::FindRuntimeCategory(std::string_view category) const noexcept
{
    for (const auto& slot : mRuntimeCategories)
    {
        const int state = slot.state.load(std::memory_order_acquire);
        if (state == 0)
            return false; // slots fill in order: nothing further
        if (state == 2 && category == slot.name)
            return true;
    }
    return false;
}

void CLog::RememberRuntimeCategory(std::string_view category) noexcept
{
    if (category.size() > kMaxRuntimeCategoryLength || category.find('\0') != std::string_view::npos)
        return;
    for (auto& slot : mRuntimeCategories)
    {
        int expected = 0;
        if (slot.state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
        {
            category.copy(slot.name, category.size());
            slot.name[category.size()] = '\0';
            slot.state.store(2, std::memory_order_release);
            return;
        }
        // Another thread may be writing this very name; a rare duplicate costs nothing.
        if (expected == 2 && category == slot.name)
            return;
    }
    // Table full: the category still logs at the default level.
}

bool CLog::IsLogEnabled(std::string_view category, int level) noexcept
{
    if (!mConsoleActive.load(std::memory_order_acquire) && !mFileActive.load(std::memory_order_acquire))
        return false;

    if (const CategorySnapshot* snapshot = mCategories.load(std::memory_order_acquire))
        if (const CategorySnapshot::Entry* found = snapshot->Find(category))
            return level >= found->level;
    return IsUnlistedCategoryEnabled(category, level);
}

bool CLog::IsUnlistedCategoryEnabled(std::string_view category, int level) noexcept
{
    if (!FindRuntimeCategory(category))
        RememberRuntimeCategory(category);
    return level >= kDefaultCategoryLevel;
}

std::map<std::string, int32_t, std::less<>> CLog::GetCategoryLevels() const
{
    std::map<std::string, int32_t, std::less<>> levels;
    if (const CategorySnapshot* snapshot = mCategories.load(std::memory_order_acquire))
        levels = snapshot->levels;
    for (const auto& slot : mRuntimeCategories)
    {
        const int state = slot.state.load(std::memory_order_acquire);
        if (state == 0)
            break;
        if (state == 2)
            levels.emplace(slot.name, kDefaultCategoryLevel);
    }
    return levels;
}

// --- lines -----------------------------------------------------------------------------------

std::string CLog::FormatLine(std::string_view category, int level, std::string_view message) const
{
    const auto elapsedMs = static_cast<int32_t>((GetCurrentTicks() - mStartTicks) / 10000);
    std::ostringstream line;
    line << std::left << "| " << std::setw(9) << elapsedMs << " | T" << std::setw(5) << Platform::GetCurrentThreadId()
         << " | " << std::setw(mCategoryWidth) << category << " | " << std::setw(7) << GetLogLevelName(level) << " | "
         << message << "\n";
    return line.str();
}

std::string CLog::FormatLine(std::string_view category, int level, const std::ostringstream& message) const
{
    return FormatLine(category, level, message.view());
}

void CLog::WriteLine(std::string_view category, int level, const std::ostringstream& message)
{
    WriteLine(category, level, message.view());
}

void CLog::WriteLine(std::string_view category, int level, std::string_view message)
{
    const std::string line = FormatLine(category, level, message);
    std::lock_guard<std::mutex> lock(mWriteMutex);
    WriteLineLocked(category, level, line);
}

void CLog::WriteLineLocked(std::string_view /*category*/, int level, const std::string& line)
{
    if (mConfig.mFileStream.is_open())
    {
        std::cout << line;
        std::cout.flush();
    }
    else if (mConfig.mLogInRelease)
    {
        const bool colours = mConfig.mLogOutputColors;
        if (colours && level == kLogWarning)
            std::cout << kEscape << "[1;33m";
        else if (colours && level == kLogError)
            std::cout << kEscape << "[1;31m";
        std::cout << line;
        if (colours)
            std::cout << kEscape << "[0m";
        std::cout.flush();
    }

    if (Output* output = mOutput.load(std::memory_order_acquire))
        output->Write(line);
}

// --- settings --------------------------------------------------------------------------------

void CLog::SetOutput(Output* output)
{
    std::lock_guard<std::mutex> lock(mWriteMutex);
    mOutput.store(output, std::memory_order_release);
}

void CLog::SetLogFolder(std::string folder)
{
    std::lock_guard<std::mutex> lock(mWriteMutex);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    mLogFolder = std::move(folder);
}

std::string CLog::GetLogFolder() const
{
    std::lock_guard<std::mutex> lock(mWriteMutex);
    return mLogFolder;
}

std::string CLog::GetOutputFile() const
{
    std::lock_guard<std::mutex> lock(mWriteMutex);
    return mConfig.mOutputFile;
}

// --- free functions --------------------------------------------------------------------------

void LogAssertFailure(std::string_view expression, int line, std::string_view fileName)
{
    constexpr std::string_view kInternal = "internal";
    CLog* log = CLog::GetInstance();
    if (log->IsLogEnabled(kInternal, kLogError))
        CLog::Log(kInternal, kLogError, "assert fail  => ", expression, "\n", "at file : ", fileName, ":", line, "\n");
    if (log->IsLogEnabled(kInternal, kLogExcept))
        throw std::logic_error(std::string(expression));
}

void LogAssertFailure(std::string_view expression, int line, std::string_view fileName, std::string_view category)
{
    CLog::Log(category, kLogError, "assert fail  => ", expression, "\n", "at file : ", fileName, " +", line, "\n");
}

void LogErrorMessage(const std::string& category, const std::string& message)
{
    const std::string_view name(category.c_str());
    CLog::Log(name, kLogError, message);
}

int InitProcessLog()
{
    std::lock_guard<std::mutex> lock(ProcessLogMutex());
    if (gLiveControllers == 0)
    {
        try
        {
            CLog* log = CLog::GetInstance();
            std::string folder;
            if (Resources::GetInstance()->FindFile("log.conf", folder, true))
            {
                std::lock_guard<std::mutex> initLock(log->GetMutex());
                log->InitLog(folder + "log.conf", std::string(), true);
            }
        }
        catch (...)
        {
            // Logging is optional: a failure leaves it silent.
        }
    }
    return ++gLiveControllers;
}

int ReleaseProcessLog()
{
    std::lock_guard<std::mutex> lock(ProcessLogMutex());
    --gLiveControllers;
    if (gLiveControllers <= 0)
    {
        gLiveControllers = 0;
        DestroyLogSingleton();
    }
    return gLiveControllers;
}

int GetProcessLogUserCount()
{
    std::lock_guard<std::mutex> lock(ProcessLogMutex());
    return gLiveControllers;
}

void DestroyLogSingleton()
{
    CSingleton<CLog>::DestroyInstance();
}

} // namespace Corvell
