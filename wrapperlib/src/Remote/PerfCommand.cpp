/*
 * Turns the words of a "perf" line into calls on a performance manager and returns the reply as
 * text. Run checks the manager and the word count, then picks the subcommand from the second word;
 * dump goes through Dump, which asks ReportPath for a place inside the report folder before the
 * manager writes anything. Failures, including standard exceptions from the manager, come back as
 * reply text.
 */
#include "wrapperlib/src/Remote/PerfCommand.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "jucecorvelllib/src/Performance/IPerformanceManager.h"

#include <cstdio>
#include <optional>
#include <system_error>

namespace Corvell::WrapperLib::Remote
{

namespace
{
namespace fs = std::filesystem;
using Performance = JuceCorvellLib::Performance::IPerformanceManager;

// Gives an empty string for a missing word, so an omitted argument and an explicit "" are treated
// alike. The static string keeps the returned reference valid after the call.
const std::string& WordAt(const std::vector<std::string>& words, size_t index)
{
    static const std::string empty;
    return index < words.size() ? words[index] : empty;
}

// The report's path inside the folder, or nothing when the name could leave it (a separator,
// "..", a hidden name, or a link pointing elsewhere).
std::optional<fs::path> ReportPath(const fs::path& folder, const std::string& name)
{
    // An empty folder means no log folder was found; without this check the report would land
    // relative to the current directory.
    if (folder.empty() || !IsSafeFileName(name))
        return std::nullopt;
    std::error_code error;
    fs::create_directories(folder, error);
    // canonical needs an existing folder, so it also catches a failed creation above, whose error
    // code it overwrites.
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    // A link could send the report anywhere: only plain files are written.
    const fs::path path = root / name;
    // symlink_status looks at the link itself, not its target. A file that does not exist yet is
    // no link and passes.
    if (fs::is_symlink(fs::symlink_status(path, error)))
        return std::nullopt;
    return path;
}

std::string Dump(const std::vector<std::string>& words, Performance& manager, const fs::path& folder)
{
    const std::string name = !WordAt(words, 2).empty() ? words[2] : std::string("perflog.json");
    JuceCorvellLib::Performance::DumpOptions options;
    options.includeAudio = true;
    options.includeRender = true;
    options.includeNamedDataPoints = true;
    options.preferHistory = false;
    options.clearRecording = true;
    // The name itself counts as an option word too: "perf dump only_named_dps" is both.
    for (size_t i = 2; i < words.size(); ++i)
    {
        // Options apply in word order, so the later one wins: "only_named_dps no_named_dps" leaves
        // all three parts off.
        if (words[i] == "no_named_dps")
            options.includeNamedDataPoints = false;
        else if (words[i] == "only_named_dps")
        {
            options.includeAudio = false;
            options.includeRender = false;
            options.includeNamedDataPoints = true;
        }
    }

    const auto path = ReportPath(folder, name);
    if (!path)
        return "Error: invalid report file name '" + name + "': give a plain file name.";
    if (!manager.DumpStatistics(path->string(), options))
        return "Error: failed to write performance statistics to file '" + name + "'.";
    return "Dumped performance statistics to file '" + name + "'.";
}
} // namespace

PerfCommand::PerfCommand(std::filesystem::path reportFolder)
    : mReportFolder(std::move(reportFolder))
{
}

PerfCommand::PerfCommand()
    : PerfCommand(GetDefaultReportFolder())
{
}

std::filesystem::path PerfCommand::GetDefaultReportFolder()
{
    // An empty path is the failure value here; ReportPath later refuses it, so only dump is
    // affected.
    std::string folder;
    if (!GetKnownFolderPath(KnownFolder::Logs, folder))
        return {};
    return folder;
}

std::string PerfCommand::Run(const std::vector<std::string>& words,
                             JuceCorvellLib::Performance::IPerformanceManager* manager) const
{
    if (manager == nullptr)
        return "Error: no access to perf manager.";
    if (words.size() < 2)
        return "Error: incorrect number of arguements in command 'perf'";
    const std::string& command = WordAt(words, 1);
    try
    {
        if (command == "start")
        {
            manager->StartRecording(!WordAt(words, 2).empty() ? words[2] : std::string("FromZrc"));
            return "Started recording performance statistics.";
        }
        if (command == "stop")
        {
            manager->StopRecording();
            return "Stopped recording performance statistics.";
        }
        if (command == "dump")
            return Dump(words, *manager, mReportFolder);
        if (command == "clean_named_dps")
        {
            manager->ClearNamedDataPoints();
            return "Cleared named data points.";
        }
        if (command == "get_named_dp_value")
        {
            std::string unit;
            float value = 0.0f;
            // A data point that can't be read replies "null", not an error. The unit is fetched
            // but left out of the reply.
            if (!manager->GetNamedDataPoint(WordAt(words, 2), unit, value))
                return "null";
            // "%f" writes 0.5 as "0.500000". The largest float needs 39 digits, a point and 6
            // decimals, which fits in 64 characters with sign and terminator.
            char text[64];
            std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
            return text;
        }
    }
    catch (const std::exception& e)
    {
        CLog::LogError("remote", "perf ", command, " failed: ", e.what());
        return "Error: perf " + command + " failed.";
    }
    return "Error: unknown perf command '" + command + "'";
}

} // namespace Corvell::WrapperLib::Remote
