#pragma once

/** Where the bridge takes the hosted module from: one fixed path relative to its own file, in
    the installed layout. A module or folder that anybody but its owner may write is refused,
    since the bridge would run whatever was put there; no other folder is ever searched. */

#include <filesystem>
#include <string>

namespace AAXBridge
{

struct ModuleLocation
{
    std::filesystem::path mPath;  ///< the module, canonical; empty when refused
    std::string mRefusal;         ///< why it was refused
};

/** The module at `relativePath` from `ownFolder`, which must stay inside
    `ownFolder`/`installRelative`; the file and every folder up to that one must be writable by
    their owner only. */
ModuleLocation LocateHostedModule(const std::filesystem::path& ownFolder, const std::string& relativePath,
                                  const std::string& installRelative);

/** The hosted module of this bridge's own installed layout. */
ModuleLocation LocateHostedModule();

} // namespace AAXBridge
