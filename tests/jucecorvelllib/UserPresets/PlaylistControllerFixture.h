#pragma once

// The browser's own playlist controller over the populated root, with a playlist "Live" built
// through it: 0 [A] 1 a1 2 a2 3 [B] 4 b1 5 [C, empty] 6 [D] 7 d1.

#include "UserPresetsFixture.h"

#include "jucecorvelllib/src/UserPresets/PlaylistController.h"

#include <functional>
#include <utility>

namespace KeystrandTest
{

/** A controller whose hardware display is set by the test and whose screen texts are kept. */
class HardwarePlaylists : public PlaylistController
{
public:
    using PlaylistController::PlaylistController;
    PlaylistHardwareDisplay GetHardwareDisplay() const override { return device; }
    void ShowPresetInfoOnHardware(const std::string& preset, const std::string& song) override
    {
        screen.emplace_back(preset, song);
    }
    PlaylistHardwareDisplay device;
    std::vector<std::pair<std::string, std::string>> screen;
};

struct RecordingPlaylistView : IPlaylistController::IView
{
    void OnPlaylistChanged() override { ++changes; }
    void OnEntryLoaded(std::int32_t index) override
    {
        loaded.push_back(index);
        if (reload)
            reloadAnswers.push_back(reload());
    }
    void OnCurrentIndexChanged(std::int32_t index) override { current.push_back(index); }
    void OnSelectedIndexChanged(std::int32_t index) override { selected.push_back(index); }
    void Clear()
    {
        loaded.clear();
        current.clear();
        selected.clear();
    }
    int changes = 0;
    std::vector<std::int32_t> loaded;
    std::vector<std::int32_t> current;
    std::vector<std::int32_t> selected;
    /** Asked from inside a load's notification, as a view reacting to it would. */
    std::function<bool()> reload;
    std::vector<bool> reloadAnswers;
};

class PlaylistControllerTest : public UserPresetsTest
{
protected:
    PlaylistController& Playlists()
    {
        auto* playlists = dynamic_cast<PlaylistController*>(mController->GetPlaylistController());
        EXPECT_NE(playlists, nullptr) << "the browser makes the concrete controller";
        return *playlists;
    }

    std::string Source(const std::string& name) const
    {
        const bool factory = name.rfind("F ", 0) == 0;
        const std::string bank = name.substr(2, name.rfind(' ') - 2);
        return PresetPath(bank, name, factory).string();
    }

    /** Songs as (name, preset names) added through `playlists` to the playlist `name`. */
    void MakePlaylist(PlaylistController& playlists, const std::string& name,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& songs)
    {
        std::string created = name, error;
        ASSERT_TRUE(playlists.CreatePlaylist(created, error, false, {})) << error;
        for (const auto& [song, presets] : songs)
        {
            ASSERT_TRUE(playlists.AddSong(name, song, error, false)) << error;
            for (const std::string& preset : presets)
                playlists.AddPresetToSong(Source(preset), name, song);
        }
    }

    /** "Live" made and opened: the presets of its songs are user and factory presets. */
    void MakeLive(PlaylistController& playlists)
    {
        MakePlaylist(playlists, "Live",
                     { { "A", { "U Mine 0", "U Mine 1" } }, { "B", { "U Mine 2" } }, { "C", {} }, { "D", { "F Grand 0" } } });
        playlists.SelectPlaylist("Live");
        ASSERT_EQ(Shape(playlists), (std::vector<std::string> { "[A]", "U Mine 0", "U Mine 1", "[B]", "U Mine 2", "[C]",
                                                                 "[D]", "F Grand 0" }));
    }

    static std::vector<std::string> Shape(const IPlaylistController& playlists)
    {
        std::vector<std::string> shape;
        for (const auto& entry : playlists.mEntries)
            shape.push_back(entry.isSong ? "[" + entry.song.name + "]" : entry.preset.presetName);
        return shape;
    }

    JsonData::Playlist Read(const std::string& name) { return PlaylistFile(name, Product(), mController.get()).GetRecord(); }

    /** Song name -> preset names of the playlist file. */
    std::vector<std::pair<std::string, std::vector<std::string>>> FileShape(const std::string& name)
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> shape;
        for (const auto& song : Read(name).songs)
        {
            std::vector<std::string> presets;
            for (const auto& preset : song.presets)
                presets.push_back(preset.name);
            shape.emplace_back(song.name, presets);
        }
        return shape;
    }
};

} // namespace KeystrandTest
