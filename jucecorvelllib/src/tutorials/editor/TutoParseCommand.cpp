#include "jucecorvelllib/src/tutorials/editor/TutoParseCommand.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/tutorials/editor/TutoFileCommands.h"
#include "platform/win/WinServices.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Corvell::JuceCorvellLib::TutoEditor
{

namespace
{

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kPollInterval { 10 };

int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/** Waits for `pid` without a time limit; only for a child that was just killed. */
void Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
}

bool IsExecutableFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

std::size_t CountEntries(const fs::path& folder)
{
    std::size_t count = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        ++count;
    return count;
}

/** A folder name beside `folder` that does not exist yet. */
fs::path FreshSibling(const fs::path& folder, const std::string& stem)
{
    const fs::path parent(GetFolderPath(folder.string()));
    fs::path candidate = parent / stem;
    std::error_code error;
    for (int i = 2; fs::exists(candidate, error); ++i)
        candidate = parent / (stem + "_" + std::to_string(i));
    return candidate;
}

void RemoveQuietly(const fs::path& path, const fs::path& root)
{
    std::error_code error;
    RemoveTree(path, root, error);
}

/** Moves every entry of `from` into `to`; a sub-folder of a name `to` holds already is merged
    into it. Returns the entries that were new in `to`, or stops at the first failure with
    `error` set. */
std::vector<fs::path> MoveEntries(const fs::path& from, const fs::path& to, std::string& error)
{
    std::vector<fs::path> placed;
    std::error_code listError;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(from, listError), end; !listError && it != end; it.increment(listError))
        entries.push_back(it->path());
    if (listError)
    {
        error = "cannot list " + from.string() + ": " + listError.message();
        return placed;
    }
    for (const fs::path& entry : entries)
    {
        const fs::path target = to / entry.filename();
        std::error_code existsError;
        const bool existed = fs::exists(fs::symlink_status(target, existsError));
        std::error_code moveError;
        MoveTree(entry, target, to.parent_path(), moveError);
        if (moveError)
        {
            // A folder of the same name, or another volume: copy over it instead. A file and a
            // folder never take each other's place (a copy would nest the file in the folder).
            moveError.clear();
            std::error_code kindError;
            const bool entryIsFolder = fs::is_directory(entry, kindError);
            const bool targetIsFolder = fs::is_directory(target, kindError);
            if (existed && entryIsFolder != targetIsFolder)
                moveError = std::make_error_code(entryIsFolder ? std::errc::not_a_directory : std::errc::is_a_directory);
            else if (entryIsFolder)
                fs::copy(entry, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, moveError);
            else
                fs::copy_file(entry, target, fs::copy_options::overwrite_existing, moveError);
        }
        if (moveError)
        {
            error = "cannot place " + entry.string() + ": " + moveError.message();
            return placed;
        }
        // What was there before is the user's: a failed import must not remove it.
        if (!existed)
            placed.push_back(target);
    }
    return placed;
}

/** Takes back what a failed import placed and brings back the files the backup moved out. The
    backup itself stays. */
void RestoreTutorials(const fs::path& tutorialFolder, const std::vector<fs::path>& placed, const fs::path& backup)
{
    for (const fs::path& path : placed)
        RemoveQuietly(path, tutorialFolder);
    std::error_code error;
    for (fs::directory_iterator it(backup, error), end; !error && it != end; it.increment(error))
    {
        std::error_code copyError;
        fs::copy_file(it->path(), tutorialFolder / it->path().filename(), fs::copy_options::skip_existing, copyError);
        if (copyError)
            CLog::Log("TutoEditor", kLogError, "Tutorials - cannot restore " + it->path().string() + ": " + copyError.message());
    }
}

/** Why the run cannot have produced tutorials; empty when it ran to its end. How it ended is
    not the test: what it wrote is. */
std::string FailureOf(const ProgramRun& run)
{
    switch (run.outcome)
    {
    case ProgramRun::Outcome::TimedOut:
        return "The parser did not finish in time and was stopped (" + run.error + ").";
    case ProgramRun::Outcome::NotStarted:
        return "The parser could not be started: " + run.error;
    case ProgramRun::Outcome::Exited:
        break;
    }
    if (run.exitCode != 0)
        CLog::Log("TutoEditor", kLogWarning,
                  run.exitCode < 0 ? std::string("Tutorials - the parser did not end normally")
                                   : "Tutorials - the parser ended with exit code " + std::to_string(run.exitCode));
    return {};
}

/** The folder as the user reads it in a message: with one separator at its end. */
std::string WithSeparator(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/";
}

} // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      std::chrono::milliseconds limit)
{
    ProgramRun run;
    std::vector<std::string> strings;
    strings.reserve(arguments.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : strings)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The host's files and sockets are not the program's.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so that a time-out also ends whatever the program started; the
    // host's signal mask and handlers are not the program's business.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
    {
        run.error = std::strerror(started);
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
        {
            run.outcome = ProgramRun::Outcome::Exited;
            run.exitCode = ExitCodeOf(status);
            return run;
        }
        if (done < 0 && errno != EINTR)
        {
            // Reaped elsewhere (a host that ignores SIGCHLD): it has ended.
            run.outcome = ProgramRun::Outcome::Exited;
            return run;
        }
        if (std::chrono::steady_clock::now() >= deadline)
        {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            Reap(pid);
            run.outcome = ProgramRun::Outcome::TimedOut;
            run.error = "still running after " + std::to_string(limit.count()) + " ms";
            return run;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string DefaultParserFolder()
{
    std::string dataRoot;
    if (!Platform::GetKnownFolder(Platform::KnownFolder::DataRoot, dataRoot) || dataRoot.empty())
        return {};
    return dataRoot + "/" + kParserProgramName;
}

ParseOutcome ParseTutorialsFromDocs(const ParseRequest& request)
{
    if (request.tutoId.empty())
        return { false, kParseInternalErrorText };
    const fs::path parserFolder(request.parserFolder);
    const fs::path program = parserFolder / kParserProgramName;
    std::error_code error;
    if (request.parserFolder.empty() || !fs::is_directory(parserFolder, error) || !IsExecutableFile(program))
    {
        CLog::Log("TutoEditor", kLogError, "Tutorials - no parser program at " + program.string());
        return { false, kParserNotFoundText + WithSeparator(request.parserFolder) };
    }
    const fs::path tutorialFolder(request.tutorialFolder);
    if (request.tutorialFolder.empty())
    {
        CLog::Log("TutoEditor", kLogError, "Tutorials - no tutorial folder to parse into");
        return { false, kParseInternalErrorText };
    }

    // The parser writes beside the tutorials: they are only touched once it produced something.
    const fs::path staging = FreshSibling(tutorialFolder, "tutorials_parsed_" + request.dateText);
    fs::create_directories(staging, error);
    if (error)
    {
        const std::string text = "Tutorials - cannot create " + staging.string() + ": " + error.message();
        CLog::Log("TutoEditor", kLogError, text);
        return { false, text };
    }

    const ProgramRun run = RunProgram(program.string(),
                                      { "-id", request.tutoId, "-o", staging.string() + "/", "-token",
                                        (parserFolder / "token.json").string() },
                                      request.limit);
    if (const std::string failure = FailureOf(run); !failure.empty())
    {
        RemoveQuietly(staging, staging.parent_path());
        CLog::Log("TutoEditor", kLogError, "Tutorials - " + failure);
        return { false, failure };
    }
    if (CountEntries(staging) == 0)
    {
        RemoveQuietly(staging, staging.parent_path());
        return { false, kParseNoFileText };
    }

    const fs::path backup(TutorialBackupFolder(request.tutorialFolder, request.dateText));
    const FileCommandResult backedUp = BackupTutorials(request.tutorialFolder, request.dateText);
    if (!backedUp.ok)
    {
        CLog::Log("TutoEditor", kLogError, "Tutorials - " + backedUp.error);
        RestoreTutorials(tutorialFolder, {}, backup);
        RemoveQuietly(staging, staging.parent_path());
        return { false, backedUp.error };
    }
    std::string moveError;
    const std::vector<fs::path> placed = MoveEntries(staging, tutorialFolder, moveError);
    if (!moveError.empty())
    {
        CLog::Log("TutoEditor", kLogError, "Tutorials - " + moveError);
        RestoreTutorials(tutorialFolder, placed, backup);
        RemoveQuietly(staging, staging.parent_path());
        return { false, "Tutorials - " + moveError };
    }
    RemoveQuietly(staging, staging.parent_path());
    return { true, kParseSucceededText };
}

} // namespace Corvell::JuceCorvellLib::TutoEditor
