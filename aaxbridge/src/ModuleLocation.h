#pragma once

/** Where the bridge takes the hosted module from: beside its own bundle in the installed
    layout, then the user's and the system's VST3 folders. A module or folder that anybody but
    its owner may write is refused, since the bridge would run whatever was put there; no other
    folder is ever searched. */

#include <filesystem>
#include <string>
#include <vector>

namespace AAXBridge
{

struct ModuleLocation
{
    std::filesystem::path mPath;  ///< the module, canonical; empty when refused
    std::string mRefusal;         ///< why it was refused
    /** Every candidate refused before the chosen one, each as "candidate (why)". */
    std::vector<std::string> mRefusedCandidates;
};

/** The module at `relativePath` from `ownFolder`, which must stay inside
    `ownFolder`/`installRelative`; the file and every folder up to that one must be writable by
    their owner only. */
ModuleLocation LocateHostedModule(const std::filesystem::path& ownFolder, const std::string& relativePath,
                                  const std::string& installRelative);

/** The first module accepted of: the installed layout beside `ownFolder`, the bundle in
    `userVst3Folder` (skipped when empty), the bundle in `systemVst3Folder`. */
ModuleLocation SearchHostedModule(const std::filesystem::path& ownFolder, const std::filesystem::path& userVst3Folder,
                                  const std::filesystem::path& systemVst3Folder);

/** The hosted module of this bridge: its own folder, "~/.vst3", "/usr/lib/vst3". */
ModuleLocation LocateHostedModule();

} // namespace AAXBridge
