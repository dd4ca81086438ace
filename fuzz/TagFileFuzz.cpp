// A tag's JSON file in the shared tags folder, which any user can replace: the file is read, the
// entries of a moved preset rewritten, and its preset links rewritten into a database holding
// one preset.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Json/TagFile.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;

struct TagTarget
{
    TagTarget()
    {
        KeystrandFuzz::StartProcess();
        PresetData preset(PresetDataId("Bank", "One", "Keys", "Designer"));
        preset.mId.mInstrumentKey = 82;
        const fs::path path = root / "Keystrand" / "User" / "Bank" / "One";
        fs::create_directories(path.parent_path());
        PresetData::WritePresetFile(path.string(), preset);
        model = std::make_unique<PresetBrowserModel>((root / PresetBrowserModel::kDatabaseFileName).string(),
                                                     std::vector<std::string>{});
        model->UpdatePresetInDatabase(path, false);
        fs::create_directories(json.parent_path());
    }
    fs::path root = KeystrandFuzz::FreshFolder("TagFile");
    fs::path json = root / "Shared" / "Tags" / "Red.json";
    std::unique_ptr<PresetBrowserModel> model;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TagTarget target;
    {
        std::ofstream out(target.json, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TagFile tag("Red", nullptr, target.model.get());
    // A move of the one preset rewrites whatever entries name it.
    tag.MovePreset((target.root / "Keystrand" / "User" / "Bank" / "One").string(),
                   (target.root / "Keystrand" / "User" / "Moved" / "One").string());
    tag.UpdateDatabase();
    return 0;
}
