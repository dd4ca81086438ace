/*
 * Keeps the state of a generation-3 screen tree and derives from it the single colour the device
 * is tinted with. Controller events, named slots and the Enter methods all ask for a state through
 * the base's RequestState, while SetState stores the new one before handing over to
 * ApplyStateChange. The exit and enter hooks keep the manager in step with filter browsing and
 * slot selection, and each finishes in UpdateGlobalColor. Slot handlers may change a stored colour
 * in any state; it shows once the state that uses it is current.
 */
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/ScopeExit.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace Corvell::WrapperLib
{

MX3Browser::MX3Browser(std::string name, IControllerTreeHost& manager) : MidiControllerBrowser(std::move(name), manager)
{
    RegisterMX3Slots();
}

// The slots registered by the constructor capture this and use members of this class, which are
// already gone when the base destructor runs. Hence both calls are made here.
MX3Browser::~MX3Browser()
{
    EndSlotLifetime();
    DestroyChildren();
}

void MX3Browser::RegisterMX3Slots()
{
    using VoidSlot = std::function<void()>;
    using IntSlot = std::function<void(int)>;
    RegisterSlot<void(int)>("SetKeyboardSettingsSlot", IntSlot([this](int part) {
        // The part counts from 0 here, unlike the slots of GetSlotColor, which count from 1. Any
        // part other than 0 takes the part 2 colour, and a preset without two parts ignores the
        // number.
        if (mManager.IsPresetMulti())
            mKeyboardSettingsColor = part != 0 ? kPart2Color : kPart1Color;
        else
            mKeyboardSettingsColor = kDefaultColor;
        UpdateGlobalColor();
    }));
    RegisterSlot<void(int)>("SetEditPresetControl", IntSlot([this](int control) {
        // Control 0 is part 1 and control 1 is part 2; any other value, the master control 2
        // included, falls back to the default colour.
        mEditPresetColor = control == 0 ? kPart1Color : (control == 1 ? kPart2Color : kDefaultColor);
        UpdateGlobalColor();
    }));
    RegisterSlot<void(int)>("SetCurrentFilterCategory", IntSlot([this](int category) { SetFilterCategory(category); }));
    RegisterSlot<void(int)>("SplitShortcutPressed", IntSlot([this](int pressed) {
        if (mManager.HasController())
            mManager.SetSplitShortcut(pressed > 0);
    }));
    RegisterSlot<void(int, int)>("PartShortcutPressed", std::function<void(int, int)>([this](int part, int pressed) {
        PartShortcutPressed(part, pressed);
    }));
    RegisterSlot<void()>("EnterEditPresetState", VoidSlot([this] { RequestState(kEditPreset); }));
    RegisterSlot<void()>("EnterKeyboardSettingsState", VoidSlot([this] { RequestState(kKeyboardSettings); }));
}

void MX3Browser::SetFilterCategory(int category)
{
    // A refused category leaves the previous one in place. An accepted one is only stored: the
    // manager receives it in OnEnterState, when filter browsing starts.
    if (category < 0 || category >= kFilterCategoryCount)
    {
        CORVELL_LOG_ERROR("controllers ", "[MX3Browser] Trying to set a filter category that does not exists. ", category);
        return;
    }
    mFilterCategory = category;
}

bool MX3Browser::HandleEvent(const HWControllerEvent& event)
{
    if (mState == kRemovingPart2)
    {
        // Flag 0 is the encoder's release, the moment the removal happens. The push is consumed as
        // well, so the base never handles half of a push and release in this state.
        if (event.mKind == HWControllerEvent::kValidatePreset)
        {
            if (event.mFlag == 0)
            {
                mManager.RemoveSlotOnCurrentPreset(2);
                RequestState(kBrowsingPresets);
            }
            return true;
        }
        // Turns are swallowed while the removal awaits its confirmation, so they do not reach the
        // base's handling.
        if (event.mKind == HWControllerEvent::kBrowsePreset)
            return true;
    }
    return MidiControllerBrowser::HandleEvent(event);
}

void MX3Browser::SetState(int state, bool restoring)
{
    // Negative states too: -1 stands for no state and is never stored.
    if (state < 0 || state >= kStateCount)
    {
        CORVELL_LOG_ERROR("controllers ", "[MX3Browser] Trying to set a state that does not exists. ", state);
        return;
    }
    CORVELL_LOG_DEBUG("controllers", "Set state ", state);
    // Asking for the current state runs no hooks, so nothing is refreshed or sent.
    if (state == mState)
        return;
    // The new state is stored before the hooks run, so the colour update in OnExitState already
    // picks the new state's colour. Going from 0 to 4 sends the keyboard settings colour on exit,
    // and the update on entry then finds it unchanged.
    const int old = std::exchange(mState, state);
    // A hook that fails leaves no transition marked as running.
    const ScopeExit settled([this]() noexcept { mTargetState = kNoTransition; });
    ApplyStateChange(old, state, restoring);
}

void MX3Browser::OnExitState(int oldState, int newState, bool restoring)
{
    // Marked before anything else, so CanDisplay refuses during the rest of the change unless the
    // target is state 0.
    mTargetState = newState;
    switch (oldState)
    {
    case kBrowsingFilters:
        RequirePresetBrowser();
        mManager.SetFilterBrowsing(false);
        // The refresh is for a real return to preset browsing; a restored state skips it.
        if (newState == kBrowsingPresets && !restoring)
            mManager.RefreshCurrentPreset();
        break;
    case kAddingOrReplacingPart:
        // Moving on to the filters keeps the selected slot, since the part is still being chosen.
        // Any other exit goes back to the first slot.
        if (newState != kBrowsingFilters)
            mManager.SelectFirstSlot();
        break;
    case kKeyboardSettings:
    case kEditPreset:
        RequirePresetBrowser();
        break;
    default:
        break;
    }
    UpdateGlobalColor();
}

void MX3Browser::OnEnterState(int newState)
{
    switch (newState)
    {
    case kBrowsingPresets:
        mManager.SyncPresetModified();
        mManager.UpdateBrowserState();
        break;
    case kBrowsingFilters:
        mManager.SetFilterBrowsing(true);
        mManager.SetFilterCategory(mFilterCategory);
        break;
    case kAddingOrReplacingPart:
    case kKeyboardSettings:
    case kEditPreset:
        RequirePresetBrowser();
        break;
    default:
        break;
    }
    // Displaying is allowed again from here. The guard in SetState repeats this for the case where
    // a hook throws before reaching it.
    mTargetState = kNoTransition;
    UpdateGlobalColor();
}

void MX3Browser::UpdateGlobalColor()
{
    // States 0, 2 and 3 keep this colour, which SetControlledSlot chooses.
    std::uint32_t colour = mBrowsingColor;
    if (mState == kKeyboardSettings)
    {
        colour = mKeyboardSettingsColor;
    }
    else if (mState == kEditPreset)
    {
        colour = mEditPresetColor;
    }
    else if (mState == kBrowsingFilters)
    {
        RequirePresetBrowser();
        colour = kDefaultColor;
    }
    if (colour == mLastGlobalColor)
        return;
    mLastGlobalColor = colour;
    CORVELL_LOG_DEBUG("controllers", "Set global color: ", ColourText(colour));
    SendBytes(MX3Format::Message(0).SetField(0, MX3Format::Colour { colour }).Serialize());
}

// The tint and the slot told to the screens both depend on whether the browsed preset is the
// loaded one. If it is not, the tint is white and the screens hear slot 0. With a loaded two-part
// preset and slot 2, the tint is kPart2Color and the screens hear 2, then "ff2aff86".
void MX3Browser::SetControlledSlot(int slot)
{
    RequirePresetBrowser();
    const bool multi = mManager.IsPresetMulti();
    int shown = slot;
    if (mManager.IsBrowsedDifferentFromLoaded())
    {
        mBrowsingColor = kWhite;
        shown = 0;
    }
    else if (!multi || slot == 0)
    {
        mBrowsingColor = kDefaultColor;
    }
    else if (slot == 1 || slot == 2)
    {
        mBrowsingColor = GetSlotColor(slot);
    }
    else
    {
        // The screens bound their part indexes themselves: they hear of the slot all the same.
        CORVELL_LOG_ERROR("controllers ", "[MX3Browser] Slot does not exist ", slot);
    }
    UpdateGlobalColor();
    ControlledSlotChanged()(shown);
    // This text follows the slot passed in, not the one shown, so it can name a part colour while
    // the tint is white.
    const std::uint32_t slotColour = !multi || slot == 0 ? kDefaultColor : (slot == 1 ? kPart1Color : kPart2Color);
    ControlledSlotColorChanged()(ColourText(slotColour));
}

std::uint32_t MX3Browser::GetSlotColor(int slot) const
{
    if (slot == 1)
        return kPart1Color;
    if (slot == 2)
        return kPart2Color;
    return kDefaultColor;
}

void MX3Browser::EnterBrowsingPresets()
{
    RequestState(kBrowsingPresets);
}

void MX3Browser::EnterAddingOrReplacingPart()
{
    RequestState(kAddingOrReplacingPart);
}

void MX3Browser::EnterRemovingPart2()
{
    RequestState(kRemovingPart2);
}

void MX3Browser::EnterKeyboardSettings()
{
    RequestState(kKeyboardSettings);
}

void MX3Browser::EnterEditPreset()
{
    RequestState(kEditPreset);
}

void MX3Browser::SetHotswappedSlot(int slot)
{
    mManager.RefreshBrowser(slot);
    RequestState(kAddingOrReplacingPart);
}

bool MX3Browser::CanDisplay() const
{
    return mTargetState == kNoTransition || mTargetState == kBrowsingPresets;
}

void MX3Browser::ResetKeyboardSettingsColor()
{
    mKeyboardSettingsColor = mManager.IsPresetMulti() ? kPart1Color : kDefaultColor;
    UpdateGlobalColor();
}

void MX3Browser::PartShortcutPressed(int part, int pressed)
{
    if (!mManager.HasController() || !mManager.IsMX3Connected())
        return;
    // Parts count from 0 here. Another number is still passed on, as no part, together with the
    // pressed flag.
    const std::optional<std::int32_t> shortcutPart = part == 0 || part == 1 ? std::optional<std::int32_t>(part) : std::nullopt;
    mManager.SetPartShortcut(shortcutPart, pressed > 0);
}

std::string MX3Browser::ColourText(std::uint32_t colour)
{
    // Eight hexadecimal digits and the terminator fill the buffer exactly.
    char text[9] = {};
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(colour));
    return text;
}

} // namespace Corvell::WrapperLib
