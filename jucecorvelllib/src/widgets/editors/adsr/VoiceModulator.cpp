/*
 * Lights child components from parameter changes and puts their colours back after a hold time.
 * UpdateViewFromModel picks the child, either by spreading one value over the row or by the
 * parameter's place in a list, and ActivateVoice lights it and starts the timer. mActive and
 * mSavedColours run parallel to the children and are sized once these are loaded; until then
 * changes are ignored.
 */
#include "jucecorvelllib/src/widgets/editors/adsr/VoiceModulator.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelopeNames.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

std::unique_ptr<VoiceModulator> VoiceModulator::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // Looked up on the element only: a style's colour would light every modulator alike.
    const std::uint32_t activeColour =
        EditorXmlReaders::ReadColour(ADSREnvelopeNames::kActiveColor, element, nullptr, shared, 0x00000000u);
    auto modulator = std::make_unique<VoiceModulator>(title, shared.mParameterControllerGenerator, parameters.mId,
                                                      parameters.mIds, juce::Colour(activeColour));
    DeclarativeUI::ApplyParametersAttributes(*modulator, *modulator, shared.mParamTooltipManager, parameters);
    return modulator;
}

// A list takes precedence over `paramId`. Without one, mFirstParamId is 0, so the subtraction in
// UpdateViewFromModel leaves the index as it is.
VoiceModulator::VoiceModulator(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                               std::int32_t paramId, const std::vector<std::int32_t>& paramIds,
                               juce::Colour activeColour)
    : SmartComponent(name),
      IViewControlled(generator, paramIds.empty() ? std::vector<std::int32_t> {paramId} : paramIds, this),
      mActiveColour(activeColour),
      mFirstParamId(paramIds.empty() ? 0 : paramIds.front()),
      mListMode(!paramIds.empty())
{
}

VoiceModulator::~VoiceModulator()
{
    // Slots and timer are shut down while the members they may reach still exist.
    EndSlotLifetime();
    stopTimer();
}

void VoiceModulator::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // Sized after the base class has loaded the children, since one entry is needed per child.
    mActive.assign(GetOwnedChildCount(), false);
    mSavedColours.assign(GetOwnedChildCount(), juce::Colour(0x00000000u));
}

bool VoiceModulator::IsVoiceLit(std::int32_t index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < mActive.size() && mActive[static_cast<std::size_t>(index)];
}

void VoiceModulator::UpdateViewFromModel(std::int32_t paramId)
{
    // Without children there is no voice to point at (and the index would be taken modulo 0).
    if (mActive.empty() || !isShowing())
        return;
    if (mListMode)
    {
        UpdateFromVoiceParam(paramId);
        return;
    }
    const float value = GetParameterController(paramId).GetValue();
    const auto n = static_cast<std::uint32_t>(mActive.size());
    // The value from 0 to 1 is rounded to the nearest child: with 4 children, 0.5 gives round(1.5)
    // = 2, the third one.
    const auto spread = static_cast<std::int64_t>(std::round(static_cast<double>(n - 1) * value));
    const std::uint32_t index = static_cast<std::uint32_t>(spread - mFirstParamId) % n;
    for (std::size_t i = 0; i < mActive.size(); ++i)
        DeactivateVoice(i);
    ActivateVoice(index);
}

void VoiceModulator::UpdateFromVoiceParam(std::int32_t paramId)
{
    const std::int32_t entry = GetParamIdxFromId(paramId);
    if (entry < 0)
        return;
    const float value = GetParameterControllerAt(entry).GetValue();
    const auto n = static_cast<std::uint32_t>(mActive.size());
    // The child follows from the distance between ids, not from `entry`: with a first id of 40 and
    // 3 children, id 42 lights child 2.
    const std::size_t index = static_cast<std::uint32_t>(paramId - mFirstParamId) % n;
    if (value == 1.0f && !mActive[index])
    {
        ActivateVoice(index);
        return;
    }
    // The child lit last is not put out at once when its value drops: the hold starts again, so a
    // short pulse stays visible for kHoldMs.
    if (static_cast<std::int32_t>(index) == mLastLitIndex)
    {
        stopTimer();
        startTimer(kHoldMs);
        return;
    }
    if (mActive[index])
        DeactivateVoice(index);
}

// The child must not be lit already, or the active colour would be saved as its own. Single mode
// puts all children out first, and list mode checks mActive.
void VoiceModulator::ActivateVoice(std::size_t index)
{
    stopTimer();
    SmartComponent* child = GetOwnedChild(static_cast<int>(index));
    if (child != nullptr)
    {
        mSavedColours[index] = child->GetForeground().GetColour();
        child->GetForeground().SetColour(mActiveColour);
        child->repaint();
    }
    repaint();
    mActive[index] = true;
    mLastLitIndex = static_cast<std::int32_t>(index);
    startTimer(kHoldMs);
}

void VoiceModulator::DeactivateVoice(std::size_t index)
{
    // An unlit child has no current saved colour, so restoring one would overwrite its real
    // colour.
    if (!mActive[index])
        return;
    mActive[index] = false;
    if (SmartComponent* child = GetOwnedChild(static_cast<int>(index)))
    {
        child->GetForeground().SetColour(mSavedColours[index]);
        child->repaint();
    }
}

void VoiceModulator::timerCallback()
{
    // Stopping here makes the repeating timer fire once per hold.
    stopTimer();
    for (std::size_t i = 0; i < mActive.size(); ++i)
        DeactivateVoice(i);
}

} // namespace Corvell::JuceCorvellLib
