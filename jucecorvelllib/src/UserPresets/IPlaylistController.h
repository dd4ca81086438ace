#pragma once

/** The playlist model of the preset browser: the playlists of the product's instrument, the
    current playlist flattened into entries (a song header, then its presets, song after song),
    the current (loaded) and the selected (pointed) entry, and a clipboard of copied entries.

    Everything is read from the preset database; every change goes through a PlaylistFile,
    which keeps the JSON file, the preset copies and the rows in step. The concrete controller
    supplies the loading of an entry, the paste and the export.
    @code
    controller.GetPlaylistsOfInstrument();
    controller.SelectPlaylist("Live");
    controller.SetCurrentPresetIndex(0, true); // the first preset of the first song
    @endcode
    Message thread only; the notifications of the playlists menu are posted to it.
*/

#include "jucecorvelllib/src/PresetBrowser/Database.h"
#include "jucecorvelllib/src/UserPresets/PlaylistEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class PresetBrowserController;
class PresetBrowserModel;
class PresetData;
class PlaylistFile;

/** One playlist of the instrument; the failure value has an empty name and idx -1. */
struct PlaylistInfo
{
    std::string name;
    std::int32_t idx = -1;
};

/** The playlists menu, as the model drives it. */
class IPlaylistsMenu
{
public:
    virtual ~IPlaylistsMenu() = default;
    virtual void Refresh(bool rebuild) = 0;
    virtual void SetHighlightedIndex(std::int32_t index) = 0;
    virtual void ShowPlaylistsView() = 0;
};

class IPlaylistController
{
public:
    /** A view of the current playlist. */
    class IView
    {
    public:
        virtual ~IView() = default;
        /** The entries were rebuilt. */
        virtual void OnPlaylistChanged() = 0;
        virtual void OnEntryLoaded(std::int32_t index) = 0;
        /** Show this entry. */
        virtual void OnCurrentIndexChanged(std::int32_t index) = 0;
        /** This entry is now the pointed one. */
        virtual void OnSelectedIndexChanged(std::int32_t index) = 0;
    };

    explicit IPlaylistController(PresetBrowserModel* model = nullptr, IPresetManager* presetManager = nullptr,
                                 PresetBrowserController* browserController = nullptr, bool localPlaylists = true);
    virtual ~IPlaylistController();

    IPlaylistController(const IPlaylistController&) = delete;
    IPlaylistController& operator=(const IPlaylistController&) = delete;

    // What the plug-in state and the preset manager ask of the playlists.
    /** The identifier of the current entry; empty when no entry is current. */
    virtual std::string GetCurrentEntryUuid() const;
    virtual std::string GetCurrentPlaylistName() const;
    /** The key of the playlist named `name`; empty when there is none. */
    virtual std::string GetPlaylistKey(const std::string& name) const;
    /** Makes `name` the current playlist; false when there is no such playlist. */
    virtual bool SelectPlaylistByName(const std::string& name);
    /** Marks the first entry of that identifier as current; false when there is none. */
    virtual bool SelectEntryByUuid(const std::string& uuid);
    /** Song-wise selection: the concrete controller's. */
    virtual bool SelectEntry(int song, int preset, bool notify);
    /** The preset file of the current entry; empty when there is none. A playlist's own
        preset copy is saved there. */
    virtual std::string GetCurrentEntryFilePath() const;

    // The model
    virtual std::string GetPlaylistWord(bool plural) const;
    virtual std::string GetSongWord(bool plural) const;
    virtual std::string GetExportExtension() const;
    virtual bool GetSongsOfPlaylist(const std::string& name, std::vector<PlaylistSongRecord>& songs);
    virtual bool HasFixedLayout() const;
    virtual std::optional<std::int32_t> GetFixedSongCount() const;
    virtual std::optional<std::int32_t> GetFixedPresetCount() const;
    /** "3 Songs - Last updated on 07/02/2024 - 18:05"; empty without a current playlist. */
    virtual std::string GetCurrentPlaylistInfo();
    virtual void PlaylistChanged(const std::string& name);
    virtual void RefreshPlaylistNames();

    // Editing (user errors come back in `error`)
    virtual bool CreatePlaylist(std::string& name, std::string& error, bool autoRename,
                                const std::vector<PresetData>& presets);
    virtual bool DuplicatePlaylist(const std::string& source, const std::string& newName, std::string& error);
    virtual void SelectPlaylist(const std::string& name);
    virtual void MovePlaylist(std::int32_t idx, std::int32_t destination);
    virtual void MovePresets(const std::string& playlist, std::vector<PlaylistEntry>& entries,
                             const std::vector<PresetInfoRecord>& moved, std::int32_t destination);
    virtual void MoveSongs(const std::string& playlist, std::vector<PlaylistSongRecord>& songs,
                           const std::vector<PlaylistSongRecord>& moved, std::int32_t destination);
    virtual void NotifyPlaylistContentChanged() {}
    virtual void OnPlaylistImported(const std::string& name) { (void) name; }
    virtual bool AddSong(const std::string& playlist, const std::string& songName, std::string& error, bool autoRename);
    virtual bool RenameSong(const std::string& playlist, const std::string& oldName, const std::string& newName,
                            std::string& error);
    virtual bool RenamePreset(const std::string& playlist, const std::string& oldName, const std::string& uuid,
                              const std::string& newName, std::string& error);
    virtual bool RenamePlaylist(const std::string& oldName, const std::string& newName, std::string& error);
    virtual bool DeletePlaylist(const std::string& name);
    virtual void DeleteSongs(const std::string& playlist, const std::vector<std::string>& songNames);
    virtual void AddPresets(const std::vector<PresetData>& presets, const std::string& playlist, std::int32_t index);
    /** The concrete controller's; false here. */
    virtual bool PasteCopiedElements(std::int32_t index, const std::string& playlist);
    virtual void DeleteEntries(const std::set<std::int32_t>& indexes);
    /** Loads (or with `markOnly` only marks) an entry: the concrete controller's; false here. */
    virtual bool LoadEntry(std::int32_t index, bool markOnly);
    /** A load of the preset file `path` ended; `loaded` when the preset went to the instrument.
        On the message thread. Nothing here. */
    virtual void OnPresetLoadResult(const std::string& path, bool loaded) { (void) path; (void) loaded; }
    /** The concrete controller's; false here. */
    virtual bool Export(const std::string& playlist, const std::string& archivePath, const std::string& rootName);
    virtual void GetPresetsOfSong(std::vector<PresetInfoRecord>& out, const std::string& playlist, std::int32_t songKey);
    virtual void RunPresetQuery(std::vector<PresetInfoRecord>& out, const std::string& sql, const DatabaseValues& values);

    // State the browser reads.
    /** True while a playlist is open in playlist mode; the browser's navigation then acts on it. */
    virtual bool IsShown() const { return mIsShown; }
    virtual void SetShown(bool shown) { mIsShown = shown; }
    /** The instrument's playlists, in their order. */
    virtual std::vector<PlaylistInfo> GetPlaylists() const { return mPlaylists; }
    /** Songs of the open playlist. */
    virtual std::int32_t GetSongCount() const { return static_cast<std::int32_t>(mSongs.size()); }
    /** Entries of the open playlist flattened: each song header, then its presets. */
    virtual std::int32_t GetEntryCount() const { return static_cast<std::int32_t>(mEntries.size()); }
    /** The entry at `index`; a default entry outside the list. */
    virtual PlaylistEntry GetEntry(std::int32_t index) const
    {
        return index >= 0 && index < GetEntryCount() ? mEntries[static_cast<size_t>(index)] : PlaylistEntry {};
    }
    /** The current (loaded) entry; -1 for none. */
    virtual std::int32_t GetCurrentIndex() const { return mCurrentIndex; }
    virtual void SetCurrentIndex(std::int32_t index) { mCurrentIndex = index; }
    /** The song that numbered preset selection counts from; -1 for none. */
    virtual std::int32_t GetNumberingSong() const { return mNumberingSong; }
    virtual void SetNumberingSong(std::int32_t song) { mNumberingSong = song; }

    // Navigation the browser drives. The song-wise steps, the selected entry's loading and its
    // display name belong to the concrete controller (PlaylistController): here they do nothing.
    // The browser's older names for them: OpenPlaylist is SelectPlaylist, NextSong and
    // PreviousSong are SelectNextSong and SelectPreviousSong, SelectSong (1 next, 0 previous)
    // is LoadAdjacentSong, ReselectCurrent and NotifyCurrent are SelectNextPresetEntry and
    // SelectPreviousPresetEntry, GetCurrentPresetDisplayName is GetSelectedPresetDisplayName.
    /** Selects entry `index`; with `skipSongHeader` a song header selects its first preset. */
    virtual void SetCurrentPresetIndex(std::int32_t index, bool skipSongHeader);
    /** Shows entry `index` (-1: the current entry) in the views. */
    virtual void NotifyIndexChanged(std::int32_t index);
    /** Load the next (previous) entry that holds a preset, passing over song headers. */
    virtual void SelectNextPreset();
    virtual void SelectPreviousPreset();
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

    PlaylistInfo GetPlaylist(std::int32_t index) const;
    bool PlaylistExists(const std::string& name) const;
    void GetPlaylistsOfInstrument();
    PlaylistSongRecord GetSongOfEntry(std::int32_t index) const;
    /** The current entry's song name and preset name ("No preset" on a song header). */
    std::pair<std::string, std::string> GetCurrentSongAndPresetNames() const;
    std::vector<PresetInfoRecord> GetPresetsOfEntries(const std::set<std::int32_t>& indexes) const;
    std::vector<PlaylistSongRecord> GetSongsOfEntries(const std::set<std::int32_t>& indexes) const;
    void CopyEntries(const std::set<std::int32_t>& indexes);
    std::string NewSongName() const;
    std::string GetPresetWord(bool plural) const;
    void RefreshContent();
    void RefreshCurrent();
    void MoveLastPresets(const std::string& playlist, std::int32_t count, std::int32_t destination);
    void AddView(IView* view);
    void RemoveView(IView* view);
    void SetPlaylistsMenu(IPlaylistsMenu* menu) noexcept { mPlaylistsMenu = menu; }

    PresetBrowserModel* mModel = nullptr;
    IPresetManager* mPresetManager = nullptr;
    PresetBrowserController* mBrowserController = nullptr;
    IPlaylistsMenu* mPlaylistsMenu = nullptr;
    std::vector<IView*> mViews;
    std::vector<PlaylistInfo> mPlaylists;
    std::vector<PlaylistSongRecord> mSongs;
    std::vector<PlaylistEntry> mEntries;
    std::set<std::int32_t> mSelection;
    std::vector<PlaylistEntry> mCopiedEntries;
    std::string mCopiedFromPlaylist;
    std::int32_t mCurrentIndex = -1;
    std::int32_t mSelectedIndex = -1;
    std::int32_t mNumberingSong = -1;
    std::string mCurrentPresetUuid;
    std::string mInstrumentKey = "82";
    std::string mInstrumentName = "Keystrand";
    bool mAcceptRelatedInstruments = false;
    bool mIsShown = false;
    std::string mCurrentPlaylist;
    bool mLocalPlaylists = true;
    bool mIsBusy = false;

protected:
    /** The file of `name` with this model's instrument, controller, model and layout. */
    PlaylistFile OpenPlaylistFile(const std::string& name);
    void BuildEntries(const std::string& name, std::vector<PlaylistSongRecord>& songs, std::vector<PlaylistEntry>& entries);
    /** Runs `task` on the message thread later, unless this model is gone by then. */
    void PostToMessageThread(std::function<void(IPlaylistController&)> task);

private:
    bool ValidateNewPlaylistName(std::string& name, std::string& error, bool autoRename) const;
    bool ValidateNewSongName(const std::string& playlist, std::string& name, std::string& error, bool autoRename) const;
    bool SongExists(const std::string& playlist, const std::string& song) const;
    bool IsUsablePlaylist(const std::string& name) const;

    std::shared_ptr<IPlaylistController*> mAlive;
};

} // namespace Corvell::JuceCorvellLib
