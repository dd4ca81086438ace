#pragma once

#include "jucecorvelllib/src/UserPresets/PlaylistEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One playlist of the instrument; the failure value has an empty name and idx -1. */
struct PlaylistInfo
{
    std::string name;
    std::int32_t idx = -1;
};

/** The playlist controller of the preset browser: the current playlist and entry, as the
    plug-in state keeps them and as a playlist preset is saved, and the navigation the browser
    drives. Entry indexes count song headers and presets alike.

    Every operation past the first group has a neutral default that answers "no playlist":
    nothing is shown, there are no playlists, songs or entries, and navigation does nothing. */
class IPlaylistController
{
public:
    virtual ~IPlaylistController() = default;

    /** The identifier of the current entry; empty when no entry is current. */
    virtual std::string GetCurrentEntryUuid() const = 0;
    virtual std::string GetCurrentPlaylistName() const = 0;
    /** The key of the playlist named `name`; empty when there is none. */
    virtual std::string GetPlaylistKey(const std::string& name) const = 0;
    virtual bool SelectPlaylistByName(const std::string& name) = 0;
    /** False when no entry has that identifier. */
    virtual bool SelectEntryByUuid(const std::string& uuid) = 0;
    virtual bool SelectEntry(int song, int preset, bool notify) = 0;
    /** The preset file of the current entry; empty when the index is out of range or the
        entry is not usable. A playlist's own preset copy is saved there. */
    virtual std::string GetCurrentEntryFilePath() const { return {}; }

    // State the browser reads.
    /** True while a playlist is open in playlist mode; the browser's navigation then acts on it. */
    virtual bool IsShown() const { return false; }
    virtual void SetShown(bool shown) { (void) shown; }
    /** The instrument's playlists, in their order. */
    virtual std::vector<PlaylistInfo> GetPlaylists() const { return {}; }
    /** Songs of the open playlist. */
    virtual std::int32_t GetSongCount() const { return 0; }
    /** Entries of the open playlist flattened: each song header, then its presets. */
    virtual std::int32_t GetEntryCount() const { return 0; }
    /** The entry at `index`; a default entry outside the list. */
    virtual PlaylistEntry GetEntry(std::int32_t index) const { (void) index; return {}; }
    /** The current (loaded) entry; -1 for none. */
    virtual std::int32_t GetCurrentIndex() const { return -1; }
    virtual void SetCurrentIndex(std::int32_t index) { (void) index; }
    /** The song that numbered preset selection counts from; -1 for none. */
    virtual std::int32_t GetNumberingSong() const { return -1; }
    virtual void SetNumberingSong(std::int32_t song) { (void) song; }

    // Navigation.
    /** Opens the playlist `name` and rebuilds its entries; "" closes it. */
    virtual void SelectPlaylist(const std::string& name) { (void) name; }
    /** Loads the preset of entry `index` (only marks it current with `markOnly`); -1 clears
        the current entry. False when refused. */
    virtual bool LoadEntry(std::int32_t index, bool markOnly)
    {
        (void) index;
        (void) markOnly;
        return false;
    }
    /** Selects entry `index`; with `skipSongHeader` a song header selects its first preset. */
    virtual void SetCurrentPresetIndex(std::int32_t index, bool skipSongHeader)
    {
        (void) index;
        (void) skipSongHeader;
    }
    /** Shows entry `index` (-1: the current entry) in the views. */
    virtual void NotifyIndexChanged(std::int32_t index) { (void) index; }
    /** Load the next (previous) entry that holds a preset, passing over song headers. */
    virtual void SelectNextPreset() {}
    virtual void SelectPreviousPreset() {}
    /** Selects the first preset unless a preset entry is current. */
    virtual void SelectFirstPreset() {}
    /** Move the selection to the first preset of the next (previous) song that has presets. */
    virtual void SelectNextSong() {}
    virtual void SelectPreviousSong() {}
    /** Move the selection to the next (previous) preset entry. */
    virtual void SelectNextPresetEntry() {}
    virtual void SelectPreviousPresetEntry() {}
    /** Loads the selected entry when it is a preset entry. */
    virtual void LoadSelectedEntry() {}
    /** Loads the first preset of the next (previous) song that has presets, wrapping. */
    virtual void LoadAdjacentSong(bool next) { (void) next; }
    /** The selected preset's name; with `withNumber` its number and the current mark first. */
    virtual std::string GetSelectedPresetDisplayName(bool withNumber) const
    {
        (void) withNumber;
        return {};
    }
};

} // namespace Corvell::JuceCorvellLib
