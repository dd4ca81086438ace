// A playlist archive as a user imports it: the entries are checked and unpacked into a scratch
// folder of the import's own. Whatever the archive holds, nothing may appear outside that
// folder and the folder must go afterwards.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib::UserPresets;

struct ArchiveTarget
{
    ArchiveTarget() { KeystrandFuzz::StartProcess(); }
    fs::path root = KeystrandFuzz::FreshFolder("PlaylistArchive");
    fs::path archive = root / "in.zvlst";
    fs::path presets = root / "presets";
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ArchiveTarget target;
    {
        std::ofstream out(target.archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        const ScratchFolder scratch(target.presets);
        std::string first;
        std::string error;
        if (scratch.IsValid())
            ExtractArchive(target.archive, scratch.GetPath(), first, error);
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.root, ec))
        if (entry.path() != target.archive && entry.path() != target.presets)
            std::abort(); // an entry escaped the scratch folder
    if (!fs::is_empty(target.presets, ec))
        std::abort(); // the scratch folder stayed
    return 0;
}
