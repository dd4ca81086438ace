/*
 * Stores the accessibility choice as a single character in a text file and forwards the
 * process-wide switch to the announcer. Reading and writing are independent of the switch: the
 * caller applies what it read.
 */
#include "wrapperlib/src/VST3/AccessibilityStateFile.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"

#include <filesystem>
#include <fstream>

namespace Corvell::WrapperLib
{

std::optional<bool> AccessibilityStateFile::Read() const
{
    if (mPath.empty())
        return std::nullopt;
    std::ifstream file(Utf8ToPath(mPath));
    std::string line;
    if (!file || !std::getline(file, line))
        return std::nullopt;
    // getline keeps the carriage return of a CRLF line, so "1\r" becomes "1" before the
    // comparison.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line == "1")
        return true;
    if (line == "0")
        return false;
    return std::nullopt;
}

bool AccessibilityStateFile::Write(bool enabled) const
{
    if (mPath.empty())
        return false;
    const std::filesystem::path path = Utf8ToPath(mPath);
    // A failure to create the folder is not reported by itself; the stream then fails to open and
    // the check below catches it.
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << (enabled ? "1" : "0");
    // Pushes the buffered character out now, so that a failed write shows in the stream state
    // before it is tested.
    file.flush();
    if (!file)
    {
        CLog::LogError("init", "Could not write the accessibility state file ", mPath);
        return false;
    }
    return true;
}

void SetAccessibilityEnabled(bool enabled) noexcept
{
    JuceCorvellLib::SetAccessibilityAnnouncementsEnabled(enabled);
}

bool IsAccessibilityEnabled() noexcept
{
    return JuceCorvellLib::AccessibilityAnnouncementsEnabled();
}

} // namespace Corvell::WrapperLib
