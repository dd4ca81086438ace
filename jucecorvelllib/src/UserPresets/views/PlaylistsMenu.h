#pragma once

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/views/UserPresetsViewBase.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IFileChooser;
class IPresetDragSource;
class IPresetManager;
class PresetBrowserController;

/** One row of the playlists menu: a button that keeps the playlist it stands for. */
class PlaylistDetailComponent : public Button
{
public:
    PlaylistDetailComponent(const std::string& name, const std::string& playlistName, std::int32_t playlistIdx);

    const std::string& GetPlaylistName() const noexcept { return mPlaylistName; }
    std::int32_t GetPlaylistIdx() const noexcept { return mPlaylistIdx; }

private:
    std::string mPlaylistName;
    std::int32_t mPlaylistIdx;
};

/** The user's playlists in the browser's side panel (tag "playlistsmenu"): one row per
    playlist, the open one marked; a click opens a playlist, the context menu renames,
    duplicates, deletes and exports it, a row dragged within the menu reorders the playlists,
    and presets dropped on a row are added to (or, from a playlist view, pasted into) that
    playlist. A preset drag resting 400 ms over a row opens it.
    @code
    <playlistsmenu title="Playlists" x="0" y="0" w="200" h="40" item-h="30" icon-text="&#xe9fe;"/>
    @endcode
    Signals "OpenPlaylistsView" and "OpenAllSoundsView"; slots "ExitPlaylists",
    "RenameCurrentPlaylist", "DeleteCurrentPlaylist", "ExportCurrentPlaylist" and "DragEnded".
    The model drives it as its IPlaylistsMenu, the browser controller as its playlist view.
    Message thread only. */
class PlaylistsMenu : public IPlaylistsMenu,
                      public UserPresetsViewBase,
                      public juce::Timer,
                      public IBrowserPlaylistView
{
public:
    static inline const std::string kReorderDescription = "DRAG_PLAYLISTS_IN_MENU";
    static constexpr int kHoverOpenMs = 400;
    static constexpr int kDragStartDistance = 7;
    static constexpr juce::juce_wchar kNameEntryGlyph = 0xE9FE;

    /** Throws std::runtime_error without a browser controller, CException on bad attributes. */
    static std::unique_ptr<PlaylistsMenu> Create(const XmlNode& node, const std::string& name,
                                                 DeclarativeUI::SShared& shared, IPresetManager* manager);

    PlaylistsMenu(const std::string& name, IPresetManager* manager, IPlaylistController* controller);
    ~PlaylistsMenu() override;

    // IPlaylistsMenu
    void Refresh(bool rebuild) override;
    void SetHighlightedIndex(std::int32_t index) override;
    void ShowPlaylistsView() override;

    virtual bool CanExport() const { return true; }
    virtual void DeletePlaylist(const std::string& name);
    virtual void RenamePlaylist(const std::string& oldName, const std::string& newName);

    // IBrowserPlaylistView: the browser's highlight is the menu's.
    void ClearSelection() override { SetHighlightedIndex(-1); }
    void HighlightIndex(std::int32_t index) override { SetHighlightedIndex(index); }

    void OpenRenamePopup(const std::string& name);
    void OpenDuplicatePopup(const std::string& name);
    void ConfirmDelete(const std::string& name);
    void ExportPlaylist(const std::string& name);
    /** The row index a reordering drop at `point` puts the row after: -1 before the first,
        -2 outside. */
    int GetDropIndex(juce::Point<int> point) const;
    void LayoutRows();

    /** Where the export asks for its file; null uses the toolkit's chooser. */
    void SetFileChooser(IFileChooser* chooser) noexcept { mFileChooser = chooser; }
    /** Every row gets these icon settings (the menu's element's). */
    void SetRowIconAttributes(const IconAttributes& attributes)
    {
        mRowIconAttributes = attributes;
        mHasRowIcons = true;
    }
    IPlaylistController* GetController() const noexcept { return mController; }
    std::int32_t GetHighlightedIndex() const noexcept { return mHighlightedIndex; }
    bool IsHovering() const noexcept { return mHovering; }
    int GetHoverIndex() const noexcept { return static_cast<int>(mHoverIndex); }

    /** The list attributes it reads (the item style's), under "playlistsmenu". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // UserPresetsViewBase
    bool IsItemActive(int index) const override;
    void OnItemSelected(int index) override;
    void OnItemRightClicked(Button& item) override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void resized() override;

    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // juce::Timer
    void timerCallback() override;

private:
    IFileChooser& GetFileChooser();
    void OpenPlaylistNamePopup(const std::string& verb, const std::string& name,
                               void (PlaylistsMenu::*apply)(const std::string&, const std::string&));
    void DuplicatePlaylist(const std::string& source, const std::string& newName);
    void ClearHover();
    bool HasCurrentPlaylist(const char* slot) const;
    void DropPresets(const SourceDetails& details);
    int IndexOfRow(const juce::Component* component) const;
    bool IsOwnDrag(const SourceDetails& details) const { return details.sourceComponent.get() == this; }

    IPresetManager* mManager = nullptr;
    PresetBrowserController* mBrowserController = nullptr;
    IPlaylistController* mController = nullptr;
    IconAttributes mRowIconAttributes;
    bool mHasRowIcons = false;
    std::int32_t mHighlightedIndex = -1;
    std::int64_t mHoverIndex = -1;
    bool mHovering = false;
    juce::Component::SafePointer<juce::Component> mDragSourceComponent;
    IFileChooser* mFileChooser = nullptr;
    std::shared_ptr<IFileChooser> mDefaultFileChooser;
    boost::signals2::signal<void()> mOpenPlaylistsView;
    boost::signals2::signal<void()> mOpenAllSoundsView;
};

} // namespace Corvell::JuceCorvellLib
