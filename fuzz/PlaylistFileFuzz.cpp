// A playlist's JSON file, which an imported archive or any user can replace: the file is read,
// its rows rewritten and each of its songs deleted. Whatever the file names, the files outside
// the playlist's folder must survive.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;

struct PlaylistTarget
{
    PlaylistTarget()
    {
        KeystrandFuzz::StartProcess();
        fs::create_directories(sentinel.parent_path());
        std::ofstream(sentinel) << "user preset";
        model = std::make_unique<PresetBrowserModel>((root / PresetBrowserModel::kDatabaseFileName).string(),
                                                     std::vector<std::string>{});
    }
    fs::path root = KeystrandFuzz::FreshFolder("PlaylistFile");
    fs::path sentinel = root / "Keystrand" / "User" / "Mine" / "Kept";
    fs::path json = root / "Keystrand" / "Playlists" / "Fuzz" / "Fuzz.json";
    std::unique_ptr<PresetBrowserModel> model;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PlaylistTarget target;
    fs::create_directories(target.json.parent_path());
    {
        std::ofstream out(target.json, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlaylistFile playlist("Fuzz", "Keystrand", nullptr, target.model.get());
    playlist.UpdateDatabase();
    for (const auto& song : std::vector<JsonData::Song>(playlist.GetRecord().songs))
        playlist.DeleteSong(song.name);
    playlist.Delete();
    if (!fs::exists(target.sentinel))
        std::abort(); // a file outside the playlist was removed
    return 0;
}
