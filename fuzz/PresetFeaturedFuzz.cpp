// "presets.featured.xml" of an instrument folder, which any user or installer can replace: the
// model reads its items and rewrites the featured rows of a database holding one preset, and the
// controller looks up the default preset it names and reads that file.

#include "fuzz/support/FuzzHost.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;

struct FeaturedTarget
{
    FeaturedTarget()
    {
        KeystrandFuzz::StartProcess();
        PresetData preset(PresetDataId("Bank", "One", "Keys", "Designer"));
        preset.mId.mInstrumentKey = 82;
        preset.mId.mIsFactory = true;
        const fs::path path = BuildPresetFilePath(preset.mId, (root / "Keystrand").string(), true);
        fs::create_directories(path.parent_path());
        PresetData::WritePresetFile(path.string(), preset);
        model = std::make_unique<PresetBrowserModel>((root / PresetBrowserModel::kDatabaseFileName).string(),
                                                     std::vector<std::string>{});
        model->UpdatePresetInDatabase(path, false);
    }
    fs::path root = KeystrandFuzz::FreshFolder("PresetFeatured");
    std::unique_ptr<PresetBrowserModel> model;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FeaturedTarget target;
    {
        std::ofstream out(target.root / "Keystrand" / "presets.featured.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try
    {
        target.model->LoadFeatured(82);
    }
    catch (const Corvell::CException&)
    {
        // A malformed item: reported, no row changed.
    }
    using Corvell::WrapperLib::BaseController;
    for (const char* bank : { "", "Bank", "Factory" })
    {
        const std::string path = BaseController::FindDefaultPresetPath("Keystrand", target.root.string(),
                                                                       "presets.featured.xml", bank);
        PresetData record;
        if (!path.empty())
            BaseController::LoadDefaultPresetFile(path, target.root.string(), record);
    }
    return 0;
}
