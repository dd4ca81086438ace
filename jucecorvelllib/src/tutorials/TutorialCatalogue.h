#pragma once

#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** Appends every file below `folder` whose path ends with ".xml" (exactly: ".XML" is not a
    tutorial) and that is not listed yet. A missing folder adds nothing. */
void ListTutorialFiles(const std::string& folder, std::vector<TutorialFileEntry>& files);

/** Sorts `files` by name then path and parses each into `tutorials`. A file with an error is
    logged and dropped alone: the others, and the GUI build, go on. `paramIndices` receives the
    parameters the "set" elements name (unsorted, duplicates kept); `shared` resolves the
    parameter names and the constants. */
void GetTutosAndParams(std::vector<TutorialFileEntry>& files, std::vector<Tutorial>& tutorials, bool& hasCategories,
                       std::vector<std::int32_t>& paramIndices, DeclarativeUI::SShared& shared);

} // namespace Corvell::JuceCorvellLib
