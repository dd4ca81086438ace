#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveButtons.h"
#include "jucecorvelllib/src/UserPresets/views/PlaylistLiveItemAttributes.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class PlaylistLiveComponent;
class ZoomableComponent;

/** The stage view of the current playlist ("liveplaylistpanel"): a column of song buttons
    (the content of the zoomable "Playlist Live Viewport"), the preset column "Live Playlist
    Component" of the song on show, and the button "Stage Choose Playlist Menu Button" that
    opens the playlists menu. A click on a preset loads it, a click on a song shows it and loads
    its first preset; up and down keys step through the playlist.
    Signals, each with one text: "song-name-changed", "preset-name-changed",
    "preset-comments-changed", "song-preset-name-changed". Slots: "previous-preset",
    "next-preset", "previous-song", "next-song".
    It is a view of the browser's playlist model from the end of the GUI build until it is
    destroyed. Message thread only; song clicks and scroll requests run later on it. */
class PlaylistLivePanel : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public IPlaylistController::IView,
                          public PlaylistLiveItemAttributes
{
public:
    static constexpr const char* kTag = "liveplaylistpanel";
    static constexpr const char* kSongViewportName = "Playlist Live Viewport";
    static constexpr const char* kPresetColumnName = "Live Playlist Component";
    static constexpr const char* kMenuButtonName = "Stage Choose Playlist Menu Button";
    static constexpr const char* kNoController = "The preset Browser Controller hasn't been created yet";
    static constexpr const char* kSongNameChanged = "song-name-changed";
    static constexpr const char* kPresetNameChanged = "preset-name-changed";
    static constexpr const char* kPresetCommentsChanged = "preset-comments-changed";
    static constexpr const char* kSongPresetNameChanged = "song-preset-name-changed";
    static constexpr const char* kNameSeparator = " : ";

    /** Throws std::runtime_error kNoController without a preset browser controller. */
    PlaylistLivePanel(const std::string& name, IPresetManager* presetManager);
    ~PlaylistLivePanel() override;

    /** The creator of "liveplaylistpanel"; bad item attributes throw CException. */
    static std::unique_ptr<PlaylistLivePanel> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared, IPresetManager* presetManager);

    // SmartComponent
    bool keyPressed(const juce::KeyPress& key) override;
    /** Throws the registry's "Mandatory component" errors for a missing named component. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // IPlaylistController::IView
    void OnPlaylistChanged() override;
    void OnEntryLoaded(std::int32_t index) override;
    void OnCurrentIndexChanged(std::int32_t index) override;
    void OnSelectedIndexChanged(std::int32_t index) override;

    /** Shows the song (and with `select` loads its first preset unless it is already the
        current song). */
    void ShowSong(std::int32_t song, bool select);
    /** Shows the song and scrolls its button, and from position 1 on the preset's, into sight. */
    void ScrollToEntry(std::int32_t song, std::int32_t position);
    /** The up key: the preset before the current entry. */
    void StepToPreviousPreset();

    std::int32_t GetShownSong() const noexcept { return mShownSong; }
    const std::vector<std::unique_ptr<PlaylistLiveItem>>& GetSongItems() const noexcept { return mSongItems; }
    IPlaylistController& GetModel() const noexcept { return *mModel; }

private:
    void OpenPlaylistMenu();
    void OnPlaylistChosen(int item);
    void RemoveListenerFromColumn();
    /** The preset record's song and position of entry `index`; both -1 outside the entries. */
    std::pair<std::int32_t, std::int32_t> SongAndPositionOf(std::int32_t index) const;

    IPresetManager* mPresetManager;
    IPlaylistController* mModel = nullptr;
    ZoomableComponent* mSongViewport = nullptr;
    DeclarativeUI::SmartComponent* mMenuButton = nullptr;
    PlaylistLiveComponent* mPresetColumn = nullptr;
    std::int32_t mShownSong = 0;
    bool mSelectionPending = false;
    /** Set while the panel sizes itself, whose resize must not rebuild it again. */
    bool mRebuilding = false;
    std::vector<std::unique_ptr<PlaylistLiveItem>> mSongItems;
    boost::signals2::signal<void(const std::string&)> mSongNameSignal;
    boost::signals2::signal<void(const std::string&)> mPresetNameSignal;
    boost::signals2::signal<void(const std::string&)> mPresetCommentsSignal;
    boost::signals2::signal<void(const std::string&)> mSongPresetNameSignal;
};

} // namespace Corvell::JuceCorvellLib
