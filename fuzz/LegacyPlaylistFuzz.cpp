// A legacy playlist file ("plugin.concert.xml") from an imported archive or an old project: it
// is read, its presets planned and copied into a playlist. Whatever it names, nothing may be
// read from outside the legacy folder nor written outside the playlists folder.

#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/UserPresets/PlaylistLegacyImporter.h"
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::UserPresets;

struct LegacyTarget
{
    LegacyTarget()
    {
        KeystrandFuzz::StartProcess();
        PresetData preset(PresetDataId("Legacy", "P", "Keys", "Fuzz"));
        for (const fs::path& path : { legacy / "A" / "P", root / "outside" / "P" })
        {
            fs::create_directories(path.parent_path());
            PresetData::WritePresetFile(path.string(), preset);
        }
    }
    fs::path root = KeystrandFuzz::FreshFolder("LegacyPlaylist");
    fs::path legacy = root / "project" / "Playlist";
    fs::path playlists = root / "presets" / "Keystrand" / "Playlists";
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static LegacyTarget target;
    const fs::path xml = target.legacy / PlaylistLegacyImporter::kPlaylistFileName;
    {
        std::ofstream out(xml, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<LegacyPlaylist> playlists;
    if (PlaylistLegacyImporter::ParseFromFile(xml.string(), playlists))
    {
        LegacyProjectImport import { "Fuzz", {} };
        if (PlaylistLegacyImporter::UpdatePathPresetToMove(target.legacy, playlists, import, target.root / "presets",
                                                           "Keystrand"))
        {
            for (const auto& move : import.moves)
                if (fs::path(move.source).lexically_normal().string().rfind(target.legacy.string(), 0) != 0)
                    std::abort(); // a source outside the legacy folder
            PlaylistLegacyImporter::CopyPlaylists(import.moves, target.playlists);
        }
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.root, ec))
    {
        const auto name = entry.path().filename().string();
        if (name != "project" && name != "presets" && name != "outside")
            std::abort(); // written outside the playlists folder
    }
    KeystrandTest::RemoveTestPath(target.playlists);
    return 0;
}
