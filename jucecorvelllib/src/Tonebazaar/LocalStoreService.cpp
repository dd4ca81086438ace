#include "jucecorvelllib/src/Tonebazaar/LocalStoreService.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Tonebazaar/PackListReader.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

bool LocalStoreService::DeliverPackList(IPresetManager& presets) const
{
    auto* store = dynamic_cast<TonebazaarController*>(presets.FindPresetBrowserController());
    if (store == nullptr || store->IsPopulating())
        return false;

    const std::filesystem::path file = mFolder / kPackListFile;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > PackListLimits::kMaxBytes)
    {
        CLog::Log("tonebazaar", kLogError, "[Tonebazaar] No readable pack list at ", file.string());
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.good() && !stream.eof())
        return false;
    const auto packs = ReadPackList(bytes);
    if (!packs)
        return false;
    store->UpdatePacks(*packs);
    return true;
}

} // namespace Corvell::JuceCorvellLib
