/*
 * Keeps a list of the values of one filter category in step with the preset browser. A highlight
 * signal from the browser root sets the mode, which rebuilds the list when the mode changes, and
 * then selects the value. Encoder turns and pushes do not touch the list here: they go to the
 * manager, and a new selection comes back through that signal. Drawing shows the list, or a fixed
 * page when the last rebuild found no values.
 */
#include "wrapperlib/src/Midi/Controllers/MX3BrowseFiltersScreen.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Corvell::WrapperLib
{
namespace
{

struct ModeName
{
    std::string_view mName;
    MX3BrowseFiltersScreen::Mode mMode;
};

// Two names lead to the genres mode. The sub-types mode has no entry, because it is reached
// through the name of a type.
constexpr std::array<ModeName, 5> kModeNames { {
    { "Types", MX3BrowseFiltersScreen::kTypes },
    { "Instruments", MX3BrowseFiltersScreen::kInstruments },
    { "Genres", MX3BrowseFiltersScreen::kGenres },
    { "Characteristics", MX3BrowseFiltersScreen::kGenres },
    { "Sound Banks", MX3BrowseFiltersScreen::kBanks },
} };

/** The list title of each mode; the sub-types list is titled by its type. */
constexpr std::array<std::string_view, 5> kModeTitles { "TYPES", "", "INSTRUMENTS", "GENRES", "BANKS" };

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

} // namespace

MX3BrowseFiltersScreen::MX3BrowseFiltersScreen(std::string name, IControllerTreeHost& manager)
    : MX3ListView(std::move(name), "TYPES", manager), mManager(manager)
{
    // Values may have changed while the screen was hidden, so they are read again, without a draw
    // from here.
    mShown.connect([this] { Refresh(false); });
    // The category must be applied first: it may rebuild the list, and the value is looked up in
    // the list of that category.
    mFilterHighlighted = GetBrowser().FilterHighlighted().connect(
        [this](const std::string& value, const std::string& category) {
            SetFilteringModeFromString(category);
            SetSelected(value);
        });
}

MX3BrowseFiltersScreen::~MX3BrowseFiltersScreen()
{
    // The handler captures this, so it is cut off before the slots and children it could reach are
    // torn down.
    mFilterHighlighted.disconnect();
    EndSlotLifetime();
    DestroyChildren();
}

// The mode's number doubles as the filter index the manager expects, so the enum values must stay
// in step with GetFilterValues. Throws when there is no preset browser.
std::vector<std::string> MX3BrowseFiltersScreen::ModeValues() const
{
    if (!mManager.HasPresetBrowser())
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return mManager.GetFilterValues(mMode, mMode == kSubtypes ? mSelectedType : std::string());
}

// Looks the name up among the mode names first. Failing that, a name given in the types mode must
// be a type the browser lists, and opens its sub-types: from "Types", a listed "Bass" gives the
// sub-types of "Bass". A name that is refused leaves the mode and the selected type as they were.
void MX3BrowseFiltersScreen::SetFilteringModeFromString(const std::string& name)
{
    const Mode old = mMode;
    const auto named = std::find_if(kModeNames.begin(), kModeNames.end(),
                                    [&name](const ModeName& entry) { return entry.mName == name; });
    if (named != kModeNames.end())
    {
        mMode = named->mMode;
    }
    else if (mMode == kTypes)
    {
        if (!mManager.HasPresetBrowser())
            throw std::runtime_error("The preset Browser Controller hasn't been created yet");
        const std::vector<std::string> types = mManager.GetFilterValues(kTypes, {});
        if (std::find(types.begin(), types.end(), name) == types.end())
        {
            CORVELL_LOG_ERROR("controllers", "Cannot set filtering mode to ", name, ": unknown type");
            return;
        }
        CORVELL_LOG_DEBUG("controllers", "Setting selected type: ", name);
        mSelectedType = name;
        mMode = kSubtypes;
    }
    else if (mMode != kSubtypes)
    {
        CORVELL_LOG_ERROR("controllers", "Cannot set filtering mode to ", name, ": unknown mode");
        return;
    }
    // Highlights within one category keep the list as it is and only move the selection.
    if (mMode != old)
        Refresh(true);
}

// A text that is not in the list is logged and the old selection stays.
void MX3BrowseFiltersScreen::SetSelected(const std::string& name)
{
    if (name.empty())
        return;
    const auto& items = mList.mItems;
    const auto found = std::find_if(items.begin(), items.end(), [&name](const auto& item) { return item.Text == name; });
    if (found == items.end())
    {
        CORVELL_LOG_ERROR("controllers", "Filter ", name, " not found in list view");
        return;
    }
    const std::size_t index = static_cast<std::size_t>(found - items.begin());
    // A screen the device does not show sends no scroll lines: it is drawn whole when shown.
    if (mLoaded && IsShown())
        mList.SetSelectedIndex(index);
    else
        mList.mSelected = index;
}

// Rebuilds the list from the browser's current values and finds the selection again by text, not
// by index: if the selected text moves from index 2 to index 4, index 4 is selected afterwards.
void MX3BrowseFiltersScreen::Refresh(bool display)
{
    mList.mTitle = mMode == kSubtypes ? mSelectedType : std::string(kModeTitles[static_cast<std::size_t>(mMode)]);
    mList.mActive = false;
    // Taken before the list is cleared. An empty list or an index past its end gives an empty
    // text, which restores nothing.
    const std::string remembered = mList.mItems.empty() || mList.mSelected >= mList.mItems.size()
                                       ? std::string()
                                       : mList.mItems[mList.mSelected].Text;
    mList.Clear();
    if (mMode == kSubtypes)
        mList.mDefaultIcon = MX3Format::PresetTypeIcon(mSelectedType);
    else
        mList.mDefaultIcon.reset();

    // Read before mHasItems is overwritten below, as it tells whether the previous fill left
    // anything to restore.
    const bool hadItems = mHasItems;
    bool added = false;
    for (std::string& value : ModeValues())
    {
        if (value.empty())
            continue;
        // The icon has to be worked out from the text before the text is moved into the item.
        // Modes other than types and instruments leave it unset.
        std::optional<std::uint16_t> icon;
        if (mMode == kTypes)
            icon = MX3Format::PresetTypeIcon(value);
        else if (mMode == kInstruments)
            icon = MX3Format::InstrumentIcon(mManager.GetInstrumentKey(value));
        // A refused item ends the fill; the items added before it stay and still count as content.
        if (!mList.AddItem(MX3Format::ListItem<std::monostate>(std::move(value), {}, icon)))
            break;
        added = true;
    }
    // Once the list is whole: looking for the text after every item only logs misses.
    if (hadItems && !remembered.empty())
        SetSelected(remembered);
    // Stays false when there were no values or only empty ones, which makes DisplayImpl choose the
    // fixed page.
    mHasItems = added;

    mList.mActive = true;
    if (display)
        Display(false);
}

void MX3BrowseFiltersScreen::DisplayImpl()
{
    if (mHasItems)
    {
        mList.FullRefresh();
        return;
    }
    SendBytes(MX3Format::Message(13)
                  .SetTextWithColor(0, "No presets found", kOpaqueBlack)
                  .SetTextWithColor(3, "CLEAR BROWSING FILTERS", std::nullopt)
                  .Serialize());
}

bool MX3BrowseFiltersScreen::HandleEvent(const HWControllerEvent& event)
{
    switch (event.mKind)
    {
    case HWControllerEvent::kBrowsePreset:
        mManager.BrowseFilter(event.mIndex, event.mValue);
        return true;
    case HWControllerEvent::kValidatePreset:
        mManager.ValidateFilter(event.mFlag != 0);
        return true;
    case HWControllerEvent::kBrowserBack:
        // Only the press acts; the release is reported as not taken.
        if (event.mIndex == 0)
            return false;
        // With nothing listed, the browser root is sent back directly and the manager's filter
        // browsing is not asked.
        if (mList.mItems.empty())
        {
            MidiControllerBrowser& browser = GetBrowser();
            browser.SetState(0, true);
            browser.UndoState();
            return true;
        }
        return mManager.BackFromFilters(event.mIndex);
    default:
        return false;
    }
}

bool MX3BrowseFiltersScreen::SelectElement(std::size_t)
{
    return true;
}

} // namespace Corvell::WrapperLib
