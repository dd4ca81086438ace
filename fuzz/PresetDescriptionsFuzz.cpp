// "descriptions.xml" of the resources folder: the model reads its items and adds or updates
// the description rows.

#include "fuzz/support/FuzzHost.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;

struct DescriptionsTarget
{
    DescriptionsTarget()
    {
        KeystrandFuzz::StartProcess();
        model = std::make_unique<PresetBrowserModel>((root / PresetBrowserModel::kDatabaseFileName).string(),
                                                     std::vector<std::string>{});
    }
    fs::path root = KeystrandFuzz::FreshFolder("PresetDescriptions");
    fs::path resources = KeystrandFuzz::FreshFolder("PresetDescriptionsResources");
    std::unique_ptr<PresetBrowserModel> model;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static DescriptionsTarget target;
    {
        std::ofstream out(target.resources / "descriptions.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try
    {
        target.model->LoadDescriptions(target.resources);
    }
    catch (const Corvell::CException&)
    {
        // An item lacking an attribute: reported, no row changed.
    }
    return 0;
}
