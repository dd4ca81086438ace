/*
 * Shows the name, type and instrument icons of the preset the manager is browsing, and passes
 * encoder events back to the manager. A browser state change recomputes everything, while a change
 * of the modified flag rewrites only the name line; both then redraw. Turning the encoder browses
 * without loading, and the load waits for the release of the push. The lines and icons are
 * therefore filled before each Display call made here.
 */
#include "wrapperlib/src/Midi/Controllers/MX3BrowsePresetsScreen.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"

#include <functional>
#include <stdexcept>
#include <utility>

namespace Corvell::WrapperLib
{
namespace
{

// A preset carrying this instrument key shows the instrument of its first part on the left
// instead.
constexpr std::uint32_t kPartsInstrumentKey = 60;

} // namespace

MX3BrowsePresetsScreen::MX3BrowsePresetsScreen(std::string name, IControllerTreeHost& manager)
    : MX3Screen2L(std::move(name), manager), mManager(manager)
{
    RegisterSlot<void(int)>("SetSelectedIcon", std::function<void(int)>([this](int icon) {
        // Icons run from 0 to 2; anything else, such as -1 or 3, falls back to 0.
        mSelectedIcon = icon >= 0 && icon <= 2 ? static_cast<std::uint16_t>(icon) : 0;
        Display(false);
    }));
    mPresetChanged = GetBrowser().BrowserStateUpdated().connect([this] {
        UpdatePresetInfo();
        Display(false);
    });
    mModifiedChanged = GetBrowser().PresetModifiedChanged().connect([this] {
        UpdatePresetNameLine();
        Display(false);
    });
}

MX3BrowsePresetsScreen::~MX3BrowsePresetsScreen()
{
    // Both handlers capture this, so they are disconnected before teardown begins.
    mPresetChanged.disconnect();
    mModifiedChanged.disconnect();
    EndSlotLifetime();
    DestroyChildren();
}

void MX3BrowsePresetsScreen::ReadAttributes(const JuceCorvellLib::XmlNode& node,
                                            const JuceCorvellLib::BasicShared& shared)
{
    MX3Screen2L::ReadAttributes(node, shared);
    mIsHotswapSlot = JuceCorvellLib::GetBoolAttributeOrDefault("is-hotswap-slot", &node, nullptr, false,
                                                               shared.mNumericConstants);
}

void MX3BrowsePresetsScreen::timerCallback(int timerId)
{
    // Standard exceptions from the base class's timer work are logged here, so they do not escape
    // into the timer's caller.
    try
    {
        MX3Screen2L::timerCallback(timerId);
    }
    catch (const std::exception& error)
    {
        CORVELL_LOG_ERROR("controllers", mName, ": ", error.what());
    }
}

bool MX3BrowsePresetsScreen::HandleEvent(const HWControllerEvent& event)
{
    switch (event.mKind)
    {
    case HWControllerEvent::kBrowsePreset:
        mManager.BrowsePresetStep(event.mIndex, false);
        return true;
    case HWControllerEvent::kValidatePreset:
        // The press is taken but does nothing; the action comes on release. A step of 0 with load
        // set loads the browsed preset without moving to another.
        if (event.mFlag == 0)
        {
            if (mIsHotswapSlot)
                mManager.ValidatePreset(false);
            else
                mManager.BrowsePresetStep(0, true);
        }
        return true;
    default:
        return MX3Screen2L::HandleEvent(event);
    }
}

void MX3BrowsePresetsScreen::Refresh(bool display)
{
    UpdatePresetInfo();
    if (display)
        Display(false);
}

void MX3BrowsePresetsScreen::UpdatePresetNameLine()
{
    std::string name = mManager.GetHighlightedPresetName();
    // The modified flag belongs to the loaded preset, so the star appears only while that preset
    // is the one shown.
    if (!mManager.IsBrowsedDifferentFromLoaded() && mManager.IsPresetModified())
        name += "*";
    SetLineText(0, name);
}

// Works out the two icons and the text lines without drawing them; callers call Display
// afterwards. Throws when there is no preset browser.
void MX3BrowsePresetsScreen::UpdatePresetInfo()
{
    if (!mManager.HasPresetBrowser())
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    UpdatePresetNameLine();

    const JuceCorvellLib::PresetDataId shown = mManager.GetShownPresetRecord();
    const bool browsing = mManager.IsBrowsedDifferentFromLoaded();
    std::uint32_t left = shown.mInstrumentKey == kPartsInstrumentKey ? shown.mInstrumentKeyPart1 : shown.mInstrumentKey;
    std::uint32_t right = shown.mInstrumentKeyPart2;
    const std::int32_t part = mManager.GetBrowsedPart();
    // While browsing for one part, the other part keeps the loaded preset's icon. With loaded part
    // keys 5 and 9 and a browsed key of 7, part 1 gives 7 and 9, and part 2 gives 5 and 7. If
    // nothing else is browsed, both keys come from the loaded preset.
    if (const std::optional<JuceCorvellLib::PresetDataId> loaded = mManager.GetLoadedPresetRecord(); part != 0 && loaded)
    {
        if (!browsing)
        {
            left = loaded->mInstrumentKeyPart1;
            right = loaded->mInstrumentKeyPart2;
        }
        else if (part == 1)
        {
            right = loaded->mInstrumentKeyPart2;
        }
        else
        {
            // The browsed key moves to the right before the left is overwritten; the other order
            // would lose it.
            right = left;
            left = loaded->mInstrumentKeyPart1;
        }
    }

    const std::optional<std::uint16_t> leftIcon = MX3Format::InstrumentIcon(left);
    const std::optional<std::uint16_t> rightIcon = MX3Format::InstrumentIcon(right);
    if (!mIsHotswapSlot || rightIcon)
    {
        mLeftIcon = leftIcon;
        mRightIcon = rightIcon;
        if (!mIsHotswapSlot)
        {
            if (IsSplitShortcutShown())
                SetLineText(1, "PRESS A KEY TO SET SPLIT POINT");
            else
                // Presets saved before types were split keep their type in the legacy field.
                SetLineText(1, !shown.mType.empty() ? shown.mType : shown.mLegacyType);
        }
    }
    else
    {
        mLeftIcon = leftIcon;
        mRightIcon = leftIcon;
    }
    // The name is secondary while it is the loaded preset's, and stops being so once another
    // preset is browsed.
    if (mIsHotswapSlot)
        mLines[0].Secondary = !browsing;
}

} // namespace Corvell::WrapperLib
