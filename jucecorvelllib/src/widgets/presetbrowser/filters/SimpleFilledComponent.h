#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/FilterListSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;
class EditableButton;
class IMessagePopup;
class TextInputPopup;
class ZoomableComponent;

/** A list of names shown as toggle entries (rename-in-place buttons), laid out as a grid with
    optional paging or as wrapped rows. It owns no data beyond its entries: whoever fills it
    passes the names in and reads the selection back; changes go out through signals.
    @code
    <simplefilledcomponent title="Styles" x="0" y="0" w="300" h="40" item-h="30" elem-by-row="3"
                           padding="5" max-rows="2"/>
    @endcode
    Entries are created on demand and never destroyed before the list; a shorter name list
    hides the entries beyond it. The filter controllers drive it through FilterListView.
    Message thread only. */
class SimpleFilledComponent : public DeclarativeUI::SmartComponent,
                              public DeclarativeUI::ISmartComponentListener,
                              public FilterListView
{
public:
    static constexpr const char* kAddEntryText = " + ";
    static constexpr std::int32_t kRenameLength = 16;

    /** One name whose selection changed while change tracking was on. */
    struct ChangeRecord
    {
        std::string mName;
        bool mAdded = false;
        bool operator==(const ChangeRecord&) const = default;
    };

    SimpleFilledComponent(const std::string& name, const FilterListSettings& settings);
    ~SimpleFilledComponent() override;

    /** The creator of "simplefilledcomponent". */
    static std::unique_ptr<SimpleFilledComponent> Create(const XmlNode& node, const std::string& name,
                                                         DeclarativeUI::SShared& shared);

    // --- the list's own operations (subclasses replace some) ---
    virtual std::vector<std::string> GetSelectedNames() const;
    virtual std::vector<std::string> GetNames() const;
    virtual bool IsMatching(const std::string& name) const;
    virtual bool IsSelected(const std::string& name) const;
    virtual bool IsNameDisabled(const std::string& name) const;
    /** The user typed `name` into the add entry. */
    virtual void AddName(const std::string& name);
    virtual void FocusFirstVisible(bool fromStart);
    virtual void FocusList();
    /** The names (the last element appended); `mode` non-zero turns change tracking on,
        `reset` empties the change records. */
    void SetEntries(const std::vector<std::string>& names, std::int32_t mode, bool reset) override;
    virtual void SetEntryCount(std::size_t count);
    /** Refreshes one entry's look from the selection and matching state; throws
        std::out_of_range "SmartFilledComponent: index out of range" past the entries. */
    void RefreshEntry(std::int32_t index) override;
    /** Gives the entry the hover look and takes it off the previous one; `number` is not used. */
    void HighlightEntry(std::int32_t index, std::int32_t number) override;
    void ScrollToEntry(std::int32_t index) override;
    virtual void Relayout();
    virtual std::string GetAddEntryText() const { return kAddEntryText; }
    virtual void AddOrRemoveName(bool added, const std::string& name, bool addToSelection, bool notify);
    virtual void AddNames(const std::vector<std::string>& names, bool addToSelection, bool notify);
    virtual void ClearSelection(bool refilter);
    virtual juce::Colour GetEntryFillColour(std::int32_t index, bool selected) const;
    /** The image path the image manager found for the entry, "hover/" folder for the hover
        image, else "default." with `useDefault`; empty when none. Found paths are cached. */
    virtual std::string GetEntryImage(const std::string& name, bool hover, bool useDefault);
    /** Places the entry's extras (resized element, title) after the layout placed it. */
    virtual void PlaceEntryExtras(std::int32_t index);
    virtual void PaintEntry(EditableButton& entry, const std::string& name, bool selected, bool matching);

    // --- public operations ---
    void SetSelectedNames(const std::vector<std::string>& names, bool notify);
    void SetInputRestrictions(const std::string& allowedCharacters);
    void RenameEntry(std::int32_t index, const std::string& name);
    std::set<std::string> GetShownNames() const;
    /** True shows only the toggled entries. */
    void SetMode(bool onlySelected) override;
    /** One page forward or back (grid paging only); emits "DisablePrevious" and "DisableNext". */
    void Scroll(bool forward);

    // --- FilterListView ---
    std::string GetEntryImage(const std::string& name, bool hovered) override;
    void RebuildEntries() override;
    void OpenOrClose(bool open) override;
    using DeclarativeUI::SmartComponent::OpenOrClose;
    void SetVisible(bool visible) override { setVisible(visible); }
    bool IsEnabledOnScreen() const override { return IsEffectivelyEnabled(); }
    std::string GetComponentName() const override { return getName().toStdString(); }
    void RemoveFromParent() override;
    std::string GetImageFolder() const override;

    // --- state ---
    const FilterListSettings& GetSettings() const noexcept { return mSettings; }
    /** Whether the last-element entry follows the names; takes effect at the next SetEntries. */
    void SetLastElement(bool shown) noexcept { mSettings.mLastElement = shown; }
    std::size_t GetEntryCount() const noexcept { return mEntries.size(); }
    std::size_t GetShownCount() const noexcept { return mShownCount; }
    /** Null past the entries. */
    EditableButton* GetEntry(std::size_t index) const noexcept;
    std::size_t GetSeparatorCount() const noexcept { return mSeparators.size(); }
    DeclarativeUI::SmartComponent* GetSeparator(std::size_t index) const noexcept;
    std::int32_t GetRowCount() const noexcept { return mRowCount; }
    std::int32_t GetFirstShownIndex() const noexcept { return mFirstShownIndex; }
    bool IsShowingAll() const noexcept { return mShowAll; }
    std::int32_t GetFocusedEntry() const noexcept { return mFocusedEntry; }
    /** -1 when no entry is highlighted. */
    std::int32_t GetHighlightedEntry() const noexcept { return mHasHighlight ? mHighlightedEntry : -1; }
    const std::vector<ChangeRecord>& GetChangeRecords() const noexcept { return mChangeRecords; }
    bool IsLoaded() const noexcept { return mLoaded; }
    float GetListScale() const noexcept { return mScale; }
    /** The title child of an entry (display-title-out-of-element), or null. */
    DeclarativeUI::SmartComponent* GetEntryTitle(std::size_t index) const;
    /** For a list another list creates and shows inside a zoomable container. */
    void SetZoomableContainer(ZoomableComponent* zoomable) noexcept { mZoomable = zoomable; }
    ZoomableComponent* GetZoomableContainer() const noexcept { return mZoomable; }
    void SetTabReturnsToList(bool returns) noexcept { mTabReturnsToList = returns; }
    bool GetTabReturnsToList() const noexcept { return mTabReturnsToList; }
    void MarkLoaded() noexcept { mLoaded = true; }

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;
    bool keyPressed(const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    bool CreateSlot(const std::string& name) override;
    bool CreateSignal(const std::string& name) override;

    // --- ISmartComponentListener ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component,
                                       const juce::MouseEvent& event) override;
    void onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentFocusLost(DeclarativeUI::SmartComponent* component) override;

    /** The list's accessibility handler with arrow navigation: a button with a press action. */
    class SimpleFilledComponentDefaultAH : public DeclarativeUI::SmartComponent::SmartComponentAH
    {
    public:
        explicit SimpleFilledComponentDefaultAH(SimpleFilledComponent& list);
    };

    /** The list's accessibility handler with Tab navigation: ignored, its entries are reached. */
    class SimpleFilledComponentIgnoredAH : public juce::AccessibilityHandler
    {
    public:
        explicit SimpleFilledComponentIgnoredAH(SimpleFilledComponent& list);
    };

protected:
    /** Emits the list's own signal `name` when somebody asked for it. */
    void Emit(const std::string& name) const;
    void Emit(const std::string& name, int value) const;
    void Emit(const std::string& name, const std::string& value) const;
    void Emit(const std::string& name, const std::string& text, int value) const;
    /** The list's text colour: its own, else the look-and-feel's, else the default. */
    juce::Colour GetListTextColour() const;
    void EmitListenersColour();
    /** Moves keyboard focus to the next usable entry. */
    void MoveFocus(bool forward);
    /** The grid and wrapped-rows layouts; see Relayout. */
    std::int32_t LayoutGrid();
    std::int32_t LayoutWrappedRows();
    void PlaceSeparators();
    void ApplyEntryColours(Button& entry);
    /** The entry's icon font at its share of the entry's height. */
    void FitEntryIcon(EditableButton& entry) const;
    /** Hides or shows an entry with its owned children. */
    static void SetEntryVisible(DeclarativeUI::SmartComponent& entry, bool visible);
    int TextWidth(const EditableButton& entry) const;
    bool IsLastElementEntry(std::size_t index) const noexcept;

    FilterListSettings mSettings;
    std::vector<std::unique_ptr<EditableButton>> mEntries;
    std::size_t mShownCount = 0;
    std::vector<std::unique_ptr<DeclarativeUI::SmartComponent>> mSeparators;
    std::vector<std::unique_ptr<IDrawable>> mDecorations;
    std::int32_t mFirstShownIndex = -1;
    bool mShowAll = true;
    std::int32_t mRowCount = 0;
    std::int32_t mFocusedEntry = 0;
    std::int32_t mHighlightedEntry = 0;
    bool mHasHighlight = false;
    bool mTabReturnsToList = true;
    bool mCommandMultiSelect = true;
    bool mOnlySelected = false;
    bool mChangeTracking = false;
    std::vector<ChangeRecord> mChangeRecords;
    float mScale = 1.0f;
    bool mLoaded = false;
    bool mInRelayout = false;
    /** Width of the toggled last grid entry in the editable variant; 0 elsewhere. */
    std::int32_t mEditWidth = 0;
    std::int32_t mRenameMaxLength = 0;
    std::string mRenameCharacters;
    std::int32_t mAccessibilityInsertOffset = 1;
    std::map<std::string, std::string> mImagePathCache;
    IMessagePopup* mMessagePopup = nullptr;
    TextInputPopup* mTextInputPopup = nullptr;
    ZoomableComponent* mZoomable = nullptr;
    bool mIconRatioSet = false;

private:
    using VoidSignal = boost::signals2::signal<void()>;
    using IntSignal = boost::signals2::signal<void(int)>;
    using TextSignal = boost::signals2::signal<void(const std::string&)>;
    using TextIntSignal = boost::signals2::signal<void(const std::string&, int)>;

    void SetUpEntry(EditableButton& entry);
    void UpdateTitle(EditableButton& entry, const std::string& name, bool selected, bool matching);
    std::string TitleName(const std::string& text) const;
    void SetTextColourActive(const std::string& text);
    void ApplyNamesAfterSlot(const std::string& text, bool fill);

    std::unique_ptr<TextIntSignal> mAddOrRemoveNames;
    std::unique_ptr<TextSignal> mSelectedNames;
    std::unique_ptr<VoidSignal> mElementClicked;
    std::unique_ptr<TextSignal> mElementClickedString;
    std::unique_ptr<VoidSignal> mLastAdditionalElementClicked;
    std::unique_ptr<TextSignal> mUpdateListenersColor;
    std::unique_ptr<IntSignal> mIsEmpty;
    std::unique_ptr<VoidSignal> mReorganized;
    std::unique_ptr<TextSignal> mComponentChanged;
    std::unique_ptr<IntSignal> mDisablePrevious;
    std::unique_ptr<IntSignal> mDisableNext;
    std::unique_ptr<IntSignal> mHideSeeAll;
};

} // namespace Corvell::JuceCorvellLib
