#pragma once

#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

/** The one-line file that keeps the user's accessibility choice across instances and
    sessions: "1" (on) or "0" (off).
    @code
    AccessibilityStateFile file(path);
    if (const auto on = file.Read())
        SetAccessibilityEnabled(*on);
    else
        file.Write(false);
    @endcode
*/
class AccessibilityStateFile
{
public:
    explicit AccessibilityStateFile(std::string path) : mPath(std::move(path)) {}

    /** The stored choice; none when the file is absent, unreadable or holds anything else. */
    std::optional<bool> Read() const;
    /** Writes "1" or "0"; false when the file cannot be written. */
    bool Write(bool enabled) const;

    const std::string& GetPath() const noexcept { return mPath; }

private:
    std::string mPath;
};

/** The process-wide accessibility switch that the editors read; the browser's screen-reader
    announcements follow it. */
void SetAccessibilityEnabled(bool enabled) noexcept;
bool IsAccessibilityEnabled() noexcept;

} // namespace Corvell::WrapperLib
