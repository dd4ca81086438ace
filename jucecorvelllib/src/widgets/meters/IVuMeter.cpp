/*
 * Moves a level and its held peak towards the bound parameter's value, one timer tick at a time.
 * UpdateViewFromModel only sets the target; timerCallback does the movement, lets the derived view
 * update its frames, and repaints if that view reports a visible change. Level, target and peak
 * are all display positions, already converted by ToDisplay. When nothing has to fall or be held
 * over time, no timer runs and each model update performs the step directly.
 */
#include "jucecorvelllib/src/widgets/meters/IVuMeter.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/meters/VuMeter.h"
#include "jucecorvelllib/src/widgets/meters/VuMeterNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kMaxMs = static_cast<float>(std::numeric_limits<std::int32_t>::max()) * 0.025f;

// Times and sizes are floats of any value ("0/0" included): truncated, they saturate, and NaN is 0.
std::int32_t Ticks(float ms) noexcept
{
    // The factor is 1/40, one tick per 40 ms: 400 ms gives 10 ticks, while 39 ms truncates to 0
    // and so means no delay.
    return XMLUtilsInternal::TruncateToInt32(ms * 0.025f);
}

/** One release step from `from` towards `target` over `ticks` ticks (at once without ticks). */
float Release(float from, float target, std::int32_t ticks) noexcept
{
    // Only a fall is gradual; a rise, or a tick count of zero, returns the target at once.
    if (from > target && ticks > 0)
    {
        // The step is a share of the full scale, not of the distance left. With 10 ticks, 1.0
        // falls to 0.9, and 0.5 with a target of 0.45 stops at 0.45 instead of 0.4.
        const float candidate = from - 1.0f / static_cast<float>(ticks);
        return candidate < target ? target : std::min(candidate, 1.0f);
    }
    return target;
}
} // namespace

IVuMeter::IVuMeter(const std::string& name, const DeclarativeUI::ParametersAttributes& parameters)
    : SmartComponent(name), IViewControlled(parameters.mGenerator, parameters.mId, this)
{
}

IVuMeter::~IVuMeter()
{
    stopTimer();
    EndSlotLifetime();
}

void IVuMeter::ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    namespace N = VuMeterNames;
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    // Negated twice because the attribute asks for horizontal and the member stores vertical;
    // without the attribute the orientation stays as it was.
    mVertical = !GetBoolAttributeOrDefault(N::kHorizontal, &node, style, !mVertical, constants);
    mReleaseTicks = Ticks(JuceCorvellLib::GetAttribute<float>(N::kReleaseTime, &node, style, 400.0f, constants, kMaxMs));
    // The default is the release time turned back into milliseconds, so mReleaseTicks has to be
    // read first: 10 ticks give 400 ms.
    mPeakReleaseTicks = Ticks(JuceCorvellLib::GetAttribute<float>(N::kPeakReleaseTime, &node, style,
                                                  static_cast<float>(mReleaseTicks) * 40.0f, constants, kMaxMs));
    mPeakHoldTicks = Ticks(JuceCorvellLib::GetAttribute<float>(N::kPeakHoldTime, &node, style, 400.0f, constants, kMaxMs));
    mPeakCursorSize = XMLUtilsInternal::TruncateToInt32(JuceCorvellLib::GetAttribute<float>(N::kPeakCursorSize, &node, style,
                                                                    static_cast<float>(mPeakCursorSize), constants, kMaxMs));
    if (const XmlAttribute* colour = FindAttributeNode(N::kPeakColor, &node, style))
    {
        mPeakColour = juce::Colour(AColour::ColourFromAttribute(colour, shared));
        mHasPeakColour = true;
    }
    mInvert = GetBoolAttributeOrDefault(N::kInvert, &node, style, mInvert, constants);
    if (const XmlAttribute* mapping = FindAttributeNode(N::kVuMapping, &node, style))
    {
        const std::string text = shared.ReplaceConstants(std::string(mapping->value(), mapping->value_size()));
        const auto found = std::find(N::kVuMappings.begin(), N::kVuMappings.end(), text);
        if (found == N::kVuMappings.end())
            CORVELL_THROW(std::string(N::kVuMapping) + "argument for component " + getName().toStdString()
                          + "is not a valid vu-meter mapping.");
        // The position in kVuMappings becomes the Mapping value, so the list and the enum must
        // keep the same order.
        mMapping = static_cast<std::int32_t>(found - N::kVuMappings.begin());
    }
    mShowPeak = mPeakHoldTicks > 0 && mPeakCursorSize > 0;
}

bool IVuMeter::NeedsRepaint(float, float, bool) const
{
    // The base never asks for a repaint; a view has to override this for its level changes to be
    // painted.
    return false;
}

float IVuMeter::ToDisplay(float value) const
{
    return mMapping == kPpm ? VuMeterScale(value) : value;
}

float IVuMeter::PlainToNormalised(float plain) const
{
    const BoundParameters& bound = GetBoundParameters();
    if (bound.empty() || bound.front().mController == nullptr)
        return plain;
    return bound.front().mController->GetMapping().Unmap(plain);
}

void IVuMeter::UpdateAfterChildrenLoading()
{
    // The cursor's share is taken along the direction of the bar: 4 pixels on a height of 80 give
    // 0.05. With no length yet, the earlier fraction is kept, which also avoids a division by
    // zero.
    const int length = mVertical ? getHeight() : getWidth();
    if (length > 0)
        mPeakCursorFraction = static_cast<float>(mPeakCursorSize) / static_cast<float>(length);
    if (mReleaseTicks > 0 || mShowPeak)
        startTimer(kTickMs);
}

void IVuMeter::UpdateViewFromModel(std::int32_t)
{
    const BoundParameters& bound = GetBoundParameters();
    const float v = !bound.empty() && bound.front().mController != nullptr ? bound.front().mController->GetValue() : 0.0f;
    mTargetLevel = ToDisplay(v);
    // A running timer picks up the new target at its next tick. Stepping here as well would make
    // the release faster whenever the parameter changes often.
    if (!isTimerRunning())
        timerCallback();
}

void IVuMeter::timerCallback()
{
    const float oldLevel = mLevel;
    mLevel = Release(mLevel, mTargetLevel, mReleaseTicks);
    // Must come before NeedsRepaint, since a view may compare the old level's frame with the one
    // stored here.
    UpdateLevelFrame();
    if (auto* changed = GetParameterValueChangedSignal())
        (*changed)(static_cast<double>(mLevel));
    bool repaintNeeded = NeedsRepaint(oldLevel, mLevel, false);
    if (mShowPeak)
    {
        const float oldPeak = mPeakLevel;
        if (mPeakLevel > mLevel)
        {
            // With a hold of 10 ticks, the peak stands still for ten ticks and starts to fall on
            // the eleventh.
            if (mPeakHoldCountdown > 0)
                --mPeakHoldCountdown;
            else
                mPeakLevel = std::max(Release(mPeakLevel, mLevel, mPeakReleaseTicks), mLevel);
        }
        else
        {
            // A level at or above the peak carries it along and refills the countdown, so the hold
            // is counted from the moment the level drops away.
            mPeakLevel = mLevel;
            mPeakHoldCountdown = mPeakHoldTicks;
        }
        UpdatePeakFrame();
        repaintNeeded = NeedsRepaint(oldPeak, mPeakLevel, true) || repaintNeeded;
    }
    if (repaintNeeded)
        RepaintIfShowing();
}

void IVuMeter::RepaintIfShowing()
{
    if (isShowing())
        repaint();
}

} // namespace Corvell::JuceCorvellLib
