// What a controller screen tree asks of the hardware manager: the preset browser, the playlist
// controller, the preset manager and the controller, answered neutrally when one is absent.
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserFilterLists.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <charconv>
#include <climits>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{

/** The filter lists the device's filter screens read, by their mode. */
enum FilterMode : std::int32_t
{
    // The numbers are explicit because the mode reaches GetFilterValues as a plain integer: 2
    // selects the instrument names there, and a number outside 0 to 4 gets an empty list.
    kFilterTypes = 0,
    kFilterSubtypes = 1,
    kFilterInstruments = 2,
    kFilterCharacteristics = 3,
    kFilterSoundBanks = 4
};

/** The most instrument keys searched for one name; the database is outside input. */
constexpr std::size_t kMaxInstrumentKeys = 4096;

} // namespace

void OutputHWManager::SetMidiControllerBrowser(MidiControllerBrowser* browser)
{
    // Browsers register with the tree that builds them; one built elsewhere has no tree here.
    if (mScreenTree != nullptr)
        mScreenTree->SetMidiControllerBrowser(browser);
}

// Null without a screen tree, so SyncPresetModified and UpdateBrowserState test the result before
// they raise a signal on it.
MidiControllerBrowser* OutputHWManager::GetMidiControllerBrowser() const
{
    return mScreenTree != nullptr ? mScreenTree->GetMidiControllerBrowser() : nullptr;
}

// The argument makes no difference: any value gets the answer of the overload without arguments.
bool OutputHWManager::GetBrowserHardwareMode(std::int32_t)
{
    return GetBrowserHardwareMode();
}

// Needs both links: a preset manager, and a browser controller that this manager can find. Methods
// with a fallback ask this before they call GetPresetBrowser.
bool OutputHWManager::HasPresetBrowser() const
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    return presets != nullptr && presets->FindPresetBrowserController() != nullptr;
}

void OutputHWManager::SetLikedOnlyFilter(bool on)
{
    // View mode 1 lists the liked presets only.
    GetPresetBrowser().SetViewMode(on ? 1 : 0, false);
}

void OutputHWManager::SetLoadedPresetFavorite(bool liked)
{
    GetPresetBrowser().SetCurrentPresetFavorite(liked);
}

// The argument is ignored, because this flips the like where SetLoadedPresetFavorite sets it. When
// the browser reports that nothing was toggled, the indication stays as it was.
void OutputHWManager::ToggleHighlightedLike(bool)
{
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    if (!browser.ToggleCurrentPresetFavorite())
        return;
    // Read after the toggle, so that mIsFavorite already holds the new state that ShowLikedState
    // passes on.
    const JuceCorvellLib::PresetDataId highlighted = browser.GetCurrentPreset();
    ShowLikedState(highlighted.mIsFavorite, highlighted.mName);
}

// No value, rather than a capacity of 0, tells the caller that there is no display to fit text to.
std::optional<std::size_t> OutputHWManager::GetHardwareDisplayCapacity() const
{
    if (!HasHardwareDisplay())
        return std::nullopt;
    return kDisplayTextBytes;
}

// Names the loaded preset. GetHighlightedPresetName takes the browsed one from mBrowserState, and
// the two differ while the user browses away from what is loaded.
std::string OutputHWManager::GetCurrentPresetName() const
{
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    return presets != nullptr ? presets->GetCurrentPresetState().mPreset.mId.mName : std::string();
}

// An instrument key of 0 for part 2 means that the loaded preset has no second part.
bool OutputHWManager::HasSecondPart() const
{
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    return presets != nullptr && presets->GetCurrentPresetState().mPreset.mId.mInstrumentKeyPart2 != 0;
}

float OutputHWManager::GetMapControllerTab() const
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    return presets != nullptr ? presets->GetMapControllerTab() : 0.0f;
}

// Asks the browsed preset in mBrowserState, not the loaded one that HasSecondPart looks at, so the
// two can disagree during browsing.
bool OutputHWManager::IsPresetMulti() const
{
    return mBrowserState.mPreset.mId.IsTwoPartPreset();
}

void OutputHWManager::RefreshCurrentPreset()
{
    GetPresetBrowser().SendCurrentPresetToHardware(false);
}

void OutputHWManager::SelectFirstSlot()
{
    // The end of a part insertion started from the device goes through the browser, as its
    // start did: no part indicated, then slot 0 controlled again.
    if (HasPresetBrowser())
    {
        JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
        browser.SetHardwarePartMode(0);
        return browser.ResetHardwareSlotSelection();
    }
    // Without a browser the slot is selected directly in the parameter mappings. The part LEDs are
    // updated even when there is no controller to take the selection.
    if (ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr)
        mappings->SelectSlotFromHardware(0, 0);
    UpdatePartLEDState();
}

void OutputHWManager::SyncPresetModified()
{
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    if (presets == nullptr)
        return;
    const int32_t modified = presets->IsCurrentPresetModified() ? 1 : 0;
    // The exchange stores the new state and returns the old one, so the signal marks changes only:
    // going from 0 to 1 raises it, a second 1 does not. The member is already up to date when the
    // listeners run.
    if (std::exchange(mPresetModified, modified) == modified)
        return;
    if (MidiControllerBrowser* browser = GetMidiControllerBrowser())
        browser->PresetModifiedChanged()();
}

void OutputHWManager::UpdateBrowserState()
{
    if (GetPresetManager() == nullptr)
        return;
    // Set before the signal, so that a listener reading the flag gets the comparison for the
    // present mBrowserState. Without a preset manager there is nothing to compare with, and
    // neither step happens.
    mBrowsedDiffersFromLoaded = !IsLoadedPreset(mBrowserState);
    if (MidiControllerBrowser* browser = GetMidiControllerBrowser())
        browser->BrowserStateUpdated()();
}

void OutputHWManager::RefreshBrowser(std::int32_t slot)
{
    // Slot 0 stands for no part, as in SelectFirstSlot. A slot of -1 or 3 is logged and leaves
    // both the part mode and the display alone.
    if (slot < 0 || slot > 2)
    {
        CORVELL_LOG_ERROR("controllers", "OutputHWManager - refused to browse for slot ", slot);
        return;
    }
    // The part the device browses for goes through the browser, which tells the part
    // insertion (its title, screens and indicator) back here.
    if (HasPresetBrowser())
        GetPresetBrowser().SetHardwarePartMode(slot);
    // Comes after the part mode has changed, so that the display is not drawn for the previous
    // part. It also runs when there is no browser.
    RefreshDisplay();
}

void OutputHWManager::SetSplitShortcut(bool pressed)
{
    if (mController == nullptr)
        return;
    // The parameter follows the button, 1 while pressed and 0 on release. When the controller has
    // no such reserved parameter, nothing is written.
    if (const auto id = mController->GetReservedParamId(kReservedSplitPointMode, 0))
        WriteHardwareParam(*id, ParamValue(pressed ? 1.0f : 0.0f));
}

// Part indexes count from 0, so 0 is part 1. Without a controller or the connected device, neither
// the parameter nor the remembered shortcut state changes.
void OutputHWManager::SetPartShortcut(std::optional<std::int32_t> part, bool held)
{
    if (mController == nullptr || !IsMX3Connected())
        return;
    if (const auto id = mController->GetReservedParamId(kReservedControlPartShortcuts, 0))
        WriteHardwareParam(*id, ParamValue(held ? 1.0f : 0.0f));
    mPartShortcutsActive = held;
    // Only parts 1 and 2 have shortcuts: any other index keeps the previous part.
    if (part && (*part == 0 || *part == 1))
        mShortcutPart = *part;
    // Last, once mPartShortcutsActive and mShortcutPart both hold the new state.
    UpdateShortcutLEDColors();
}

// Copies the names in the order of the playlist controller. An empty result can mean no browser,
// no playlist controller or no playlists.
std::vector<std::string> OutputHWManager::GetPlaylistNames() const
{
    std::vector<std::string> names;
    if (!HasPresetBrowser())
        return names;
    const JuceCorvellLib::IPlaylistController* playlists = GetPresetBrowser().GetPlaylistController();
    if (playlists == nullptr)
        return names;
    for (const JuceCorvellLib::PlaylistInfo& playlist : playlists->GetPlaylists())
        names.push_back(playlist.name);
    return names;
}

void OutputHWManager::SetActivePlaylist(std::int32_t)
{
    CORVELL_LOG_WARNING("controllers", "TODO: setting active playlist not implemented");
}

// Returns a copy of the record, which a later preset change does not alter; no value means that
// there is no preset manager.
std::optional<JuceCorvellLib::PresetDataId> OutputHWManager::GetLoadedPresetRecord() const
{
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    if (presets == nullptr)
        return std::nullopt;
    return presets->GetCurrentPresetState().mPreset.mId;
}

std::string OutputHWManager::GetHighlightedPresetName() const
{
    return GetPresetDisplayName(mBrowserState);
}

std::int32_t OutputHWManager::GetBrowsedPart() const
{
    return mPartInsertion;
}

// Gives only the names that are enabled in the browser's lists. An unknown mode is logged and then
// answered like a missing browser, with an empty list.
std::vector<std::string> OutputHWManager::GetFilterValues(std::int32_t mode, const std::string&) const
{
    if (!HasPresetBrowser())
        return {};
    JuceCorvellLib::PresetBrowserFilterLists& lists = GetPresetBrowser().GetFilterLists();
    switch (mode)
    {
        case kFilterTypes:
            return lists.types.GetEnabledNames();
        case kFilterSubtypes:
            // The browser lists the sub-types of the type selected in it.
            return lists.subtypes.GetEnabledNames();
        case kFilterInstruments:
            return lists.variations.GetEnabledNames();
        case kFilterCharacteristics:
            return lists.characteristics.GetEnabledNames();
        case kFilterSoundBanks:
            return lists.soundBanks.GetEnabledNames();
        default:
            CORVELL_LOG_ERROR("controllers", "OutputHWManager - no filter list of mode ", mode);
            return {};
    }
}

// Searches backwards from name to key: each valid key is turned into its name until one matches,
// and the first match wins. A result of 0 means not found, which is unambiguous because key 0 is
// skipped.
std::uint32_t OutputHWManager::GetInstrumentKey(const std::string& name) const
{
    if (name.empty() || !HasPresetBrowser())
        return 0;
    const JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    const std::vector<std::string> keys = browser.GetInstrumentKeys();
    // The bound counts list positions, rejected entries included: a key at index 4096 or later is
    // not looked at.
    for (std::size_t i = 0; i < keys.size() && i < kMaxInstrumentKeys; ++i)
    {
        std::uint32_t key = 0;
        const char* end = keys[i].data() + keys[i].size();
        const auto [last, error] = std::from_chars(keys[i].data(), end, key);
        // The whole text must be a number from 1 to INT32_MAX. "12a" stops before the end,
        // "4294967296" overflows the parse, and "2147483648" parses but would not fit the signed
        // key passed below.
        if (error != std::errc() || last != end || key == 0 || key > static_cast<std::uint32_t>(INT32_MAX))
            continue;
        if (browser.GetInstrumentNameFromKey(static_cast<std::int32_t>(key)) == name)
            return key;
    }
    return 0;
}

bool OutputHWManager::BackFromFilters(std::int32_t value)
{
    // Only the press steps back; the release is left to the screens.
    return value != 0 && LeaveFilterBrowsing();
}

} // namespace Corvell::WrapperLib
