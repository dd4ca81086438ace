// Preset and filter browsing from a hardware controller's encoder and validate button.
// Message thread.

#include "wrapperlib/src/VST3/BaseController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/CommandBrowser.h"

namespace Corvell::WrapperLib
{
namespace
{
/** Times the validate button's long press; true on the release, when a short press acts. */
bool ValidateReleased(BaseControllerMessageListener* listener, bool pressed)
{
    // The timer is optional, the return value is not: without a listener the release still reports
    // true, so a short press works even when no long press can be timed.
    if (listener != nullptr)
        listener->TrackLongPress(BaseControllerMessageListener::kValidateLongPressTimer, pressed);
    return !pressed;
}

bool IsEmptyStep(const BaseController::EncoderSteps& step) noexcept
{
    // A slow turn may bring a fraction and no whole step, so both parts must be zero before the
    // step counts as empty.
    return step.mSteps == 0 && step.mFraction == 0.0f;
}

/** A part that holds the temporary copy of an edited preset counts as holding that preset. */
bool PartHoldsPreset(const JuceCorvellLib::PresetDataId& part, const JuceCorvellLib::PresetDataId& preset)
{
    // The name must match in every case; the "tmp" tests below only loosen where the preset lies.
    // A part whose path is "tmp" and whose name is "Pad" holds "Pad" whatever the path of the
    // browsed preset.
    if (part.mName != preset.mName)
        return false;
    const std::string path = part.GetRelativePath();
    return path == preset.GetRelativePath() || path == "tmp" || part.mPackName == "tmp";
}
} // namespace

void BaseController::BrowsePresetFromMidi(EncoderSteps step)
{
    JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(GetPresetManager());
    // The zero step is dropped here because it has a use of its own: ValidatePresetFromMidi passes
    // it to BrowsePresets to read the browsed preset without asking for a move.
    if (browser == nullptr || IsEmptyStep(step))
        return;
    const JuceCorvellLib::PresetDataId preset = browser->BrowsePresets({ step.mSteps, step.mFraction });
    // A playlist announces its own entries; a list says the header once, then names only.
    if (!browser->IsPlaylistActive() && preset.mInstrumentKey != 0 && !preset.mName.empty())
        browser->AnnounceBrowsing({ "presets", preset.mName, {}, false });
    BringBrowserForward();
}

void BaseController::ValidatePresetFromMidi(bool pressed)
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(presets);
    // The press goes no further than this line: it starts the long-press timer. The rest of the
    // method runs on the release, which also stops the timer.
    if (browser == nullptr || !ValidateReleased(mMessageListener.get(), pressed))
        return;
    // A long press that has already acted leaves this flag set. The release that follows must
    // clear it and load nothing, or one hold would act twice and the next short press would be
    // lost.
    if (mValidateLongPressConsumed)
    {
        mValidateLongPressConsumed = false;
        return;
    }
    // Without a mapping manager the part is 0, which skips the comparison below and loads the
    // browsed preset.
    const int32_t part = mParamMappingMgr != nullptr ? mParamMappingMgr->GetCurrentSlot() : 0;
    const JuceCorvellLib::PresetDataId preset =
        browser->IsPlaylistActive() ? browser->GetCurrentPreset() : browser->BrowsePresets({ 0, 0.0f });
    bool alreadyLoaded = false;
    if (mOutputHWManager != nullptr && !mOutputHWManager->IsMX3Connected() && (part == 1 || part == 2))
    {
        const JuceCorvellLib::PresetData current = presets->GetCurrentPresetState().mPreset;
        // Parts count from 1 and children from 0, so part 2 is compared with mChildren[1]. A
        // preset with fewer children skips the comparison and is loaded normally.
        const auto index = static_cast<size_t>(part - 1);
        if (index < current.mChildren.size() && PartHoldsPreset(current.mChildren[index], preset))
        {
            mOutputHWManager->OnPresetAlreadyInPart();
            alreadyLoaded = true;
        }
    }
    if (!alreadyLoaded)
        browser->LoadBrowsedPreset();
    // Spoken in both cases, also when the part already held the preset and nothing was loaded.
    AnnounceToScreenReader("Load " + preset.mName);
}

void BaseController::BrowseFilterFromMidi(EncoderSteps step)
{
    JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(GetPresetManager());
    // Checked before BrowseFilter, so an empty step neither brings the browser forward nor redraws
    // the hardware display.
    if (browser == nullptr || IsEmptyStep(step))
        return;
    const JuceCorvellLib::BrowseDisplay result = browser->BrowseFilter({ step.mSteps, step.mFraction });
    BringBrowserForward();
    if (mOutputHWManager != nullptr)
        mOutputHWManager->ShowBrowseResult(result);
}

void BaseController::ValidateFilterFromMidi(bool pressed)
{
    JuceCorvellLib::PresetBrowserController* browser = CommandBrowser(GetPresetManager());
    if (browser == nullptr || !ValidateReleased(mMessageListener.get(), pressed))
        return;
    const JuceCorvellLib::BrowseDisplay result = browser->ValidateFilter();
    // One result feeds both the announcement and the hardware display, so the two cannot disagree.
    browser->AnnounceBrowsing(result);
    if (mOutputHWManager != nullptr)
        mOutputHWManager->ShowBrowseResult(result);
}

} // namespace Corvell::WrapperLib
