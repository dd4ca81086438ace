/*
 * Shows the highest of several level parameters as text and keeps a full-scale reading on screen
 * until it is reset. Create splits the bound parameters into levels and an optional reset mode,
 * and UpdateViewFromModel then handles their changes. A level at full scale is shown at once,
 * while a lower one only stores its value and may start the timer. The text comes down again
 * through RecomputeFromLevels, called by the timer or by a double click.
 */
#include "jucecorvelllib/src/widgets/meters/VuMeterPeakDisplay.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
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
// Levels from here up count as full scale in UpdateViewFromModel; LevelText has its own, exact
// test for 1.
constexpr float kFullScale = 0.999f;
} // namespace

VuMeterPeakDisplay::VuMeterPeakDisplay(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                       const std::vector<std::int32_t>& paramIds)
    : SmartComponent(name), IViewControlled(generator, paramIds, this)
{
}

VuMeterPeakDisplay::~VuMeterPeakDisplay()
{
    // Stopped before the members go, so that no callback can reach a half-destroyed display.
    stopTimer();
    EndSlotLifetime();
}

std::unique_ptr<VuMeterPeakDisplay> VuMeterPeakDisplay::Create(const XmlNode& element, const std::string& title,
                                                               DeclarativeUI::SShared& shared)
{
    namespace N = VuMeterNames;
    const auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    std::vector<std::int32_t> levels = parameters.mIds;
    if (levels.empty())
        levels.push_back(parameters.mId);
    std::vector<std::int32_t> bound = levels;
    std::int32_t resetMode = -1;
    // A main id that is not the first level is the reset mode. With ids {7, 8} and main id 3, the
    // levels are 7 and 8 and the mode is 3; with no ids and main id 7, the only level is 7 and
    // there is no mode.
    if (parameters.mId != levels.front())
    {
        resetMode = parameters.mId;
        bound.push_back(resetMode);
    }
    auto display = std::make_unique<VuMeterPeakDisplay>(title, parameters.mGenerator, bound);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *display, false);
    display->mLevelParamIds = std::move(levels);
    display->mResetModeParamId = resetMode;
    display->mResetTimeMs = JuceCorvellLib::GetAttributeNoConstants<int>(N::kResetTime, &element, nullptr, 1500,
                                                         std::numeric_limits<int>::max());
    display->mDisplayDb = GetBoolAttributeOrDefault(N::kDisplayDb, &element, nullptr, true, shared.mNumericConstants);
    DeclarativeUI::ApplyParametersAttributes(*display, *display, shared.mParamTooltipManager, parameters);
    display->ShowValue();
    return display;
}

std::string VuMeterPeakDisplay::LevelText(float value, bool displayDb)
{
    // Zero is caught first because its logarithm is minus infinity. A value of 0.5 gives -6.0206
    // and so the text "-6.0 dB".
    if (value == 0.0f)
        return "-inf";
    if (value == 1.0f)
        return "CLIP";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", 20.0 * std::log10(static_cast<double>(value)));
    return std::string(text) + (displayDb ? " dB" : "") + "\n";
}

float VuMeterPeakDisplay::ReadParam(std::int32_t paramId) const
{
    for (const BoundParameter& entry : GetBoundParameters())
        if (entry.mParamId == paramId && entry.mController != nullptr)
            return entry.mController->GetValue();
    // An id without a controller reads as silence, which cannot raise the maximum in
    // RecomputeFromLevels.
    return 0.0f;
}

void VuMeterPeakDisplay::ShowValue()
{
    SetText(LevelText(mValue, mDisplayDb));
    repaint();
}

void VuMeterPeakDisplay::RecomputeFromLevels()
{
    float highest = 0.0f;
    for (const std::int32_t id : mLevelParamIds)
        highest = std::max(highest, ReadParam(id));
    mValue = highest;
    ShowValue();
}

void VuMeterPeakDisplay::UpdateViewFromModel(std::int32_t paramId)
{
    if (DeclarativeUI::IsBoundParamId(paramId) && paramId == mResetModeParamId)
    {
        // Choices 2 and 3 select automatic reset after 1.5 or 3 seconds. Choice 0 also stops a
        // wait already running.
        switch (GetParameterController(paramId).GetDiscreteIndex())
        {
        case 0:
            mAutoReset = false;
            mResetTimeMs = 0;
            stopTimer();
            break;
        case 2: mResetTimeMs = 1500; mAutoReset = true; break;
        case 3: mResetTimeMs = 3000; mAutoReset = true; break;
        default: mAutoReset = false; break;
        }
        return;
    }
    if (std::find(mLevelParamIds.begin(), mLevelParamIds.end(), paramId) == mLevelParamIds.end())
        return;
    mValue = ReadParam(paramId);
    // Reaching full scale cancels a pending reset, so the hold starts over once a lower value
    // arrives. Lower values do not restart a running timer, so a steady stream of them cannot
    // postpone the reset.
    if (mValue >= kFullScale)
    {
        stopTimer();
        ShowValue();
    }
    else if (mAutoReset && !isTimerRunning() && mResetTimeMs > 0)
        startTimer(mResetTimeMs);
}

void VuMeterPeakDisplay::timerCallback()
{
    RecomputeFromLevels();
    // JUCE timers repeat until stopped; this makes the reset a single shot that the next lower
    // level can start again.
    stopTimer();
}

void VuMeterPeakDisplay::mouseDoubleClick(const juce::MouseEvent&)
{
    RecomputeFromLevels();
}

} // namespace Corvell::JuceCorvellLib
