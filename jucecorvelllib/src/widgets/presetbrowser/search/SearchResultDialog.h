#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchFilterTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
struct ComponentCreation;
}

class PresetBrowserController;
class SearchResultComponent;
class SmartSearchBarPresetBrowser;
class TonebazaarController;

/** The search bar's suggestion popup: one zone per result category (its label and frame), each
    with a result area that receives the chips of that category in one row. ShowResults looks
    the text up in the browser's database (types, subtypes, styles, banks), keeps only the
    chips that fit their area, shows the zones that got chips and sizes itself to them.
    @code
    <search-result-dialog title="SearchResultDialog" item-bg-color="FF303030"
                          item-text-color="FFCCCCCC" item-text-color-active="FFFFAA00">
      <smartcomponent title="Type Filter Zone" ...><flex-horizontal title="Type Filter Result" .../></smartcomponent>
      ... (all eight zones) ...
    </search-result-dialog>
    @endcode
    The arrow keys move the selection between chips (Left/Right) and categories (Up/Down); Up
    from the first category gives the focus back to the bar. Message thread only. */
class SearchResultDialog : public DeclarativeUI::SmartComponent
{
public:
    static constexpr int kChipSpacing = 10;
    static constexpr int kChipBaseWidth = 30;
    static constexpr int kChipWidthPerCharacter = 16;
    static constexpr float kChipCornerSize = 10.0f;
    static constexpr int kChipHeight = 45;
    static constexpr float kChipFontSize = 28.0f;
    static constexpr int kChipMaxHeight = 45;

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet"
        without a controller. */
    SearchResultDialog(const std::string& name, PresetBrowserController* controller);
    ~SearchResultDialog() override;

    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const DeclarativeUI::ComponentCreation& creation);

    /** Replaces the chips by those of `text` and shows the popup at (x, y), `width` wide
        unless "search-result-width" is set; hides it when no chip was placed. */
    void ShowResults(const std::string& text, int x, int y, int width);
    void Hide();
    bool IsShown() const noexcept { return mShown; }

    void SelectNextResult();
    void SelectPreviousResult();
    void SelectNextCategory();
    void SelectPreviousCategory();
    /** The category of the selected chip; 8 when there is none. */
    std::int32_t GetSelectedCategory() const;
    void ClearSelection() noexcept { mHasSelection = false; }
    bool HasSelection() const noexcept { return mHasSelection; }
    std::int64_t GetSelectedIndex() const noexcept { return mSelectedIndex; }
    /** The chips of the last search, in order; their result areas own them. */
    const std::vector<SearchResultComponent*>& GetChips() const noexcept { return mChips; }
    /** Null outside the chips. */
    SearchResultComponent* GetChip(std::int64_t index) const;
    /** The chip colours of the selection and of the active filters. */
    void UpdateResultColours();
    /** How many zones the last search showed. */
    std::int32_t GetShownZoneCount() const noexcept { return mShownZones; }
    SmartComponent* GetResultArea(std::int32_t category) const;
    SmartComponent* GetZone(std::int32_t category) const;

    void SetOwner(SmartSearchBarPresetBrowser* bar) noexcept { mOwner = bar; }
    SmartSearchBarPresetBrowser* GetOwner() const noexcept { return mOwner; }
    PresetBrowserController* GetController() const noexcept { return mController; }
    TonebazaarController* GetStoreController() const noexcept { return mStore; }

    // Attribute table accessors.
    juce::Colour GetItemBackgroundColour() const { return mItemBackground; }
    void SetItemBackgroundColour(juce::Colour colour) { mItemBackground = colour; }
    juce::Colour GetItemTextColour() const { return mItemText; }
    void SetItemTextColour(juce::Colour colour) { mItemText = colour; }
    juce::Colour GetItemActiveTextColour() const { return mItemActiveText; }
    void SetItemActiveTextColour(juce::Colour colour) { mItemActiveText = colour; }
    std::int32_t GetResultWidth() const { return mResultWidth; }
    void SetResultWidth(std::int32_t width) { mResultWidth = width; }

    // --- SmartComponent ---
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;
    void ReadWidgetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusLost(FocusChangeType cause) override;
    void focusOfChildComponentChanged(FocusChangeType cause) override;
    void resized() override;
    void CloseComponent() override;

private:
    std::vector<std::string> QuerySuggestions(std::int32_t type, const std::string& text);
    /** Places a chip into its category's area when it fits; false when it was dropped. */
    bool PlaceChip(std::unique_ptr<SearchResultComponent> chip);
    /** Stacks the `used` zones from the top, each `heights` high. */
    void LayOutZones(const std::array<bool, kSearchResultCategoryCount>& used,
                     const std::array<int, kSearchResultCategoryCount>& heights);
    std::int32_t CountChipsIn(std::int32_t category) const;
    /** The height `zone` has at the view's size: its declared height in the proportion of the
        popup's parent, whatever height the popup was last given. */
    int ZoneHeightAtViewSize(const DeclarativeUI::SmartComponent& zone) const;
    /** The selected chip grabs the focus; the colours follow. */
    void FocusSelection();
    void GiveFocusToBar();
    /** Focus gone elsewhere than the popup and its chips: hidden, selection cleared. */
    void HideWhenFocusLeft();

    PresetBrowserController* mController;
    TonebazaarController* mStore = nullptr;
    SmartSearchBarPresetBrowser* mOwner = nullptr;
    bool mShown = false;
    bool mPlacing = false;
    std::vector<SearchResultComponent*> mChips;
    std::int64_t mSelectedIndex = 0;
    bool mHasSelection = false;
    std::int32_t mShownZones = 0;
    juce::Colour mItemBackground { 0x00000000u };
    juce::Colour mItemText { 0x00000000u };
    juce::Colour mItemActiveText { 0x00000000u };
    std::int32_t mResultWidth = 0;
    std::array<SmartComponent*, kSearchResultCategoryCount> mAreas {};
    std::array<SmartComponent*, kSearchResultCategoryCount> mZones {};
};

} // namespace Corvell::JuceCorvellLib
