/*
 * Derives one on/off value, the audio link, from two parameters and writes it back through the
 * controller. Create resolves the ids and registers the object; from then on
 * ParamChangedNotification does the work, caching the two switches and recomputing the link unless
 * a load or restore is under way.
 */
#include "talvor/src/controller/NaturalReleaseLinkConverter.h"

#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseController.h"

namespace Corvell::Talvor
{

using namespace Corvell::WrapperLib;

NaturalReleaseLinkConverter::NaturalReleaseLinkConverter(uint32_t uiLinkId, uint32_t audioLinkId, uint32_t releaseModeId,
                                                         uint32_t presetLoadingId, BaseController& controller) noexcept
    : mUiLinkId(uiLinkId), mAudioLinkId(audioLinkId), mReleaseModeId(releaseModeId), mPresetLoadingId(presetLoadingId),
      mController(controller)
{
}

std::unique_ptr<NaturalReleaseLinkConverter> NaturalReleaseLinkConverter::Create(const ActionCreatorContext& context,
                                                                               BaseController& controller)
{
    const uint32_t uiLink = context.ResolveRequiredAttribute("release-link-ui");
    const uint32_t audioLink = context.ResolveRequiredAttribute("release-link-audio");
    const uint32_t releaseMode = context.ResolveRequiredAttribute("release-mode");
    const uint32_t presetLoading = context.ResolveRequiredAttribute("preset-loading");
    auto action = std::make_unique<NaturalReleaseLinkConverter>(uiLink, audioLink, releaseMode, presetLoading, controller);
    IParamManager& manager = controller;
    // The manager gets a raw pointer while the caller receives ownership. The audio link is not
    // registered, so the write below does not notify this object again.
    manager.AddParamListener(uiLink, action.get());
    manager.AddParamListener(releaseMode, action.get());
    manager.AddParamListener(presetLoading, action.get());
    return action;
}

void NaturalReleaseLinkConverter::ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource)
{
    // A value that is not a float counts as 0, which reads as off.
    const float x = value.IsFloat() ? value.GetFloat() : 0.0f;
    if (id == mUiLinkId)
        mUiLinkOn = x > 0.5f;
    else if (id == mReleaseModeId)
        mReleaseModeOn = x > 0.5f;

    // The switches are cached above this check, so changes that arrive during a load are not lost:
    // the next notification that gets past it uses them.
    if (mController.IsPresetLoading() || mController.IsRestoringState() || changeSource == ChangeSource::kStateRestore
        || changeSource == ChangeSource::kPresetLoad || mController.IsAnySlotBusy())
        return;
    if (id == mPresetLoadingId && x != 0.0f)
        return;
    // With the UI link at 1 and the release mode at 0 the result is 1; with both at 1 it is 0.
    const float link = mUiLinkOn && !mReleaseModeOn ? 1.0f : 0.0f;
    static_cast<IParamManager&>(mController).SetParamValue(ChangeSource::kShell, mAudioLinkId, ParamValue(link));
}

} // namespace Corvell::Talvor
