#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/UserPresets/TagsModel.h"
#include "jucecorvelllib/src/UserPresets/views/UserPresetsViewBase.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IPresetDragSource;
class IPresetManager;
class PresetBrowserController;

/** One row of the tags list: the tag's colour dot and display name, and in edit mode the
    switch that shows the tag in menus. A colour text that is no colour (a hand-edited tag
    file) draws the dot in kDefaultDotColour. */
class TagDetailComponent : public Button
{
public:
    static constexpr std::uint32_t kDefaultDotColour = 0xFFFFFFFF;
    static constexpr std::uint32_t kSwitchOffColour = 0xFFC4C4C4;

    /** What the list's layout gives every row. */
    struct Layout
    {
        bool selected = false;
        int iconX = 0;
        juce::Colour switchColour {0u};
        float knobInset = 0.0f;
        bool editMode = false;
    };

    TagDetailComponent(const std::string& componentName, const TagEntry& tag);

    const TagEntry& GetTag() const noexcept { return mTag; }
    void SetShownInMenu(bool shown);
    void SetLayout(const Layout& layout);
    const Layout& GetLayout() const noexcept { return mLayout; }

    void PaintComponent(juce::Graphics& g) override;

private:
    TagEntry mTag;
    Layout mLayout;
};

/** The preset tags of the browser's side panel ("tagslistcomponent"): one TagDetailComponent
    per tag of the browser controller's TagsModel, the browser's favourites button acting as
    row -1. A click lists the tag's presets, a right click renames it, presets dropped on a row
    join its tag; in edit mode clicks switch a tag's shown-in-menu flag instead.

    It is the model's list (ITagsListView) and the controller's tags view (IBrowserTagsView).
    Signals "SelectTag"(text), "OpenTagsView", "OpenFavoritesView", "OpenAllSoundsView",
    "SetEditButtonText"(text), "HideEditButton"; slots "ExitTagsMode", "ToggleEditMode",
    "ShouldHideEditButton". Message thread only; rebuilds after a gesture are posted. */
class TagsListComponent : public UserPresetsViewBase, public ITagsListView, public IBrowserTagsView
{
public:
    static constexpr const char* kTag = "tagslistcomponent";
    static constexpr const char* kLikedTag = "Liked";
    static constexpr juce::juce_wchar kRenameGlyph = 0xE9FE;
    static constexpr int kRenameItem = 1;

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when
        `manager` is null or has no browser controller; bad attributes throw CException. */
    static std::unique_ptr<TagsListComponent> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared, IPresetManager* manager);

    TagsListComponent(const std::string& name, PresetBrowserController& controller);
    ~TagsListComponent() override;

    /** Reads the base's attributes, then "tag-icon-x" and "switch-color". */
    void ReadTagsAttributes(const XmlNode& node, DeclarativeUI::SShared& shared);

    // ITagsListView
    void BuildItems(bool rebuild) override;

    // IBrowserTagsView
    void ReloadRows() override;
    void Repaint() override;
    /** Mirrors the controller's browse position: that tag's row is highlighted. */
    void ShowTag(const std::string& tagName) override;
    /** Posts a refresh that follows the controller's view (a tag, the liked presets, or
        neither); leaving a tag emits "OpenAllSoundsView". */
    void PostRefresh() override;

    // UserPresetsViewBase
    bool IsItemActive(int index) const override;
    void OnItemSelected(int index) override;
    void OnItemRightClicked(Button& item) override;

    // SmartComponent
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    bool keyPressed(const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // ISmartComponentListener
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component) override;
    bool onSmartComponentArrowKey(DeclarativeUI::SmartComponent* component, bool up) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    /** Keyboard focus to the favourites button (-1) or a row; false outside the ring. */
    bool FocusItem(int index);
    void SelectFavourites();
    void OpenRenamePopup(TagDetailComponent& row);
    void SetHighlightedIndex(std::optional<int> index) { mHighlightedIndex = index; }
    std::optional<int> GetHighlightedIndex() const noexcept { return mHighlightedIndex; }
    int GetFocusIndex() const noexcept { return mCurrentIndex; }
    /** The row index of `component`; -1 when it is not a row. */
    int IndexOfRow(const juce::Component* component) const;

    TagsModel& GetTagsModel() noexcept { return mModel; }
    DeclarativeUI::SmartComponent* GetFavouritesButton() const noexcept { return mFavouritesButton; }
    /** The favourites button normally comes from the browser after loading; tests and panels
        without a browser may give one. */
    void SetFavouritesButton(DeclarativeUI::SmartComponent* button);

    int mTagIconX = 0;
    juce::Colour mSwitchColour {0u};
    /** "text-x": where the rows' names start, in the lengths the file places with; unset, the
        rows follow the list's own text part. */
    std::optional<float> mTextX;

private:
    class TagsListAH;

    /** Sets the tag the model and the browser list. */
    void SetCurrentTag(const std::string& name);
    /** The model's current tag becomes what the controller's view shows: its tag, "Liked", or
        none; true when a tag was left. */
    bool FollowViewMode();
    /** BuildItems(false), then the result list takes the keyboard focus. */
    void PostSelectionRefresh();
    void PostBuild(bool rebuild);
    void ToggleEditMode();
    void ClearHover();
    void ShowCopyCursor(const SourceDetails& details, bool copying);
    /** The row under `position` (list coordinates); -1 when none. */
    int RowAt(juce::Point<int> position) const;
    void Emit(boost::signals2::signal<void()>& signal) { signal(); }

    PresetBrowserController& mController;
    TagsModel& mModel;
    DeclarativeUI::SmartComponent* mFavouritesButton = nullptr;
    std::optional<int> mHighlightedIndex;
    std::int64_t mHoverIndex = -1;
    bool mHovering = false;
    IPresetDragSource* mDragSource = nullptr;

    boost::signals2::signal<void(const std::string&)> mSelectTag;
    boost::signals2::signal<void()> mOpenTagsView;
    boost::signals2::signal<void()> mOpenFavoritesView;
    boost::signals2::signal<void()> mOpenAllSoundsView;
    boost::signals2::signal<void(const std::string&)> mSetEditButtonText;
    boost::signals2::signal<void()> mHideEditButton;
};

} // namespace Corvell::JuceCorvellLib
