/*
 * Verifies the letter case of a path by listing each folder along it and comparing the stored
 * names with the written ones. CheckCase walks from the root down and stops with an exception at
 * the first component that is missing or differs in case. Paths that pass are remembered to avoid
 * listing the folders again, until the check is switched off.
 */
#include "jucecorvelllib/src/graphics/CaseChecker.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from the second
    // string as the first one has.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                  // The characters arrive as unsigned char because tolower is undefined for
                  // negative values other than EOF.
                  return std::tolower(x) == std::tolower(y);
              });
}

} // namespace

void CaseChecker::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (!enabled)
        mCheckedPaths.clear();
}

void CaseChecker::CheckCase(const std::string& path)
{
    if (!mEnabled || mCheckedPaths.count(path) != 0)
        return;
    std::string normalised = path;
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    const std::filesystem::path full(normalised);
    std::filesystem::path sofar = full.root_path();
    for (const std::filesystem::path& component : full.relative_path())
    {
        const std::string name = component.string();
        if (name.empty() || name == ".")
            continue;
        // A relative path starts with nothing walked yet, so its first component is looked up in
        // the current folder.
        const std::filesystem::path folder = sofar.empty() ? std::filesystem::path(".") : sofar;
        sofar /= component;
        // The step up is added to the path walked so far, but a folder listing has no ".." entry
        // to compare it with.
        if (name == "..")
            continue;
        // Listing the folder tells the stored case apart even on a case-insensitive file system.
        bool exact = false;
        std::string stored;
        // With the error code, a folder that cannot be opened yields an empty listing instead of a
        // filesystem exception, and the component is then reported as missing.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        {
            const std::string entryName = entry.path().filename().string();
            if (entryName == name)
            {
                exact = true;
                break;
            }
            // The search goes on after a near match, since a case-sensitive folder may hold both
            // "knob.png" and "Knob.png".
            if (SameIgnoringCase(entryName, name))
                stored = entryName;
        }
        if (exact)
            continue;
        if (stored.empty())
            CORVELL_THROW("Internal error: path doesn't exist: " + sofar.string());
        const std::string message = "Path " + sofar.string() + " doesn't have the right case: expected " + stored;
        CLog::Log("gui", kLogError, message);
        CORVELL_THROW(message);
    }
    // Reached only when every component passed, so a failing path is examined again on the next
    // call.
    mCheckedPaths.insert(path);
}

} // namespace Corvell::JuceCorvellLib
