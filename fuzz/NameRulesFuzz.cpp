// Names typed by the user or read from files and the console, before they become bank and
// preset folders: an accepted name always stays one component below its root.

#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetFileEdits.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib;
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path root = "/presets-root";

    const std::int32_t code = CheckNameValidity(name);
    (void) GetNameErrorMessage("bank", code);
    if (const auto folder = UserBankFolder(root, "Instrument", name))
    {
        if (code != NameOk || folder->parent_path() != root / "Instrument" / "User" || !IsPathUnderRoot(*folder, root))
            std::abort();
    }
    if (!IsValidPresetPathName(MakeValidPresetPathName(name, "Fallback")))
        std::abort();
    (void) MakeCanonicalPath(root / name, false);
    return 0;
}
