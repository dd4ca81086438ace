/*
 * Runs the popup that suggests filters while the user types. ShowResults queries the searched
 * filter types, PlaceChip puts a chip for a suggestion into its category's area, and the zones in
 * use are stacked from the top. The areas own the chips, while mChips keeps plain pointers in
 * display order; the selection is an index into that list. The category navigation relies on chips
 * of one category standing next to each other, in ascending category order. Arrow keys move the
 * selection, other keys mostly go to the owning bar, and losing focus or being resized from
 * outside hides the popup.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kItemBgColor = "item-bg-color";
constexpr const char* kItemTextColor = "item-text-color";
constexpr const char* kItemTextColorActive = "item-text-color-active";
constexpr const char* kSearchResultWidth = "search-result-width";

// 0x00FFFFFF, a fully transparent white, is the marker for "no colour set" that chips start with.
bool IsUnset(juce::Colour colour)
{
    return colour.getARGB() == 0x00FFFFFFu;
}

// `type` indexes the table unchecked, so it must be 0 to 8. Several types can share a category: 5
// and 6 both give 5.
std::int32_t CategoryOfType(std::int32_t type)
{
    return kSearchFilterTypes[static_cast<std::size_t>(type)].category;
}
} // namespace

SearchResultDialog::SearchResultDialog(const std::string& name, PresetBrowserController* controller)
    : SmartComponent(name), mController(controller)
{
    // The controller is required because the suggestion queries run through it. Create passes null
    // when there is no preset manager, so that case ends in this exception as well.
    if (mController == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    // Stays null when the controller is not a TonebazaarController; MakeEntry is then given a null
    // store.
    mStore = dynamic_cast<TonebazaarController*>(mController);
    setWantsKeyboardFocus(true);
}

SearchResultDialog::~SearchResultDialog() = default;

std::unique_ptr<DeclarativeUI::SmartComponent> SearchResultDialog::Create(const DeclarativeUI::ComponentCreation& creation)
{
    IPresetManager* manager = creation.mBuilder.GetPresetManager();
    return std::make_unique<SearchResultDialog>(creation.mTitle,
                                                manager != nullptr ? manager->FindPresetBrowserController() : nullptr);
}

//==============================================================================
// Attributes and loading

void SearchResultDialog::ReadWidgetAttributes(const XmlNode* node, const XmlNode* style, DeclarativeUI::SShared& shared)
{
    SmartComponent::ReadWidgetAttributes(node, style, shared);
    // The fallback is the member's current value, so an attribute found in neither the node nor
    // the style leaves the colour as it was.
    const auto colour = [&](const char* key, juce::Colour fallback) {
        const XmlAttribute* attribute = FindAttributeNode(key, node, style);
        return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared)) : fallback;
    };
    mItemBackground = colour(kItemBgColor, mItemBackground);
    mItemText = colour(kItemTextColor, mItemText);
    mItemActiveText = colour(kItemTextColorActive, mItemActiveText);
    // An expression may give NaN or a value below the int range: both saturate.
    mResultWidth = XMLUtilsInternal::TruncateToInt32(JuceCorvellLib::GetAttribute<double>(
        kSearchResultWidth, node, style, 0.0, shared.mNumericConstants,
        static_cast<double>(std::numeric_limits<int>::max())));
}

const DeclarativeUI::AttributesTable& SearchResultDialog::GetAttributesTable() const
{
    // Built on the first call and then shared by all dialogs. It starts from a copy of the base
    // table, so the inherited attributes stay available, and the accessors are member pointers
    // that are not tied to the dialog that built it.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("search-result-dialog");
        const juce::Colour none(0x00000000u);
        t.AddAccessors(kItemBgColor, none, &SearchResultDialog::GetItemBackgroundColour,
                       &SearchResultDialog::SetItemBackgroundColour);
        t.AddAccessors(kItemTextColor, none, &SearchResultDialog::GetItemTextColour,
                       &SearchResultDialog::SetItemTextColour);
        t.AddAccessors(kItemTextColorActive, none, &SearchResultDialog::GetItemActiveTextColour,
                       &SearchResultDialog::SetItemActiveTextColour);
        t.AddAccessors(kSearchResultWidth, 0, &SearchResultDialog::GetResultWidth, &SearchResultDialog::SetResultWidth);
        return t;
    }();
    return table;
}

// Fills mAreas and mZones so that the array index is the category number. A missing child throws,
// which is why later code can dereference the zones without a test.
void SearchResultDialog::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    for (std::size_t category = 0; category < kSearchResultCategories.size(); ++category)
    {
        mAreas[category] = FindChildComponent(std::string(kSearchResultCategories[category].area), true);
        mZones[category] = FindChildComponent(std::string(kSearchResultCategories[category].zone), true);
    }
    if (std::find(mAreas.begin(), mAreas.end(), nullptr) != mAreas.end())
        throw std::runtime_error("SearchResultDialog not all mandatory Results component have been found.");
    if (std::find(mZones.begin(), mZones.end(), nullptr) != mZones.end())
        throw std::runtime_error("SearchResultDialog not all mandatory Zones component have been found.");
    for (DeclarativeUI::SmartComponent* area : mAreas)
    {
        // Areas and zones refuse the keyboard focus, which leaves it to the chips and the dialog
        // itself.
        area->setWantsKeyboardFocus(false);
        area->SetBackgroundColour(juce::Colour(0x00FFFFFFu));
    }
    for (DeclarativeUI::SmartComponent* zone : mZones)
        zone->setWantsKeyboardFocus(false);
    setAlwaysOnTop(true);
}

void SearchResultDialog::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // CategoryOfType results index mAreas directly, so a category outside 0 to 7 in the table is
    // rejected here, before a search can use it.
    for (std::size_t type = 0; type < kSearchFilterTypes.size(); ++type)
        if (kSearchFilterTypes[type].category < 0 || kSearchFilterTypes[type].category >= kSearchResultCategoryCount)
            throw std::runtime_error("SearchResultDialog: given filter category (" + std::to_string(type)
                                     + ") does not match any result category");
}

DeclarativeUI::SmartComponent* SearchResultDialog::GetResultArea(std::int32_t category) const
{
    return category >= 0 && category < kSearchResultCategoryCount ? mAreas[static_cast<std::size_t>(category)]
                                                                   : nullptr;
}

DeclarativeUI::SmartComponent* SearchResultDialog::GetZone(std::int32_t category) const
{
    return category >= 0 && category < kSearchResultCategoryCount ? mZones[static_cast<std::size_t>(category)]
                                                                   : nullptr;
}

//==============================================================================
// Results

std::vector<std::string> SearchResultDialog::QuerySuggestions(std::int32_t type, const std::string& text)
{
    const SearchFilterType& filter = kSearchFilterTypes[static_cast<std::size_t>(type)];
    BoundSql query = mController->BuildSuggestionQuery(text, std::string(filter.table), std::string(filter.column));
    // Caps the rows per type. The types marked as searched have limits 3, 2, 3 and 2, so one
    // search yields at most 10 names.
    query += " LIMIT " + std::to_string(filter.limit);
    std::vector<std::string> names;
    for (const FilterRow& row : mController->RunFilterQuery(query))
        if (!row.empty() && row[0])
            names.push_back(*row[0]);
    return names;
}

// Returns null for an index outside the list, so callers can pass a selection that may be out of
// date.
SearchResultComponent* SearchResultDialog::GetChip(std::int64_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mChips.size())
        return nullptr;
    return mChips[static_cast<std::size_t>(index)];
}

std::int32_t SearchResultDialog::CountChipsIn(std::int32_t category) const
{
    return static_cast<std::int32_t>(std::count_if(mChips.begin(), mChips.end(), [category](const auto* chip) {
        return CategoryOfType(chip->GetEntry().type) == category;
    }));
}

// Returns false when the chip does not fit; the chip is then destroyed with the parameter and
// mChips is unchanged. On success the area takes ownership.
bool SearchResultDialog::PlaceChip(std::unique_ptr<SearchResultComponent> chip)
{
    const std::int32_t category = CategoryOfType(chip->GetEntry().type);
    DeclarativeUI::SmartComponent* area = mAreas[static_cast<std::size_t>(category)];
    if (area == nullptr)
        return false;
    const float scale = GetScaleFactor();
    const int width = kChipWidthPerCharacter * static_cast<int>(chip->GetEntry().name.size()) + kChipBaseWidth;
    // The first chip of a category always goes in, however long its name: a lone long bank
    // name is still suggested. Only the chips after it have to fit.
    SearchResultComponent* last = nullptr;
    // Finds the last chip already placed in this category; its right edge is where the new one
    // would follow.
    for (SearchResultComponent* placed : mChips)
        if (CategoryOfType(placed->GetEntry().type) == category)
            last = placed;
    // Stays 0 for the first chip, whose own width is thus not tested. For a later one at scale 1,
    // with the last chip ending at 200 and width plus spacing at 90, end is 290: an area 290 wide
    // refuses it, one 291 wide takes it.
    const float end = last != nullptr
                          ? static_cast<float>(last->getRight()) + scale * static_cast<float>(width + kChipSpacing)
                          : 0.0f;
    if (end >= static_cast<float>(area->getWidth()))
        return false;

    chip->mFlexItem.mAlignSelf = 3;
    chip->mFlexItem.mMarginRight = kChipSpacing;
    chip->mFlexItem.mMaxHeight = kChipMaxHeight;
    chip->mFlexItem.mMinWidth = width;
    chip->setBounds(0, 0, width, kChipHeight);
    chip->setVisible(true);
    chip->SetFont(area->GetTextPart().GetFont(), false);
    chip->GetTextPart().SetJustification(juce::Justification::centred);
    chip->SetTextColour(mItemText);
    chip->SetHighlightColour(GetHoverDrawable().GetBackground().GetColour());
    chip->SetRoundedCorners(ADrawable::kAllSides);
    chip->setWantsKeyboardFocus(true);
    // Read before push_back, so the index equals the chip's position in mChips. The bar gets this
    // number when the chip is applied.
    chip->SetIndex(static_cast<std::int32_t>(mChips.size()));
    chip->SetAccessibilityTexts(GetSearchChipTitle(category, chip->GetEntry().name), "", "", false);
    // The reference and the raw pointer are taken before the move, because `chip` is null
    // afterwards.
    SearchResultComponent& placed = *chip;
    mChips.push_back(chip.get());
    area->AddOwnedChild(std::move(chip));
    // Owning it is not showing it: the chip has to be on screen to be seen, clicked and focused.
    area->addAndMakeVisible(placed);
    // On-screen sizes, given once the chip draws at the area's scale.
    placed.GetTextPart().SetFontSize(kChipFontSize * scale);
    placed.SetRoundedCornersSize(kChipCornerSize * scale);
    area->RefreshLayout();
    return true;
}

void SearchResultDialog::ShowResults(const std::string& text, int x, int y, int width)
{
    // Deleting the children destroys the chips that mChips points to, so the list is cleared
    // straight after and the selection dropped with it.
    for (DeclarativeUI::SmartComponent* area : mAreas)
        if (area != nullptr)
            area->DeleteAllChildren();
    mChips.clear();
    mHasSelection = false;

    // Types are visited in table order, where the category never decreases. That keeps the chips
    // of a category together in mChips, which GetSelectedCategory and SelectPreviousCategory
    // depend on.
    for (std::int32_t type = 0; type < kSearchFilterTypeCount; ++type)
    {
        if (!kSearchFilterTypes[static_cast<std::size_t>(type)].searched)
            continue;
        for (const std::string& name : QuerySuggestions(type, text))
            PlaceChip(std::make_unique<SearchResultComponent>(
                ActiveFilterList::MakeEntry(type, name, mController, mStore), mOwner,
                static_cast<std::int32_t>(mChips.size())));
    }
    if (mChips.empty())
    {
        Hide();
        return;
    }
    mShownZones = 0;
    std::array<bool, kSearchResultCategoryCount> used {};
    std::array<int, kSearchResultCategoryCount> zoneHeights {};
    int height = 0;
    for (std::size_t category = 0; category < used.size(); ++category)
    {
        used[category] = CountChipsIn(static_cast<std::int32_t>(category)) > 0;
        // Heights are collected before setBounds below, since resizing the popup can change the
        // zones' own heights.
        zoneHeights[category] = ZoneHeightAtViewSize(*mZones[category]);
        mZones[category]->setVisible(used[category]);
        mShownZones += used[category] ? 1 : 0;
        height += used[category] ? zoneHeights[category] : 0;
    }
    // A configured width is scaled and wins over the caller's: 400 at scale 1.5 becomes 600. Zero
    // means that the caller's width is used.
    const int shownWidth =
        mResultWidth != 0 ? Utils::LayoutPixels(static_cast<double>(mResultWidth) * GetScaleFactor()) : width;
    // setBounds calls resized(), which hides a shown popup. When a new search replaces results
    // still on screen mShown is already true, so this flag keeps the popup from closing itself.
    mPlacing = true;
    setBounds(x, y, shownWidth, height);
    LayOutZones(used, zoneHeights);
    mPlacing = false;
    UpdateResultColours();
    setVisible(true);
    mShown = true;
    repaint();
}

int SearchResultDialog::ZoneHeightAtViewSize(const DeclarativeUI::SmartComponent& zone) const
{
    // The zones' own heights are the ones the last shown popup squeezed them to when the view
    // changed size since.
    const DeclarativeUI::SmartComponent* parent = FindSmartParent();
    // Without a parent or a positive declared height there is no ratio to apply, so the current
    // height has to do.
    if (parent == nullptr || parent->mDeclaredH <= 0 || zone.mDeclaredH <= 0)
        return zone.getHeight();
    // Scales the declared height by the parent's growth: a zone declared 40 high in a parent
    // declared 600 and now 900 gives 40 * 900 / 600 = 60. The cast comes first so that the
    // division is not done in integers.
    return Utils::LayoutPixels(static_cast<double>(zone.mDeclaredH) * parent->getHeight() / parent->mDeclaredH);
}

void SearchResultDialog::LayOutZones(const std::array<bool, kSearchResultCategoryCount>& used,
                                      const std::array<int, kSearchResultCategoryCount>& heights)
{
    // The file places every zone on a row of its own; the popup only has room for the shown
    // ones, so they follow each other from the top. Each zone keeps its height through the
    // popup's resize, and its new place is recorded so that the next resize keeps it too.
    int top = 0;
    for (std::size_t category = 0; category < used.size(); ++category)
    {
        DeclarativeUI::SmartComponent* zone = mZones[category];
        // An unused zone keeps its y and does not advance `top`. With zones 1 and 3 in use at 30
        // pixels each, zone 1 goes to 0 and zone 3 to 30.
        const juce::Rectangle<int> bounds(zone->getX(), used[category] ? top : zone->getY(), zone->getWidth(),
                                          heights[category]);
        top += used[category] ? bounds.getHeight() : 0;
        zone->setBounds(bounds);
        if (auto* parent = dynamic_cast<DeclarativeUI::SmartComponent*>(zone->getParentComponent()))
            parent->RecordChildBounds(zone, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    }
}

void SearchResultDialog::Hide()
{
    // Gives the selected chip its unselected look back but leaves mHasSelection set; a caller that
    // wants the selection gone has to clear it afterwards.
    if (SearchResultComponent* selected = mHasSelection ? GetChip(mSelectedIndex) : nullptr)
    {
        selected->SetTextColour(GetTextPart().GetColour());
        selected->SetBackgroundColour(mItemBackground);
    }
    // Cleared before setVisible, because hiding a component that holds the focus can trigger the
    // focus callbacks, and HideWhenFocusLeft returns at once when mShown is false.
    mShown = false;
    setVisible(false);
}

void SearchResultDialog::UpdateResultColours()
{
    const ActiveFilterList* active = mController != nullptr ? &mController->GetActiveFilters() : nullptr;
    for (std::size_t i = 0; i < mChips.size(); ++i)
    {
        SearchResultComponent& chip = *mChips[i];
        // The selected chip gets its highlight, or a transparent background if none is set, and
        // keeps its text colour. The `continue` skips the active-filter colouring meant for the
        // others.
        if (mHasSelection && static_cast<std::int64_t>(i) == mSelectedIndex)
        {
            const juce::Colour highlight = chip.GetHighlightColour();
            chip.SetBackgroundColour(IsUnset(highlight) ? juce::Colour(0x00000000u) : highlight);
            chip.repaint();
            continue;
        }
        chip.SetBackgroundColour(mItemBackground);
        bool isActive = false;
        // A chip counts as active when an equal entry is already among the controller's active
        // filters.
        if (active != nullptr)
            for (const FilterEntry& entry : active->GetEntries())
                isActive = isActive || (entry == chip.GetEntry());
        chip.SetTextColour(isActive ? mItemActiveText : mItemText);
        chip.repaint();
    }
}

//==============================================================================
// Selection

std::int32_t SearchResultDialog::GetSelectedCategory() const
{
    if (!mHasSelection)
        return kSearchResultCategoryCount;
    // Adds up the chips per category until the total passes the selected index. With 3 chips in
    // category 1 and 2 in category 2, index 3 is not below 3 but is below 5, so the result is 2.
    // No selection gives kSearchResultCategoryCount, which is not a valid category.
    std::int64_t counted = 0;
    for (std::int32_t category = 0; category < kSearchResultCategoryCount; ++category)
    {
        counted += CountChipsIn(category);
        if (mSelectedIndex < counted)
            return category;
    }
    return kSearchResultCategoryCount;
}

void SearchResultDialog::FocusSelection()
{
    if (SearchResultComponent* chip = mHasSelection ? GetChip(mSelectedIndex) : nullptr)
        if (chip->isShowing())
            chip->grabKeyboardFocus();
    UpdateResultColours();
}

// Callers clear mHasSelection first, so the recolouring also removes the highlight from the chip
// that was selected.
void SearchResultDialog::GiveFocusToBar()
{
    UpdateResultColours();
    if (mOwner != nullptr)
        mOwner->FocusAndSelectAll();
}

void SearchResultDialog::SelectNextResult()
{
    if (mHasSelection)
        for (std::int64_t i = mSelectedIndex + 1; i < static_cast<std::int64_t>(mChips.size()); ++i)
        {
            const SearchResultComponent& chip = *mChips[static_cast<std::size_t>(i)];
            // The chip's right edge is converted to dialog coordinates, and chips reaching past
            // the dialog are passed over. If no later chip fits, the selection stays where it is.
            // The search runs on into the following categories.
            if (getLocalArea(&chip, chip.getLocalBounds()).getRight() <= getWidth())
            {
                mSelectedIndex = i;
                break;
            }
        }
    FocusSelection();
}

void SearchResultDialog::SelectPreviousResult()
{
    // Stops at the first chip instead of wrapping round or returning to the bar.
    if (mHasSelection && mSelectedIndex > 0)
        --mSelectedIndex;
    FocusSelection();
}

void SearchResultDialog::SelectNextCategory()
{
    // With nothing selected, the first step down enters the list at chip 0.
    if (!mHasSelection)
    {
        if (!mChips.empty())
        {
            mHasSelection = true;
            mSelectedIndex = 0;
        }
        FocusSelection();
        return;
    }
    const std::int32_t category = GetSelectedCategory();
    if (category + 1 >= kSearchResultCategoryCount)
        return;
    const auto last = static_cast<std::int64_t>(mChips.size()) - 1;
    // Advances to the first chip of another category, bounded by the last chip. With categories 1,
    // 1, 1, 2, 2, index 1 moves to 3; index 3 finds no further category and ends on 4.
    while (mSelectedIndex < last && CategoryOfType(mChips[static_cast<std::size_t>(mSelectedIndex)]->GetEntry().type)
                                        == category)
        ++mSelectedIndex;
    FocusSelection();
}

void SearchResultDialog::SelectPreviousCategory()
{
    if (!mHasSelection)
    {
        GiveFocusToBar();
        return;
    }
    const std::int32_t category = GetSelectedCategory();
    if (category == 0)
    {
        mHasSelection = false;
        GiveFocusToBar();
        return;
    }
    std::int64_t index = mSelectedIndex;
    // Walks back to the last chip of the category before. Running below 0 means there is none, and
    // the focus returns to the bar.
    while (index >= 0 && CategoryOfType(mChips[static_cast<std::size_t>(index)]->GetEntry().type) == category)
        --index;
    if (index < 0)
    {
        mHasSelection = false;
        GiveFocusToBar();
        return;
    }
    const std::int32_t previous = CategoryOfType(mChips[static_cast<std::size_t>(index)]->GetEntry().type);
    // Steps from the last chip of that category to its first. With categories 1, 1, 1, 2, 2 and
    // index 4, the walk stops at 2, the count is 3, and 2 - 3 + 1 = 0 is selected.
    const std::int64_t first = index - CountChipsIn(previous) + 1;
    if (first >= 0 && first < static_cast<std::int64_t>(mChips.size()))
        mSelectedIndex = first;
    else
        mHasSelection = false;
    FocusSelection();
}

//==============================================================================
// Keys, focus, size

bool SearchResultDialog::keyPressed(const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    const bool plain = !modifiers.isShiftDown() && !modifiers.isCtrlDown() && !modifiers.isAltDown();
    const int code = key.getKeyCode();
    // Arrow keys are taken only without Shift, Ctrl or Alt and while the popup is shown; otherwise
    // they go on to the bar.
    if (plain && mShown)
    {
        if (code == juce::KeyPress::rightKey)
            return SelectNextResult(), true;
        if (code == juce::KeyPress::leftKey)
            return SelectPreviousResult(), true;
        if (code == juce::KeyPress::downKey)
            return SelectNextCategory(), true;
        if (code == juce::KeyPress::upKey)
            return SelectPreviousCategory(), true;
    }
    // Plain Tab goes to the base class and not to the bar. Without an owning bar, the remaining
    // keys are reported as unhandled.
    if (plain && code == juce::KeyPress::tabKey)
        return SmartComponent::keyPressed(key);
    // Return, Escape and the delete keys on a chip act as on the bar.
    return mOwner != nullptr && mOwner->keyPressed(key);
}

void SearchResultDialog::focusLost(FocusChangeType cause)
{
    SmartComponent::focusLost(cause);
    HideWhenFocusLeft();
}

void SearchResultDialog::focusOfChildComponentChanged(FocusChangeType cause)
{
    SmartComponent::focusOfChildComponentChanged(cause);
    HideWhenFocusLeft();
}

void SearchResultDialog::HideWhenFocusLeft()
{
    if (!mShown)
        return;
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    // Focus moving between the dialog and its chips is no reason to close. Focus on no component
    // at all is.
    if (focused == this || (focused != nullptr && isParentOf(focused)))
        return;
    Hide();
    // Cleared after Hide, which still needs the selection to find the chip whose colours it
    // restores.
    mHasSelection = false;
    UpdateResultColours();
}

void SearchResultDialog::resized()
{
    SmartComponent::resized();
    // A resize that does not come from ShowResults leaves the zone layout out of date, so the
    // popup closes and the next search lays it out again.
    if (mShown && !mPlacing)
        Hide();
}

// Closing just hides the popup; the chips stay in their areas until the next ShowResults.
void SearchResultDialog::CloseComponent()
{
    Hide();
}

} // namespace Corvell::JuceCorvellLib
