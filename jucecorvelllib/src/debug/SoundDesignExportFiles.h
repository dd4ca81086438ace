#pragma once

/** Where the sound-design exports put their files. */

#include <string>

namespace Corvell::JuceCorvellLib
{

/** The folder joined with the file name when the folder is absolute and the name is one safe
    path component (names come from packs and presets); empty otherwise. */
std::string BuildExportFilePath(const std::string& folder, const std::string& fileName);

} // namespace Corvell::JuceCorvellLib
