/*
 * Finds the module file to host by trying up to three folders in a fixed order. Each candidate is
 * resolved to its canonical path, must lie below its root folder and must pass a check of the
 * write permissions from the file up to that root. The first one accepted ends the search, and the
 * reasons for the earlier refusals travel with the result.
 */
#include "aaxbridge/src/ModuleLocation.h"

#include "aaxbridge/src/BridgeConstants.h"
#include "basictools/resources/Paths.h"

#include <sys/stat.h>

#include <cstdlib>

namespace AAXBridge
{

namespace
{

namespace fs = std::filesystem;

// A path whose mode cannot be read counts as writable, so a failing stat leads to a refusal.
bool WritableByOthers(const fs::path& path, std::string& refusal)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
    {
        refusal = "cannot read the mode of " + path.string();
        return true;
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    {
        refusal = path.string() + " is writable by group or others";
        return true;
    }
    return false;
}

// Compares whole path components, not characters, so "/opt/ab" is not inside "/opt/a". Equal paths
// count as inside; the caller rules that case out itself.
bool IsInside(const fs::path& path, const fs::path& root)
{
    auto pathPart = path.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++pathPart)
        if (pathPart == path.end() || *pathPart != *rootPart)
            return false;
    return true;
}

} // namespace

ModuleLocation LocateHostedModule(const fs::path& ownFolder, const std::string& relativePath,
                                  const std::string& installRelative)
{
    ModuleLocation location;
    if (ownFolder.empty() || !ownFolder.is_absolute())
    {
        location.mRefusal = "the bridge's own folder is unknown";
        return location;
    }
    std::error_code error;
    const fs::path candidate = (ownFolder / relativePath).lexically_normal();
    const fs::path module = fs::canonical(candidate, error);
    if (error || !fs::is_regular_file(module, error))
    {
        location.mRefusal = "no module at " + candidate.string();
        return location;
    }
    // From "/opt/B/Contents/x64" the relative path "../../.." gives the root "/opt". Both paths
    // are canonical here, so a symbolic link leading out of the root is noticed.
    const fs::path root = fs::canonical(ownFolder / installRelative, error);
    if (error || !IsInside(module, root) || module == root)
    {
        location.mRefusal = candidate.string() + " leads outside the install folder";
        return location;
    }
    for (fs::path step = module; ; step = step.parent_path())
    {
        if (WritableByOthers(step, location.mRefusal))
            return location;
        // The root itself is checked before the loop ends; the second condition stops at the top
        // of the file system, whose parent is itself.
        if (step == root || step == step.parent_path())
            break;
    }
    location.mPath = module;
    return location;
}

ModuleLocation SearchHostedModule(const fs::path& ownFolder, const fs::path& userVst3Folder,
                                  const fs::path& systemVst3Folder)
{
    struct Candidate
    {
        fs::path mFolder;
        const char* mRelativePath;
        const char* mRootRelative;
    };
    const Candidate candidates[] = {
        { ownFolder, kHostedModuleRelativePath, kInstallFolderRelativePath },
        { userVst3Folder, kModuleInVst3Folder, "." },
        { systemVst3Folder, kModuleInVst3Folder, "." },
    };
    std::vector<std::string> refused;
    ModuleLocation location;
    for (const Candidate& candidate : candidates)
    {
        // An empty own folder is still tried, so that its refusal gets recorded.
        if (&candidate != &candidates[0] && candidate.mFolder.empty())
            continue;
        location = LocateHostedModule(candidate.mFolder, candidate.mRelativePath, candidate.mRootRelative);
        if (!location.mPath.empty())
            break;
        const fs::path tried = (candidate.mFolder / candidate.mRelativePath).lexically_normal();
        refused.push_back(tried.string() + " (" + location.mRefusal + ")");
    }
    // When no candidate passes, mPath is empty and mRefusal holds the reason of the last one
    // tried.
    location.mRefusedCandidates = std::move(refused);
    return location;
}

ModuleLocation LocateHostedModule()
{
    const std::string self = Corvell::GetDyLibFullPath();
    const fs::path ownFolder = self.empty() ? fs::path() : fs::path(self).parent_path();
    // Only an absolute home is searched: a relative one would follow the host's working folder.
    const char* home = std::getenv("HOME");
    const fs::path userFolder =
        home != nullptr && fs::path(home).is_absolute() ? fs::path(home) / kUserVst3Folder : fs::path();
    return SearchHostedModule(ownFolder, userFolder, kSystemVst3Folder);
}

} // namespace AAXBridge
