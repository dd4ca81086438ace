/*
 * Keeps a toggle button lit after a peak parameter has reached full scale, until a click or a
 * timer clears it. Create assigns the bound parameters to two roles, the peak to watch and an
 * optional reset mode. Updates from the model then either change the reset time or light the
 * button and schedule its reset. The clipped flag and the button's toggle state change together,
 * and the timer is used as a one-shot.
 */
#include "jucecorvelllib/src/widgets/meters/VuMeterClip.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterNames.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
// A peak value from here up counts as clipped, so 1.0 itself need not be reached.
constexpr float kFullScale = 0.999f;
} // namespace

VuMeterClip::VuMeterClip(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters)
    : Button(name, true), IViewControlled(parameters.mGenerator, parameters.mIds, this)
{
}

VuMeterClip::~VuMeterClip()
{
    stopTimer();
    EndSlotLifetime();
}

std::unique_ptr<VuMeterClip> VuMeterClip::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    namespace N = VuMeterNames;
    auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // A single parameter arrives without a list. It is added before the meter is constructed,
    // because the constructor registers the list and the role loop below walks it.
    if (parameters.mIds.empty())
        parameters.mIds.push_back(parameters.mId);
    auto clip = std::make_unique<VuMeterClip>(title, parameters);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *clip, false);
    // The roles are the titles of the parameter lists, else the parameters' own names.
    for (std::size_t i = 0; i < parameters.mIds.size(); ++i)
    {
        std::string role = i < parameters.mNames.size() ? parameters.mNames[i] : std::string();
        // A title that is not one of the two roles is replaced by the parameter's own name. If
        // that does not match either, the parameter gets no role, and an id that no parameter
        // claims stays at -1.
        if (role != N::kResetModeRole && role != N::kPeakRole)
            role = clip->GetParamName(parameters.mIds[i]);
        if (role == N::kResetModeRole)
            clip->mResetModeParamId = parameters.mIds[i];
        else if (role == N::kPeakRole)
            clip->mPeakParamId = parameters.mIds[i];
    }
    clip->SetToggleAttributes(GetToggleAttribute(element, shared));
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    // Saturating: the float of the largest int is one past it.
    clip->SetResetTime(XMLUtilsInternal::TruncateToInt32(JuceCorvellLib::GetAttribute<float>(
        N::kResetTime, &element, style, 0.0f, constants, static_cast<float>(std::numeric_limits<std::int32_t>::max()))));
    clip->mGlowMarginVertical = JuceCorvellLib::GetAttribute<float>(N::kGlowMarginVertical, &element, style, 0.0f, constants, 0.5f);
    clip->mGlowMarginHorizontal = JuceCorvellLib::GetAttribute<float>(N::kGlowMarginHorizontal, &element, style, 0.0f, constants, 0.5f);
    DeclarativeUI::ApplyParametersAttributes(*clip, *clip, shared.mParamTooltipManager, parameters);
    return clip;
}

void VuMeterClip::SetResetTime(std::int32_t ms)
{
    if (ms > 0)
    {
        mAutoReset = true;
        // The timer runs with the time held so far; the new one applies from the next start.
        if (mResetTimeMs > 0)
            startTimer(mResetTimeMs);
        mResetTimeMs = ms;
    }
    else
    {
        mAutoReset = false;
        stopTimer();
        mResetTimeMs = 0;
    }
}

void VuMeterClip::UpdateViewFromModel(std::int32_t paramId)
{
    // Both ids can be -1 while unset, so equality alone is not enough to recognise the reset mode.
    if (paramId == mResetModeParamId && DeclarativeUI::IsBoundParamId(paramId))
    {
        const std::int32_t index = GetParameterController(paramId).GetDiscreteIndex();
        switch (index)
        {
        case 0: SetResetTime(200); break;
        case 2: SetResetTime(1500); break;
        case 3: SetResetTime(3000); break;
        // Index 1 and unexpected indices turn auto-reset off, leaving the light on until it is
        // clicked.
        default: SetResetTime(0); break;
        }
        return;
    }
    if (!DeclarativeUI::IsBoundParamId(mPeakParamId))
        return;
    if (GetParameterController(mPeakParamId).GetValue() >= kFullScale)
    {
        // A fresh overload cancels a pending reset, so the waiting period starts over once the
        // value has dropped again.
        stopTimer();
        mClipped = true;
        SetToggleState(true);
    }
    else if (mClipped && mAutoReset && !isTimerRunning() && mResetTimeMs > 0)
        startTimer(mResetTimeMs);
}

void VuMeterClip::Reset()
{
    mClipped = false;
    SetToggleState(false);
}

void VuMeterClip::timerCallback()
{
    Reset();
    // JUCE timers repeat until stopped, so this makes the reset happen once per start.
    stopTimer();
}

void VuMeterClip::mouseDown(const juce::MouseEvent&)
{
    // The button's own press handling is not called, so a click clears the light instead of
    // toggling it. If the peak is still at full scale, the next update lights it again.
    Reset();
}

// Left empty so that the button's release handling does not run after the press has cleared the
// light.
void VuMeterClip::mouseUp(const juce::MouseEvent&)
{
}

void VuMeterClip::PaintComponent(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    juce::Graphics::ScopedSaveState saved(g);
    if (mGlowMarginVertical > 0.0f && w > 0.0f)
    {
        // Shrinks the button's drawing and centres it: a margin of 0.25 on a width of 40 gives a
        // whole-pixel inner width of 20, scale 0.5 and a shift of 10. The saved state undoes the
        // transform on return. When both margins are set, this one wins and the height stays
        // unscaled.
        const float iw = std::trunc((1.0f - 2.0f * mGlowMarginVertical) * w);
        g.addTransform(juce::AffineTransform::scale(iw / w, 1.0f).translated((w - iw) / 2.0f, 0.0f));
    }
    else if (mGlowMarginHorizontal > 0.0f && h > 0.0f)
    {
        const float ih = std::trunc((1.0f - 2.0f * mGlowMarginHorizontal) * h);
        g.addTransform(juce::AffineTransform::scale(1.0f, ih / h).translated(0.0f, (h - ih) / 2.0f));
    }
    Button::PaintComponent(g);
}

} // namespace Corvell::JuceCorvellLib
