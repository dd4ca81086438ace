#pragma once

#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/views/UserPresetsViewBase.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class ZoomableComponent;

/** A preset row of the playlist view: the preset's number in its song, its name and its type
    in three columns, over the button's own painting. A placeholder's name is in italics. */
class PresetsDetailComponent : public Button
{
public:
    PresetsDetailComponent(const std::string& name, const PresetInfoRecord& record, juce::Colour rowColour);

    void PaintComponent(juce::Graphics& g) override;

    const PresetInfoRecord& GetRecord() const noexcept { return mRecord; }
    juce::Colour GetRowColour() const noexcept { return mRowColour; }
    void SetRowColour(juce::Colour colour) { mRowColour = colour; }

private:
    PresetInfoRecord mRecord;
    juce::Colour mRowColour;
};

/** A song header row of the playlist view; its text is the song's name. */
class SongDetailComponent : public Button
{
public:
    SongDetailComponent(const std::string& name, const PlaylistSongRecord& record);
    ~SongDetailComponent() override;

    const PlaylistSongRecord& GetRecord() const noexcept { return mRecord; }

private:
    PlaylistSongRecord mRecord;
};

/** The current playlist of the playlist model as a column of rows (a song header, then its
    presets), with the playlist's name and summary in optional labels. Rows are selected (songs
    or presets, never both), loaded by a click, renamed, copied, pasted, duplicated, deleted and
    dragged: inside the list to reorder, out to other preset targets; presets dragged from the
    preset browser are dropped in.
    @code
    <playlistcomponent title="Playlist" x="0" y="0" w="300" h="400" item-h="28"/>
    <zoomablecomponent title="Playlist Zoomable" attached_comp="Playlist" .../>
    @endcode
    Signals "ItemDropped", "RenamePresetDone"(string), "RenamePlaylist", "DeletePlaylist",
    "ExportPlaylist"; slots "DeleteSelectedPresets", "CreateNewSong", "PlaylistMenuClicked".
    Message thread only. */
class PlaylistComponent : public UserPresetsViewBase,
                          public IPlaylistController::IView,
                          public IPresetDragSource
{
public:
    static constexpr const char* kTag = "playlistcomponent";
    static constexpr const char* kDragDescription = "DRAG_PRESETS_FROM_PLAYLISTS";
    static constexpr const char* kSongRowHint = "Drag & Drop presets from the presets list";
    /** What the active set holds. */
    enum SelectionKind : int
    {
        kNothing = 0,
        kPresets = 1,
        kSongs = 2,
    };
    /** Drop indexes: none, before the first row; i >= 0 is after row i. */
    static constexpr int kNoDrop = -2;
    static constexpr int kBeforeFirst = -1;

    PlaylistComponent(const std::string& name, IPlaylistController& controller);
    ~PlaylistComponent() override;

    /** The creator of "playlistcomponent"; throws without a preset browser controller and on
        the base's bad attributes. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 IPresetManager* presetManager);

    // UserPresetsViewBase
    void RefreshItemStates() override;
    bool IsItemActive(int index) const override;
    void OnItemSelected(int index) override;
    void OnItemRightClicked(Button& item) override;

    virtual void Rebuild();
    virtual void ShowPlaylistMenu();
    /** The row at `position` (own coordinates) as a drop index. */
    virtual int GetItemIndexAt(juce::Point<int> position, bool adjustTop) const;
    virtual void DropInternal(int index);
    virtual void DropExternalPresets(juce::Point<int> position, IPresetDragSource& source);
    virtual void PasteAt(int index);
    virtual void DeleteSelectedItems(int count);

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    bool keyPressed(const juce::KeyPress& key) override;

    // Rows
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                       const juce::MouseEvent& event) override;
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    // IPlaylistController::IView
    void OnPlaylistChanged() override;
    void OnEntryLoaded(std::int32_t index) override;
    void OnCurrentIndexChanged(std::int32_t index) override;
    void OnSelectedIndexChanged(std::int32_t index) override;

    // IPresetDragSource
    std::string GetDraggedPresetPath() const override;
    std::vector<PresetData> GetDraggedPresets() const override;
    int GetDraggedPresetCount() const override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    /** Where a drop at `position` lands; songs snap to song boundaries while hovering. */
    int GetDropIndex(juce::Point<int> position) const;
    void ShowExternalDropIndicator(juce::Point<int> position, int count);

    void CopySelection();
    void ConfirmDelete();
    void DeleteCurrentPreset();
    void OpenSaveAsPopup();
    void OpenNewSongPopup();
    void OpenRenameSongPopup(const SongDetailComponent& row);
    void OpenRenamePresetPopup(const PresetsDetailComponent& row);

    IPlaylistController& GetController() const noexcept { return mController; }
    ZoomableComponent* GetZoomable() const noexcept { return mZoomable; }
    int GetSelectionKind() const noexcept { return mSelectionKind; }
    int GetHoverIndex() const noexcept { return mHoverIndex; }
    bool IsDragHovering() const noexcept { return mDragHovering; }
    const std::string& GetDragSourcePlaylist() const noexcept { return mDragSourcePlaylist; }

private:
    /** The index of a row of this view; -1 for another component. */
    int IndexOfRow(const DeclarativeUI::SmartComponent* component) const;
    /** kPresets for a preset row, kSongs for a song row. */
    int KindOfRow(int index) const;
    bool IsSongRow(int index) const;
    int LastRow() const noexcept { return static_cast<int>(mItems.size()) - 1; }
    /** The entry index of the header of the song holding entry `index`; -1 when none. */
    int HeaderOfEntry(int index) const;
    void SelectOnly(int index, int kind);
    void StartRowDrag(int index, const juce::MouseEvent& event);
    /** Runs an edit that answers its user error in its argument; the error is shown in the
        message popup. */
    bool RunEdit(const std::function<bool(std::string&)>& edit);
    void Duplicate();

    IPlaylistController& mController;
    ZoomableComponent* mZoomable = nullptr;
    DeclarativeUI::SmartComponent* mPlaylistNameLabel = nullptr;
    DeclarativeUI::SmartComponent* mPlaylistInfoLabel = nullptr;
    int mSelectionKind = kNothing;
    std::string mDragSourcePlaylist;
    int mHoverIndex = -1;
    bool mDragHovering = false;

    boost::signals2::signal<void()> mItemDropped;
    boost::signals2::signal<void(const std::string&)> mRenamePresetDone;
    boost::signals2::signal<void()> mRenamePlaylist;
    boost::signals2::signal<void()> mDeletePlaylist;
    boost::signals2::signal<void()> mExportPlaylist;
};

} // namespace Corvell::JuceCorvellLib
