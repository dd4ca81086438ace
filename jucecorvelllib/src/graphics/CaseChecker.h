#pragma once

#include <string>
#include <unordered_set>

namespace Corvell::JuceCorvellLib
{

/** Checks that a resource path exists with exactly the letter case it is written in, so that
    skins made on case-insensitive file systems fail here as they would on Linux.

    The font cache and the image manager derive from it; the editor switches the check on
    before it builds a view:
    @code
    AFont::GetInstance()->SetEnabled(true);
    checker.CheckCase("/res/images/Knob.png");   // throws when the file is "knob.png"
    @endcode
    GUI thread only.
*/
class CaseChecker
{
public:
    virtual ~CaseChecker() = default;

    /** Off: nothing is checked, and the paths checked so far are forgotten. */
    void SetEnabled(bool enabled);
    bool IsEnabled() const noexcept { return mEnabled; }

    /** Walks `path` ('/' or '\' separated) one component at a time. A missing component throws
        "Internal error: path doesn't exist: " + the path so far; one whose stored name differs
        in letter case only throws "Path " + the path so far + " doesn't have the right case:
        expected " + the stored name. Each path passes once. (Also called CheckPathCase.) */
    void CheckCase(const std::string& path);

private:
    bool mEnabled = false;
    std::unordered_set<std::string> mCheckedPaths;
};

} // namespace Corvell::JuceCorvellLib
